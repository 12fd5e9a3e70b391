#include "Engine/filestore/RecordingDestCache.h"

#include "Engine/audio/RecordingDestination.h"
#include "platform/TsanLockScope.h"

#include <QReadLocker>
#include <QWriteLocker>

#include <algorithm>

RecordingDestCache::RecordingDestCache(RecordingDestination* destination_) : destination(destination_)
{
    ring.resize(ringCapacity());
}

RecordingDestCache::~RecordingDestCache() = default;

int RecordingDestCache::ringCapacity()
{
    const int rate = destination ? destination->getSampleRate() : 0;
    return rate > 0 ? keptSeconds * rate : 0;
}

void RecordingDestCache::setDestination(RecordingDestination* destination_)
{
    QWriteLocker guard(&lock);
    TsanLockScope seen(&lock);
    destination = destination_;
    ring.resize(ringCapacity());
}

void RecordingDestCache::reset()
{
    const int capacity = ringCapacity();
    QWriteLocker guard(&lock);
    TsanLockScope seen(&lock);
    if (capacity == ring.getCapacity())
        ring.reset(); // same size: keep the storage, so a new take does not allocate
    else
        ring.resize(capacity);
}

void RecordingDestCache::append(const float* samples, int count, int endFrame)
{
    QWriteLocker guard(&lock);
    TsanLockScope seen(&lock);
    ring.write(samples, count, endFrame);
}

void RecordingDestCache::invalidateUnlessEndsAt(int frame)
{
    QWriteLocker guard(&lock);
    TsanLockScope seen(&lock);
    if (ring.getEndFrame() != frame)
        ring.reset();
}

FrameRange RecordingDestCache::getCachedRange() const
{
    QReadLocker guard(&lock);
    TsanLockScope seen(&lock);
    if (ring.getFirstFrame() >= ring.getEndFrame())
        return FrameRange();
    return FrameRange(ring.getFirstFrame(), ring.getEndFrame());
}

int RecordingDestCache::getFrameCount()
{
    {
        QReadLocker guard(&lock);
        TsanLockScope seen(&lock);
        if (ring.getFirstFrame() < ring.getEndFrame())
            return ring.getEndFrame();
    }
    return destination ? destination->getFrameCount() : 0;
}

int RecordingDestCache::translateFrame(int frame)
{
    return destination ? destination->translateFrame(frame) : frame;
}

int RecordingDestCache::getChannelCount()
{
    return destination ? destination->getChannelCount() : 1;
}

int RecordingDestCache::getReadChannelCount()
{
    // The store delivers all its channels on a multi-channel read.
    return destination ? std::max(destination->getChannelCount(), 1) : 1;
}

int RecordingDestCache::getFormatCode()
{
    return destination ? destination->getFormatCode() : 0;
}

int RecordingDestCache::getSampleRate()
{
    return destination ? destination->getSampleRate() : 0;
}

bool RecordingDestCache::isReady()
{
    return !destination || destination->isReady();
}

void RecordingDestCache::readFrames(float* buffer, int startFrame, int frameCount, bool mixToMono,
                                    bool alternateChannels)
{
    if (frameCount <= 0)
        return;
    if (mixToMono && !alternateChannels) {
        QReadLocker guard(&lock);
        TsanLockScope seen(&lock);
        if (ring.readRange(buffer, FrameRange(startFrame, startFrame + frameCount)))
            return;
    }
    if (!destination) {
        const int values = mixToMono ? frameCount : frameCount * getReadChannelCount();
        std::fill_n(buffer, values, 0.0f);
        return;
    }
    destination->readFrames(buffer, startFrame, frameCount, mixToMono, alternateChannels);
}

bool RecordingDestCache::getFileInfo(int* sampleRate, int* channels, int* bitDepth, char* flag)
{
    return destination && destination->getFileInfo(sampleRate, channels, bitDepth, flag);
}

bool RecordingDestCache::renderPlayback(float* buffer, unsigned sampleCount, int* position)
{
    return destination && destination->renderPlayback(buffer, sampleCount, position);
}

void RecordingDestCache::applyFadeCurve(float* buffer, int frameCount, int curveOffset, const FadeCurveTable* curve)
{
    if (destination)
        destination->applyFadeCurve(buffer, frameCount, curveOffset, curve);
}

bool RecordingDestCache::processBuffer(float* buffer, int count)
{
    (void)buffer;
    (void)count;
    return false;
}
