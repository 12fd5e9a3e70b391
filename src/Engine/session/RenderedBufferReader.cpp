#include "Engine/session/RenderedBufferReader.h"

#include <algorithm>
#include <cmath>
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

void RenderedBufferReader::setScaleFloatToIntRead(bool scale)
{
    (void)scale;
    if (!(peak > 0.0f))
        measurePeak();
}

void RenderedBufferReader::measurePeak()
{
    float largest = 0.000000001f;
    for (float s : samples)
        largest = std::max(largest, std::fabs(s));
    peak = largest;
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
    if (!(peak > 0.0f))
        measurePeak();
    const int64_t copied = available(frames);
    const size_t copiedValues = static_cast<size_t>(copied) * channelCount;
    const float* source = samples.data() + static_cast<size_t>(position) * channelCount;
    const float factor = 32767.0f / peak;
    for (size_t i = 0; i < copiedValues; ++i)
        destination[i] = static_cast<int16_t>(std::clamp(std::lround(source[i] * factor), -32768L, 32767L));
    std::fill(destination + copiedValues, destination + static_cast<size_t>(frames) * channelCount, int16_t(0));
    position += copied;
    return frames;
}
