#pragma once
// ToneFrequency: the strongest frequency of a stretch of samples, found by a Goertzel scan over a
// range (an independent check of a synthesizer's pitch; accurate to the scan step, here 0.5 Hz).
#include <cmath>
#include <vector>

namespace ToneFrequency {

/// Power of `frequency` (Hz) in every `stride`-th sample starting at `offset`.
inline double power(const std::vector<float>& samples, int offset, int stride, double frequency, double rate)
{
    const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / rate);
    double s1 = 0.0, s2 = 0.0;
    for (std::size_t i = std::size_t(offset); i < samples.size(); i += std::size_t(stride)) {
        const double s0 = samples[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

/// The frequency in [low, high] with the most power, in steps of `step` Hz.
inline double strongest(const std::vector<float>& samples, int offset, int stride, double rate, double low,
                        double high, double step = 0.5)
{
    double best = low, bestPower = -1.0;
    for (double f = low; f <= high; f += step) {
        const double p = power(samples, offset, stride, f, rate);
        if (p > bestPower) {
            bestPower = p;
            best = f;
        }
    }
    return best;
}

} // namespace ToneFrequency
