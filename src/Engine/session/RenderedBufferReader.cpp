#include "Engine/session/RenderedBufferReader.h"

#include "Engine/filestore/IntegerSamples.h"

#include <algorithm>
#include <cstring>

RenderedBufferReader::RenderedBufferReader(std::vector<float> samples_, int frames, int channels, int rate,
                                           int bitDepth_)
    : samples(std::move(samples_))
    , bufferFrames(frames)
    , channelCount(channels)
    , sampleRate(rate)
    , bitDepth(bitDepth_)
{
}

void RenderedBufferReader::setScaleFloatToIntRead(bool)
{
    // Nothing to prepare: 16-bit reads use the fixed scale whatever the mix's peak.
}

int64_t RenderedBufferReader::available(int64_t frames) const
{
    return std::max<int64_t>(0, std::min<int64_t>(frames, bufferFrames - position));
}

int64_t RenderedBufferReader::readFloat(float* destination, int64_t frames)
{
    if (frames <= 0)
        return 0;
    const int64_t copied = available(frames);
    const size_t copiedValues = static_cast<size_t>(copied) * channelCount;
    if (copied > 0)
        std::memcpy(destination, samples.data() + static_cast<size_t>(position) * channelCount,
                    copiedValues * sizeof(float));
    std::fill(destination + copiedValues, destination + static_cast<size_t>(frames) * channelCount, 0.0f);
    position += copied;
    return frames;
}

int64_t RenderedBufferReader::readShort(int16_t* destination, int64_t frames)
{
    if (frames <= 0)
        return 0;
    const int64_t copied = available(frames);
    const size_t copiedValues = static_cast<size_t>(copied) * channelCount;
    IntegerSamples::toShorts(samples.data() + static_cast<size_t>(position) * channelCount, destination, copiedValues);
    std::fill(destination + copiedValues, destination + static_cast<size_t>(frames) * channelCount, int16_t(0));
    position += copied;
    return frames;
}
