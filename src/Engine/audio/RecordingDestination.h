#pragma once
// RecordingDestination: the store that recorded audio goes into and that playback and analysis
// read (implemented by the file store, FileManager). Instances are made through the process-wide
// creator slot (CreatorSlots.h), so the sessions need no link to the store's class.
//
// Declared here are the operations the engine reaches; the store's other operations belong to its
// own class.
//
// Threads: created on the main thread by the file session that owns it. The recording side
// (resetTracks, framesForBytes, convertToFloats, writeRecordedBytes) runs on the main thread; the
// playback side (renderPlayback, applyFadeCurve) on the player's audio thread under the store's own
// mutex.

#include "Engine/audio/AudioDestBase.h"
#include "Engine/audio/PlaybackDataSource.h"

#include "Engine/filestore/CallerDecoder.h"

#include <string>
#include <utility>

class CommandHistory;
class DeviceOptionsManagerBase;
class MediaCacheEntry;
class Profile;
class WaveViewLoadListener;
struct RecordingFormat;
struct RecordingWriteResult;
struct WaveFormat;

namespace Options {
class SkarnelOptions;
}

class RecordingDestination : public PlaybackDataSource, public AudioDestBase
{
public:
    ~RecordingDestination() override = default;

    /// 0 until the store has a format.
    int getSampleRate() override { return 0; }

    /// Drops the recorded tracks before a take; the recording state passes (0, true).
    virtual void resetTracks(int track, bool clear) = 0;
    /// Frames in byteCount raw recorded bytes (the recording format's frame size).
    virtual int framesForBytes(int byteCount) = 0;
    /// Converts byteCount raw recorded bytes into frameCount floats, one a frame; answers a level
    /// of the converted block.
    virtual double convertToFloats(const char* bytes, int byteCount, float* out, int frameCount) = 0;
    /// Appends raw recorded bytes to the recording file and reports the new extent in *out;
    /// updateHeader makes the file's header match the new length.
    virtual void writeRecordedBytes(const char* bytes, int byteCount, RecordingWriteResult* out,
                                    bool updateHeader) = 0;
    /// The format of the audio played from this store; null while it has none.
    virtual const WaveFormat* getFormat() { return nullptr; }
    /// The recording format of the store's audio (rate, bit depth, channels, channel format);
    /// null by default.
    virtual const RecordingFormat* getRecordingFormat() { return nullptr; }
    /// Readies the store's playback file; false when it cannot be played.
    virtual bool preparePlayback() = 0;
    /// The frames [first, second) that playback covers.
    virtual std::pair<int, int> getPlaybackRange() = 0;
    /// Whether the open file has this sample rate (Hz) and channel count; false without a file.
    virtual bool matchesFormat(int sampleRate, int channels)
    {
        int rate = 0;
        int count = 0;
        return getFileInfo(&rate, &count, nullptr, nullptr) && rate == sampleRate && count == channels;
    }

    /// Opens the sound or media file at `path` (UTF-8) as the destination's audio; media files
    /// that must be decoded first go through `cacheEntry`'s media cache. `progress`, `settings`
    /// (receives the settings stored in the file) and `decoder` may be null. False in the base.
    virtual bool openForReading(const std::string& path, bool fileBacked, MediaCacheEntry* cacheEntry,
                                WaveViewLoadListener* progress, Profile* settings, const CallerDecoder* decoder)
    {
        (void)path, (void)fileBacked, (void)cacheEntry, (void)progress, (void)settings, (void)decoder;
        return false;
    }
    /// The entry's source path opened with the entry as the cache entry.
    virtual bool openForReading(MediaCacheEntry& entry, bool fileBacked, WaveViewLoadListener* progress,
                                Profile* settings, const CallerDecoder* decoder);
    /// Saves the destination's audio to `path` (UTF-8; empty: where it came from), with the
    /// `settings` profile stored in the file; `cacheEntry` holds the decoded copy behind a
    /// compressed file. False in the base.
    virtual bool saveAs(const std::string& path, MediaCacheEntry* cacheEntry, WaveViewLoadListener* progress,
                        Profile* settings)
    {
        (void)path, (void)cacheEntry, (void)progress, (void)settings;
        return false;
    }
    /// The entry's source path saved with the entry as the cache entry.
    virtual bool saveAs(MediaCacheEntry& entry, WaveViewLoadListener* progress, Profile* settings);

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
