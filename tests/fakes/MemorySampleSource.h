#pragma once
// MemorySampleSource: a mono data source over samples held in memory, for analysis tests.
// Frames outside the samples read as zeros. Reads may come from several threads at once (the
// samples do not change while a test reads them); readCount counts every readFrames call.

#include "Engine/audio/WaveViewModelDataSource.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

class MemorySampleSource : public WaveViewModelDataSource
{
public:
    MemorySampleSource(std::vector<float> samples_, int rate_) : samples(std::move(samples_)), rate(rate_) {}

    /// A sine of `frequency` Hz and `amplitude`, `seconds` long.
    static std::vector<float> sine(double frequency, double seconds, int rate, double amplitude = 0.5)
    {
        return generate(seconds, rate, [&](double t) { return amplitude * std::sin(2.0 * std::numbers::pi * frequency * t); });
    }

    /// A voice-like tone: 20 harmonics of f0 falling by 6 dB per octave, the fundamental 12 dB
    /// below the second harmonic; peak about 0.6.
    static std::vector<float> harmonicTone(double f0, double seconds, int rate)
    {
        return generate(seconds, rate, [&](double t) {
            double x = 0.0;
            for (int k = 1; k <= 20 && k * f0 < rate / 2.0; ++k)
                x += (k == 1 ? 0.25 : 1.0) / k * std::sin(2.0 * std::numbers::pi * k * f0 * t + 0.3 * k);
            return 0.3 * x;
        });
    }

    /// f(t) for t = n / rate, `seconds` long.
    static std::vector<float> generate(double seconds, int rate, const std::function<double(double)>& f)
    {
        std::vector<float> x(static_cast<size_t>(std::lround(seconds * rate)));
        for (size_t n = 0; n < x.size(); ++n)
            x[n] = static_cast<float>(f(static_cast<double>(n) / rate));
        return x;
    }

    int getFrameCount() override { return static_cast<int>(samples.size()); }
    int getSampleRate() override { return rate; }
    void readFrames(float* destination, int startFrame, int frameCount, bool mixToMono, bool alternate) override
    {
        (void)mixToMono;
        (void)alternate;
        readCount.fetch_add(1, std::memory_order_relaxed);
        const int64_t size = static_cast<int64_t>(samples.size());
        for (int i = 0; i < frameCount; ++i) {
            const int64_t f = int64_t(startFrame) + i;
            destination[i] = f >= 0 && f < size ? samples[static_cast<size_t>(f)] : 0.0f;
        }
        if (onRead)
            onRead(startFrame, frameCount);
    }

    std::vector<float> samples;
    int rate;
    std::atomic<int> readCount{0};
    /// Called after every read (on the reading thread), when set.
    std::function<void(int, int)> onRead;
};
