// Resonances read off the Gaussian-smoothed spectrum of synthetic vowels whose formants are known:
// a harmonic source (-12 dB per octave) through a cascade of two-pole resonators, at the built-in
// German male chart's formants of three corner vowels and at the shared test signals' vowel.
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/SmoothedSpectrumResonances.h"
#include "Engine/analysis/WindowFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace SmoothedSpectrumResonancesTests {

constexpr double rate = 44100.0;

struct Formant
{
    double f, bandwidth;
};

// 30 harmonics of f0 with amplitude k^-2 through Klatt resonators (unity gain at DC).
std::vector<float> vowel(double f0, const std::vector<Formant>& formants, int frames)
{
    std::vector<double> x(static_cast<size_t>(frames), 0.0);
    for (int k = 1; k <= 30 && k * f0 < 0.45 * rate; ++k) {
        for (int n = 0; n < frames; ++n)
            x[size_t(n)] += std::sin(2 * std::numbers::pi * k * f0 * n / rate) / (k * k);
    }
    for (const Formant& r : formants) {
        const double c = -std::exp(-2 * std::numbers::pi * r.bandwidth / rate);
        const double b = 2 * std::exp(-std::numbers::pi * r.bandwidth / rate) * std::cos(2 * std::numbers::pi * r.f / rate);
        const double a = 1.0 - b - c;
        double y1 = 0.0;
        double y2 = 0.0;
        for (double& v : x) {
            const double y = a * v + b * y1 + c * y2;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
    std::vector<float> out(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        out[i] = float(x[i] * 0.1);
    return out;
}

// The level spectrum (dB) of the last `points` frames through a Hann window.
std::vector<float> levels(const std::vector<float>& x, FrequencyAnalyzer& analyzer, int points)
{
    std::vector<float> frame(x.end() - points, x.end());
    for (int n = 0; n < points; ++n)
        frame[size_t(n)] *= float(0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / points));
    std::vector<float> magnitude(size_t(points / 2));
    analyzer.transformUnwindowed(frame.data(), magnitude.data(), true);
    for (float& m : magnitude)
        m = float(20.0 * std::log10(std::max(m, 1e-12f)));
    return magnitude;
}

TEST(SmoothedSpectrumResonances, SyntheticVowelsGiveTheirFirstTwoFormants)
{
    const int points = 8192;
    FrequencyAnalyzer analyzer;
    analyzer.init(points, points, WindowFunction::Hann, rate, 0.0);
    struct Case
    {
        const char* vowel;
        double f0, f1, f2, f3;
    } cases[] = {
        {"i: (de - male)", 120.0, 275.0, 2210.0, 2900.0},
        {"a: (de - male)", 120.0, 700.0, 1250.0, 2600.0},
        {"u: (de - male)", 120.0, 280.0, 680.0, 2400.0},
        {"the shared signals' vowel at 220 Hz", 220.0, 700.0, 1200.0, 2600.0},
    };
    for (const Case& c : cases) {
        const std::vector<float> x = vowel(c.f0, {{c.f1, 90.0}, {c.f2, 110.0}, {c.f3, 160.0}}, points + 4410);
        const std::vector<float> spectrum = levels(x, analyzer, points);
        const std::vector<double> found = smoothedSpectrumResonances(spectrum.data(), points / 2, analyzer,
                                                                     resonanceSmoothingSigma(c.f0), 2, 150.0, 5000.0);
        ASSERT_GE(found.size(), 2u) << c.vowel;
        // The smoothed curve peaks among the harmonics nearest a formant, so its error is a good
        // part of the harmonic spacing: measured up to 40 Hz on F1 and 130 Hz on F2 (the close
        // F1 and F2 of u: and of the 220 Hz vowel pull each other).
        EXPECT_NEAR(found[0], c.f1, 50.0) << c.vowel;
        EXPECT_NEAR(found[1], c.f2, 150.0) << c.vowel;
        std::printf("[ measured ] %s: F1 %.0f (%+.0f Hz), F2 %.0f (%+.0f Hz)\n", c.vowel, found[0], found[0] - c.f1, found[1],
                    found[1] - c.f2);
    }
}

} // namespace SmoothedSpectrumResonancesTests
