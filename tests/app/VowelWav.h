#pragma once
// A synthetic vowel written as a WAV file, for the tests that open it in the real program and read
// its harmonics and resonances back from the panes.
#include "common/TestWav.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

/// A 16-bit mono WAV of a synthetic vowel: 30 harmonics of `f0` falling 12 dB per octave through a
/// cascade of two-pole resonators (unity gain at 0 Hz) at the formants, `seconds` long, after
/// `silentSeconds` of digital silence.
inline void writeVowelWav(const QString& path, double f0, const std::vector<std::pair<double, double>>& formants,
                          double seconds, double silentSeconds = 0.0)
{
    const int rate = 44100;
    const int frames = int(seconds * rate);
    std::vector<double> x(size_t(frames), 0.0);
    for (int k = 1; k <= 30 && k * f0 < 0.45 * rate; ++k)
        for (int n = 0; n < frames; ++n)
            x[size_t(n)] += std::sin(2 * M_PI * k * f0 * n / rate) / (k * k);
    for (const auto& [f, bandwidth] : formants) {
        const double c = -std::exp(-2 * M_PI * bandwidth / rate);
        const double b = 2 * std::exp(-M_PI * bandwidth / rate) * std::cos(2 * M_PI * f / rate);
        const double a = 1.0 - b - c;
        double y1 = 0.0, y2 = 0.0;
        for (double& v : x) {
            const double y = a * v + b * y1 + c * y2;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
    double peak = 1e-9;
    for (double v : x)
        peak = std::max(peak, std::abs(v));
    const int silent = int(silentSeconds * rate);
    ASSERT_TRUE(TestWav::write(path, {.rate = rate}, silent + frames, [&](int n, int) {
        return n < silent ? qint16(0) : qint16(std::lrint(16000.0 * x[size_t(n - silent)] / peak));
    }));
}
