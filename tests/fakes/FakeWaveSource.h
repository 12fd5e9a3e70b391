#pragma once
// A readable track (WaveViewModelDataSource) over a generated signal: sample(frame, channel) for
// frames 0 .. frames - 1. Mixing to mono averages the channels. Counts its reads and the frames
// they asked for. With `untidyPastEnd` it writes 9.0 where a read runs past its end instead of the
// zeros a well-behaved source writes, so a test sees whether a reader trusts those values.
#include "Engine/audio/WaveViewModelDataSource.h"

#include <functional>
#include <utility>

class FakeWaveSource : public WaveViewModelDataSource
{
public:
    using Generator = std::function<float(int frame, int channel)>;

    FakeWaveSource(Generator generator, int frameCount, int channelCount = 1)
        : sample(std::move(generator)), frames(frameCount), channels(channelCount)
    {
    }

    int getFrameCount() override { return frames; }
    int getChannelCount() override { return channels; }
    int getReadChannelCount() override { return channels; }
    int getSampleRate() override { return 48000; }

    void readFrames(float* destination, int startFrame, int frameCount, bool mixToMono, bool) override
    {
        ++reads;
        framesRead += frameCount;
        const int width = mixToMono ? 1 : channels;
        for (int i = 0; i < frameCount; ++i) {
            const int frame = startFrame + i;
            const bool inside = frame >= 0 && frame < frames;
            for (int c = 0; c < width; ++c) {
                float value = 0.0f;
                if (inside && mixToMono) {
                    for (int k = 0; k < channels; ++k)
                        value += sample(frame, k);
                    value /= static_cast<float>(channels);
                } else if (inside) {
                    value = sample(frame, c);
                } else if (untidyPastEnd) {
                    value = 9.0f;
                }
                destination[i * width + c] = value;
            }
        }
    }

    Generator sample;
    int frames;
    int channels;
    bool untidyPastEnd = false;
    int reads = 0;
    long long framesRead = 0;
};
