#include "Engine/generator/WavePlaybackFadeBuffer.h"

#include "Engine/audio/PlaybackControllerListener.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>

float* WavePlaybackFadeBuffer::prepare(unsigned sampleCount, int silence)
{
    readPosition = 0;
    remaining = static_cast<int>(sampleCount);
    samples.resize(sampleCount);
    silenceRemaining = silence;
    filled.store(static_cast<int>(sampleCount), std::memory_order_relaxed);
    return samples.data();
}

float* WavePlaybackFadeBuffer::prepareFilledLater(unsigned sampleCount, int silence)
{
    float* buffer = prepare(sampleCount, silence);
    filled.store(0, std::memory_order_relaxed);
    return buffer;
}

void WavePlaybackFadeBuffer::endAt(unsigned sampleCount)
{
    remaining = std::clamp(static_cast<int>(sampleCount) - readPosition, 0, remaining);
}

bool WavePlaybackFadeBuffer::render(float* buffer, unsigned sampleCount, unsigned frameCount)
{
    (void)frameCount;
    const int n = static_cast<int>(sampleCount);
    const int ready = filled.load(std::memory_order_acquire) - readPosition;
    const int c = std::min({remaining, n, ready});
    if (c > 0)
        vec::copy(samples.data() + readPosition, buffer, c);
    vec::zero(buffer + std::max(c, 0), n - std::max(c, 0));
    readPosition += std::max(c, 0);
    remaining -= std::max(c, 0);
    if (remaining > 0)
        return true; // the rest of the buffer, or of what is not filled yet, plays next time
    if (silenceRemaining <= 0)
        return false;
    const int before = silenceRemaining;
    const int zeros = n - std::max(c, 0);
    silenceRemaining -= zeros;
    return zeros < before;
}

void WavePlaybackFadeBuffer::onStreamFinished(int reason)
{
    (void)reason;
    if (inner)
        inner->onPlaybackEnded();
}
