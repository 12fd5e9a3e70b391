#pragma once
// PlaybackReadCache: a read-ahead cache in front of any data source. It keeps one block of up to
// `capacity` mixed-down frames (ten seconds of the source by default) and serves mono reads
// (mixToMono true, alternateChannels false) of at most `capacity` frames from it, refilling the
// block from the start of a read that it does not hold. Every other read, and a read reaching past
// the end of the source, goes straight to the source (which zero-fills outside itself).
// The pitch workers read their windows through one each, so that the file store is asked for long
// runs instead of one window at a time.
//
// Units: frames of the source; one float a frame in the block.
// Threads: no lock: each instance belongs to one thread (its pitch worker). The wrapped source is
// read from that thread and must allow it.

#include "Engine/audio/WaveViewModelDataSource.h"

#include <vector>

class PlaybackReadCache : public WaveViewModelDataSource
{
public:
    /// capacity > 0: that many frames; 0: ten seconds of the source (no block without a source or
    /// with a rate of 0). The source is not owned and may be null.
    explicit PlaybackReadCache(WaveViewModelDataSource* source, int capacity = 0);

    /// Replaces the source and forgets the cached frames (the block keeps its size).
    void setSource(WaveViewModelDataSource* source);
    /// Forgets the cached frames.
    void invalidate();
    WaveViewModelDataSource* getSource() const { return source; }
    int getCapacity() const { return capacity; }

    void readFrames(float* destination, int startFrame, int frameCount, bool mixToMono,
                    bool alternateChannels) override;
    int getFrameCount() override;
    int translateFrame(int frame) override;
    int getChannelCount() override;
    int getReadChannelCount() override;
    int getFormatCode() override;
    int getSampleRate() override;
    bool isReady() override { return true; }

private:
    bool holds(int start, int count) const;

    WaveViewModelDataSource* source; // not owned
    int capacity = 0;
    std::vector<float> block;
    int cachedStart = 0;
    int cachedEnd = 0;
};
