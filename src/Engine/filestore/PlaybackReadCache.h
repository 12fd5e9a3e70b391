#pragma once
// PlaybackReadCache: one block of up to ten seconds of mixed-down frames in front of a data
// source, so that the many short single-channel reads of one analysis worker do not each go to
// the file store. Only mixed-down reads (mixToMono true, alternateChannels false) of at most the
// capacity are served from the block; every other read, and every other call, goes to the source.
//
// Units: frames of the source's time line; the capacity is in frames (one float each).
//
// Threads: no lock. Each instance belongs to one thread (a pitch worker); the source guards
// itself.

#include "Engine/audio/WaveViewModelDataSource.h"

#include <vector>

class PlaybackReadCache : public WaveViewModelDataSource
{
public:
    /// Seconds of frames kept when no capacity is given.
    static constexpr int keptSeconds = 10;

    /// Over `source` (not owned, may be null: reads are zeros). capacity > 0: that many frames;
    /// 0: ten seconds at the source's rate (no block while the rate is 0). The block is allocated
    /// by the first read served from it.
    explicit PlaybackReadCache(WaveViewModelDataSource* source, int capacity = 0);

    /// Replaces the source; the block keeps its size and holds nothing.
    void setSource(WaveViewModelDataSource* source);
    WaveViewModelDataSource* getSource() const { return source; }
    /// The block holds nothing (the source's audio changed).
    void invalidate();

    int getCapacity() const { return capacity; }
    int getCachedStart() const { return cachedStart; }
    int getCachedEnd() const { return cachedEnd; }

    int getFrameCount() override;
    int translateFrame(int frame) override;
    int getChannelCount() override;
    int getReadChannelCount() override;
    int getFormatCode() override;
    int getSampleRate() override;
    bool isReady() override { return true; }
    void readFrames(float* destination, int startFrame, int frameCount, bool mixToMono,
                    bool alternateChannels) override;

private:
    bool holds(int start, int count) const;
    void readFromSource(float* destination, int startFrame, int frameCount, bool mixToMono, bool alternateChannels);

    WaveViewModelDataSource* source; // not owned
    int capacity = 0;
    std::vector<float> block;
    int cachedStart = 0;
    int cachedEnd = 0;
};
