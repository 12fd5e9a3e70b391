#pragma once
// RecordingDestination: the store that recorded audio goes into and that playback and analysis
// read (implemented by the file store, FileManager). Instances are made through the process-wide
// creator slot (CreatorSlots.h), so the sessions need no link to the store's class.
//
// Threads: created on the main thread by the file session that owns it.

class CommandHistory;
class DeviceOptionsManagerBase;

namespace Options {
class SkarnelOptions;
}

class RecordingDestination
{
public:
    virtual ~RecordingDestination() = default;

    /// Factory installed once at start-up; lives until process exit.
    class Creator
    {
    public:
        virtual ~Creator() = default;
        /// A new destination owned by the caller. history is null for a second track's store.
        virtual RecordingDestination* create(Options::SkarnelOptions* options,
                                             DeviceOptionsManagerBase* deviceOptions,
                                             CommandHistory* history) = 0;
    };
};
