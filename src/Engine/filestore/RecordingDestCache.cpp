#include "Engine/filestore/RecordingDestCache.h"

#include "Engine/audio/RecordingDestination.h"

#include <algorithm>

RecordingDestCache::RecordingDestCache(RecordingDestination* store_) : store(store_) {}

void RecordingDestCache::reset()
{
    ++resets;
}

int RecordingDestCache::getFrameCount()
{
    return store ? store->getFrameCount() : 0;
}

int RecordingDestCache::getChannelCount()
{
    return store ? store->getChannelCount() : 1;
}

int RecordingDestCache::getReadChannelCount()
{
    return store ? std::max(store->getChannelCount(), 1) : 1;
}

int RecordingDestCache::getFormatCode()
{
    return store ? store->getFormatCode() : 0;
}

void RecordingDestCache::readFrames(float* destination, int startFrame, int frameCount, bool mixToMono,
                                    bool alternateChannels)
{
    if (frameCount <= 0)
        return;
    if (!store) {
        std::fill_n(destination, frameCount, 0.0f);
        return;
    }
    store->readFrames(destination, startFrame, frameCount, mixToMono, alternateChannels);
}

int RecordingDestCache::getSampleRate()
{
    return store ? store->getSampleRate() : 0;
}

bool RecordingDestCache::getFileInfo(int* sampleRate, int* channels, int* bitDepth, char* flag)
{
    return store && store->getFileInfo(sampleRate, channels, bitDepth, flag);
}

bool RecordingDestCache::renderPlayback(float* buffer, unsigned sampleCount, int* position)
{
    return store && store->renderPlayback(buffer, sampleCount, position);
}
