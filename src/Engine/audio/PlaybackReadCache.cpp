#include "Engine/audio/PlaybackReadCache.h"

#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cstdint>

PlaybackReadCache::PlaybackReadCache(WaveViewModelDataSource* source_, int capacity_) : source(source_)
{
    if (capacity_ > 0)
        capacity = capacity_;
    else if (source)
        capacity = std::max(source->getSampleRate(), 0) * 10;
    block.assign(static_cast<size_t>(capacity), 0.0f);
}

void PlaybackReadCache::setSource(WaveViewModelDataSource* newSource)
{
    source = newSource;
    invalidate();
}

void PlaybackReadCache::invalidate()
{
    cachedStart = 0;
    cachedEnd = 0;
}

bool PlaybackReadCache::holds(int start, int count) const
{
    // In 64 bits: start + count may pass the int range for a read near its end.
    return cachedStart < cachedEnd && start >= cachedStart && int64_t(start) + count <= cachedEnd;
}

void PlaybackReadCache::readFrames(float* destination, int startFrame, int frameCount, bool mixToMono,
                                   bool alternateChannels)
{
    if (!source)
        return;
    if (!mixToMono || alternateChannels || frameCount > capacity || frameCount <= 0) {
        source->readFrames(destination, startFrame, frameCount, mixToMono, alternateChannels);
        return;
    }
    if (!holds(startFrame, frameCount)) {
        const int64_t left = int64_t(source->getFrameCount()) - startFrame;
        const int n = static_cast<int>(std::min<int64_t>(left, capacity));
        if (n < 1) {
            invalidate();
        } else {
            source->readFrames(block.data(), startFrame, n, true, false);
            cachedStart = startFrame;
            cachedEnd = startFrame + n;
        }
    }
    if (holds(startFrame, frameCount))
        vec::copy(block.data() + (startFrame - cachedStart), destination, frameCount);
    else
        source->readFrames(destination, startFrame, frameCount, true, false);
}

int PlaybackReadCache::getFrameCount()
{
    return source ? source->getFrameCount() : 0;
}

int PlaybackReadCache::translateFrame(int frame)
{
    return source ? source->translateFrame(frame) : frame;
}

int PlaybackReadCache::getChannelCount()
{
    return source ? source->getChannelCount() : 1;
}

int PlaybackReadCache::getReadChannelCount()
{
    return source ? source->getReadChannelCount() : 1;
}

int PlaybackReadCache::getFormatCode()
{
    return source ? source->getFormatCode() : 0;
}

int PlaybackReadCache::getSampleRate()
{
    return source ? source->getSampleRate() : 0;
}
