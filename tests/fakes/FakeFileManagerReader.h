#pragma once
// A FileManagerReader over interleaved float samples held in memory, or over a generated signal
// of any length (a function of the frame index and channel). readShort scales -1..1 to the 16-bit
// range, clipping as libsndfile does. Counts its reads, so a test can act in the middle of an
// encode.
#include "Engine/filestore/FileManagerReader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

class FakeFileManagerReader : public FileManagerReader
{
public:
    using Generator = std::function<float(int64_t frame, int channel)>;

    FakeFileManagerReader(std::vector<float> interleaved, int rate, int channelCount, int bits = 16)
        : samples(std::move(interleaved)), sampleRate(rate), channels(channelCount), bitDepth(bits),
          frames(int64_t(samples.size()) / channelCount)
    {
    }
    FakeFileManagerReader(Generator generator, int64_t frameCount, int rate, int channelCount, int bits = 16)
        : generate(std::move(generator)), sampleRate(rate), channels(channelCount), bitDepth(bits), frames(frameCount)
    {
    }

    int getSampleRate() override { return sampleRate; }
    int getChannelCount() override { return channels; }
    int getBitDepth() override { return bitDepth; }
    void setScaleFloatToIntRead(bool scale) override { scaleFloatToInt = scale; }
    void rewind() override { position = 0; }

    int64_t readFloat(float* destination, int64_t count) override
    {
        ++reads;
        if (onRead)
            onRead(reads);
        const int64_t n = std::max<int64_t>(0, std::min(count, frames - position));
        for (int64_t f = 0; f < n; ++f)
            for (int c = 0; c < channels; ++c)
                destination[f * channels + c] = sample(position + f, c);
        position += n;
        return n;
    }

    int64_t readShort(int16_t* destination, int64_t count) override
    {
        ++reads;
        if (onRead)
            onRead(reads);
        const int64_t n = std::max<int64_t>(0, std::min(count, frames - position));
        for (int64_t f = 0; f < n; ++f)
            for (int c = 0; c < channels; ++c) {
                const double v = std::clamp(double(sample(position + f, c)) * 32768.0, -32768.0, 32767.0);
                destination[f * channels + c] = int16_t(std::lrint(v));
            }
        position += n;
        return n;
    }

    bool scaleFloatToInt = false;
    int reads = 0;
    std::function<void(int readNumber)> onRead; ///< called at the start of every read

private:
    float sample(int64_t frame, int channel) const
    {
        return generate ? generate(frame, channel) : samples[size_t(frame * channels + channel)];
    }

    std::vector<float> samples;
    Generator generate;
    int sampleRate;
    int channels;
    int bitDepth;
    int64_t frames;
    int64_t position = 0;
};
