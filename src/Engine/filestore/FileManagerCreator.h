#pragma once
// FileManagerCreator: makes file stores for the process-wide recording-destination slot, so that
// sessions create stores without linking to FileManager.
//
// Threads: main thread.

#include "Engine/audio/RecordingDestination.h"

class FileManagerCreator : public RecordingDestination::Creator
{
public:
    /// A new FileManager (owned by the caller) over the device options and the command history
    /// (null for a second track's store); options, when not null, becomes the store's options root.
    RecordingDestination* create(Options::SkarnelOptions* options,
                                 DeviceOptionsManagerBase* deviceOptions,
                                 CommandHistory* history) override;
};

/// Puts the process-wide FileManagerCreator into the recording-destination slot unless that slot
/// is filled already (the first registration wins).
void registerFileManagerCreator();
