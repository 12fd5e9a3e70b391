#pragma once
// RecordingDestCache: the read cache in front of one track's file store, and the source that the
// wave summary, the analysis, the pitch cache and playback read the track through.
//
// While a take is recorded the session appends every converted block (one float a frame, the
// mono mix) here as well as to the file; the cache keeps the newest ten seconds of them in a
// SampleRingBuffer, so that the views and the analysis read the latest audio without waiting for
// the file store, and getFrameCount already reports the end of the last appended block. Mono reads
// (mixToMono true, alternateChannels false) of frames the ring holds are served from it; every
// other read, and every other call, goes to the store.
//
// Units: frames of the store's time line (RecordingDestination::readFrames); the ring holds ten
// seconds at the store's rate (capacity 0 while the rate is 0).
//
// Threads: append, reset, setDestination and invalidateUnlessEndsAt run on the main thread (the
// recording tick) under the write lock; reads come from the main thread, the analysis update
// threads and the pitch workers and take the read lock only for the ring. Calls forwarded to the
// store are made without the lock (the store has its own recursive mutex). The store pointer is
// replaced only on the main thread while no other thread reads through the cache.

#include "Engine/analysis/SampleRingBuffer.h"
#include "Engine/audio/PlaybackDataSource.h"

#include <QReadWriteLock>

class RecordingDestination;

class RecordingDestCache : public PlaybackDataSource
{
public:
    /// Seconds of recorded frames the ring keeps.
    static constexpr int keptSeconds = 10;

    /// Over `destination` (not owned, may be null: then it holds nothing).
    explicit RecordingDestCache(RecordingDestination* destination);
    ~RecordingDestCache() override;

    RecordingDestCache(const RecordingDestCache&) = delete;
    RecordingDestCache& operator=(const RecordingDestCache&) = delete;

    RecordingDestination* getStore() const { return destination; }
    /// Replaces the store, then as reset.
    void setDestination(RecordingDestination* destination);
    /// The store's audio changed as a whole: the ring is sized for ten seconds at the store's
    /// current rate and emptied (allocates when it grows).
    void reset();
    /// count samples (one a frame) that end at endFrame (negative: right after the last block).
    void append(const float* samples, int count, int endFrame);
    /// Empties the ring unless its newest frame ends at `frame` (the store changed otherwise).
    void invalidateUnlessEndsAt(int frame);
    /// The ring's frames [first, end) (both 0 when it holds none).
    FrameRange getCachedRange() const;

    /// The ring's end frame while it holds frames, else the store's frame count.
    int getFrameCount() override;
    int translateFrame(int frame) override;
    int getChannelCount() override;
    int getReadChannelCount() override;
    int getFormatCode() override;
    int getSampleRate() override;
    bool isReady() override;
    void readFrames(float* destination, int startFrame, int frameCount, bool mixToMono,
                    bool alternateChannels) override;
    bool getFileInfo(int* sampleRate, int* channels, int* bitDepth, char* flag) override;
    bool renderPlayback(float* buffer, unsigned sampleCount, int* position) override;
    void applyFadeCurve(float* buffer, int frameCount, int curveOffset, const FadeCurveTable* curve) override;
    bool processBuffer(float* buffer, int count) override;

private:
    int ringCapacity();

    RecordingDestination* destination; // not owned
    SampleRingBuffer ring;
    mutable QReadWriteLock lock;
};
