#include "Engine/filestore/PlaybackReadCache.h"

#include "platform/vector/VectorOps.h"

#include <algorithm>

PlaybackReadCache::PlaybackReadCache(WaveViewModelDataSource* source_, int capacity_) : source(source_)
{
    if (capacity_ > 0)
        capacity = capacity_;
    else if (source && source->getSampleRate() > 0)
        capacity = keptSeconds * source->getSampleRate();
}

void PlaybackReadCache::setSource(WaveViewModelDataSource* source_)
{
    source = source_;
    invalidate();
}

void PlaybackReadCache::invalidate()
{
    cachedStart = 0;
    cachedEnd = 0;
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

bool PlaybackReadCache::holds(int start, int count) const
{
    return cachedEnd > cachedStart && start >= cachedStart && start + count <= cachedEnd;
}

void PlaybackReadCache::readFromSource(float* destination, int startFrame, int frameCount, bool mixToMono,
                                       bool alternateChannels)
{
    if (source) {
        source->readFrames(destination, startFrame, frameCount, mixToMono, alternateChannels);
        return;
    }
    const int values = mixToMono ? frameCount : frameCount * getReadChannelCount();
    vec::zero(destination, values);
}

void PlaybackReadCache::readFrames(float* destination, int startFrame, int frameCount, bool mixToMono,
                                   bool alternateChannels)
{
    if (frameCount <= 0)
        return;
    if (!mixToMono || alternateChannels || frameCount > capacity || !source) {
        readFromSource(destination, startFrame, frameCount, mixToMono, alternateChannels);
        return;
    }
    if (!holds(startFrame, frameCount)) {
        const int n = std::min(source->getFrameCount() - startFrame, capacity);
        if (n < 1) {
            invalidate();
        } else {
            // Made by the first read it serves: every pitch worker owns a cache, and an idle
            // program or an empty document should not hold ten seconds of frames for each.
            if (block.size() < static_cast<size_t>(capacity))
                block.resize(static_cast<size_t>(capacity));
            source->readFrames(block.data(), startFrame, n, true, false);
            cachedStart = startFrame;
            cachedEnd = startFrame + n;
        }
    }
    // A read reaching past the end of the source is served by the source, which zero-fills.
    if (holds(startFrame, frameCount))
        vec::copy(block.data() + (startFrame - cachedStart), destination, frameCount);
    else
        readFromSource(destination, startFrame, frameCount, mixToMono, alternateChannels);
}
