#pragma once
// RecordingDestCache: the read cache over one track's file store, the source that the wave
// summary, the analysis and the mixed playback source read a track through.
//
// This is the cache as far as the sessions use it today: it forwards every read to its store and
// counts its resets. The file store subsystem adds the cached blocks and the appended samples of a
// growing take.
//
// Units: frames of the store's time line (RecordingDestination::readFrames).
//
// Threads: reads forward to the store, which takes its own recursive mutex; reset and append on
// the main thread.

#include "Engine/audio/PlaybackDataSource.h"

class RecordingDestination;

class RecordingDestCache : public PlaybackDataSource
{
public:
    /// Over `store` (not owned, may be null: then it holds nothing).
    explicit RecordingDestCache(RecordingDestination* store);

    RecordingDestination* getStore() const { return store; }
    /// Forgets what it cached after the store's frames changed.
    void reset();
    int getResetCount() const { return resets; }

    int getFrameCount() override;
    int getChannelCount() override;
    int getReadChannelCount() override;
    int getFormatCode() override;
    void readFrames(float* destination, int startFrame, int frameCount, bool mixToMono,
                    bool alternateChannels) override;
    int getSampleRate() override;
    bool getFileInfo(int* sampleRate, int* channels, int* bitDepth, char* flag) override;
    bool renderPlayback(float* buffer, unsigned sampleCount, int* position) override;

private:
    RecordingDestination* store; // not owned
    int resets = 0;
};
