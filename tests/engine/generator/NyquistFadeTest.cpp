// The fade guard at half the sample rate: the second harmonic of a sweep that crosses 22050 Hz
// fades out over the L samples before the crossing and stays silent while it is above; on a
// falling sweep it fades in over the L samples from where it comes back. The partial's share is
// the difference between the two-partial render and the fundamental alone (flat, unscaled
// amplitudes, no normalisation), rendered in live blocks so that crossings fall across blocks.
#include "Engine/generator/SoundGenerator.h"
#include "Engine/generator/SoundGeneratorJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace NyquistFadeTests {

constexpr double rate = 44100.0;

Options::ToneGeneratorOptions sweep(double from, double to, int partials, double fadeTime)
{
    Options::ToneGeneratorOptions p;
    p.fundamentalType = 6;
    p.fundamentalFrom = from;
    p.fundamentalTo = to;
    p.duration = 1.0;
    p.sampleRate = rate;
    p.overtoneNumberType = 0;
    p.numHarmonics = partials;
    p.overtoneAmplitudeType = 3;
    p.normalizeAmplitudes = false;
    p.magnitudeType = 2;
    p.fadeTime = fadeTime;
    return p;
}

std::vector<double> render(const Options::ToneGeneratorOptions& p)
{
    SoundGenerator g;
    SoundGeneratorJob job(&g, true);
    job.start(p, 1, 0);
    std::vector<double> out;
    for (unsigned n; (n = g.generateBlock(nullptr)) > 0;) {
        out.insert(out.end(), g.getOutput().begin(), g.getOutput().begin() + n);
        g.commitBlock(n);
    }
    return out;
}

// The second harmonic's share, and the first sample whose second-harmonic step is at or above pi.
struct Share
{
    std::vector<double> values;
    size_t crossing = 0;
};

Share secondHarmonic(double from, double to, double fadeTime, bool rising)
{
    const std::vector<double> both = render(sweep(from, to, 2, fadeTime));
    const std::vector<double> alone = render(sweep(from, to, 1, fadeTime));
    Share s;
    s.values.resize(both.size());
    for (size_t i = 0; i < both.size(); ++i)
        s.values[i] = both[i] - alone[i];
    const double unit = 2.0 * std::numbers::pi / rate;
    const double first = from * unit, last = to * unit;
    const double n = std::ceil(rate);
    for (size_t k = 0; k < both.size(); ++k) {
        const double step = first + k * ((last - first) / n);
        if ((2.0 * step >= std::numbers::pi) == rising) {
            s.crossing = k;
            break;
        }
    }
    return s;
}

double peakIn(const std::vector<double>& v, size_t from, size_t to)
{
    double peak = 0;
    for (size_t i = from; i < to && i < v.size(); ++i)
        peak = std::max(peak, std::fabs(v[i]));
    return peak;
}

TEST(NyquistFade, ARisingPartialFadesOutBeforeTheCrossingAndStaysSilent)
{
    const int L = 2208; // 0.05 s rounded up to a multiple of 16
    const Share s = secondHarmonic(8000.0, 16000.0, 0.05, true);
    ASSERT_GT(s.crossing, size_t(3 * L));
    EXPECT_GT(peakIn(s.values, s.crossing - 3 * L, s.crossing - 2 * L), 0.9) << "full level before the fade";
    // The falling half of 1 - Hann(2L): about 0.5 half way, under 0.05 in the last eighth.
    EXPECT_NEAR(peakIn(s.values, s.crossing - L / 2 - 20, s.crossing - L / 2 + 20), 0.5, 0.06);
    EXPECT_LT(peakIn(s.values, s.crossing - L / 8, s.crossing), 0.05);
    EXPECT_EQ(peakIn(s.values, s.crossing, s.values.size()), 0.0) << "silent while above half the rate";
}

TEST(NyquistFade, AFallingPartialFadesInFromWhereItComesBack)
{
    const int L = 2208;
    const Share s = secondHarmonic(16000.0, 8000.0, 0.05, false);
    ASSERT_GT(s.crossing, size_t(L));
    EXPECT_EQ(peakIn(s.values, 0, s.crossing), 0.0) << "silent while above half the rate";
    EXPECT_LT(peakIn(s.values, s.crossing, s.crossing + L / 8), 0.05);
    EXPECT_NEAR(peakIn(s.values, s.crossing + L / 2 - 20, s.crossing + L / 2 + 20), 0.5, 0.06);
    EXPECT_GT(peakIn(s.values, s.crossing + 2 * L, s.crossing + 3 * L), 0.9) << "full level after the fade";
}

TEST(NyquistFade, WithoutAFadeTimePartialsAreCut)
{
    const Share s = secondHarmonic(8000.0, 16000.0, 0.0, true);
    EXPECT_GT(peakIn(s.values, s.crossing - 40, s.crossing), 0.9) << "no fade before the cut";
    EXPECT_EQ(peakIn(s.values, s.crossing, s.values.size()), 0.0);
}

} // namespace NyquistFadeTests
