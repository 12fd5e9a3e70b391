// Gradient noise: zero on every lattice point, repeatable for a seed, the octave weights, the
// octave count at half the sample rate, and the noise's spread.
#include "Engine/generator/GradientNoise.h"
#include "Engine/generator/NoiseParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace GradientNoiseTests {

Options::NoiseParam param(double frequency, int octaves = 1, double lacunarity = 2.0, double dbDelta = -6.0)
{
    Options::NoiseParam p;
    p.frequency = frequency;
    p.numOvertones = octaves;
    p.lacunarity = lacunarity;
    p.dbDelta = dbDelta;
    return p;
}

TEST(GradientNoise, IsZeroOnTheLatticeAndRepeatsForASeed)
{
    GradientNoise a, b, c;
    a.init(param(5.0), 1.0, 77, 44100.0);
    b.init(param(5.0), 1.0, 77, 44100.0);
    c.init(param(5.0), 1.0, 78, 44100.0);
    // Two lattice points per period: 5 Hz at 44100 Hz puts one every 4410 samples.
    for (int n : {0, 4410, 8820, 44100})
        EXPECT_NEAR(a.sample(n), 0.0, 1e-12) << n;
    bool differs = false;
    for (int n = 0; n < 44100; n += 37) {
        ASSERT_EQ(a.sample(n), b.sample(n));
        differs = differs || a.sample(n) != c.sample(n);
    }
    EXPECT_TRUE(differs) << "another seed, another noise";

    GradientNoise r1, r2;
    r1.init(param(5.0), 1.0, 0, 44100.0);
    r2.init(param(5.0), 1.0, 0, 44100.0);
    differs = false;
    for (int n = 1000; n < 44100 && !differs; n += 1000)
        differs = r1.sample(n) != r2.sample(n);
    EXPECT_TRUE(differs) << "seed 0 takes a fresh random seed";
}

TEST(GradientNoise, OctaveValueShapeAndPeriod)
{
    GradientNoise g;
    g.init(param(5.0), 1.0, 3, 44100.0);
    for (double t : {0.0, 1.0, 17.0, 65535.0, -3.0})
        EXPECT_NEAR(g.octaveValue(t), 0.0, 1e-12) << t;
    for (double t : {0.25, 10.6, 300.9}) {
        // The fraction of t + 65536 keeps 16 bits fewer: equal within that rounding.
        EXPECT_NEAR(g.octaveValue(t), g.octaveValue(t + 65536.0), 1e-9) << t;
        EXPECT_NEAR(g.octaveValueFloat(float(t)), g.octaveValue(t) * 0.395 / (32.0 / 81.0), 1e-5) << t;
    }
    // A negative coordinate uses the lattice point floor(t), its index taken modulo 65536.
    EXPECT_NEAR(g.octaveValue(-0.5), g.octaveValue(65535.5), 1e-9);
    // One octave never exceeds 1 (opposite gradients of 8 meeting half way reach it).
    double peak = 0;
    for (int i = 0; i < 2000000; ++i)
        peak = std::max(peak, std::fabs(g.octaveValue(i * 0.01237)));
    EXPECT_LE(peak, 1.0 + 1e-12);
    EXPECT_GT(peak, 0.5);
}

TEST(GradientNoise, OctavesAreWeightedAndCountedBelowHalfTheRate)
{
    struct Case
    {
        double frequency;
        int octaves;
        double lacunarity;
        int expected;
    };
    const Case cases[] = {
        {5.0, 3, 2.0, 3},
        {5.0, 0, 2.0, 0},
        {22050.0, 3, 2.0, 0},  // at half the rate: none
        {8000.0, 5, 2.0, 2},   // 8000, 16000 below 22050; 32000 not
        {-1.0, 4, 2.0, 1},     // no base frequency: one octave
    };
    for (const Case& c : cases) {
        GradientNoise g;
        g.init(param(c.frequency, c.octaves, c.lacunarity), 1.0, 5, 44100.0);
        EXPECT_EQ(g.getOctaves(), c.expected) << c.frequency << " Hz, " << c.octaves;
    }
    GradientNoise silent;
    silent.init(param(22050.0, 3), 1.0, 5, 44100.0);
    EXPECT_EQ(silent.sample(1234), 0.0) << "no octave: silence";

    // Three octaves weighted 1, 0.501, 0.251 and divided by their sum 1.752.
    GradientNoise three;
    three.init(param(5.0, 3, 2.0, -6.0), 0.947553, 11, 44100.0);
    const double scale = 2.0 / 44100.0;
    for (int n : {123, 5000, 33333}) {
        const double w1 = std::pow(10.0, -0.3), w2 = w1 * w1;
        const double expected = (three.octaveValue(5.0 * n * scale) + w1 * three.octaveValue(10.0 * n * scale) +
                                 w2 * three.octaveValue(20.0 * n * scale)) /
                                (1.0 + w1 + w2);
        EXPECT_NEAR(three.sample(n), expected, 1e-12) << n;
    }
    EXPECT_NEAR(1.0 + std::pow(10.0, -0.3) + std::pow(10.0, -0.6), 1.752, 0.001);
}

TEST(GradientNoise, StatisticsOfTheNoise)
{
    // Amplitude 12 (the generator's scale for 1 cent): the values stay within 12 / 0.947553 (the
    // amplitude is divided by that and one octave peaks at 1), centre on 0 and keep a spread of a
    // few cents.
    GradientNoise g;
    g.init(param(5.0, 3), 12.0, 2024, 44100.0);
    double sum = 0, sumSquares = 0, peak = 0;
    const int n = 44100 * 60;
    for (int i = 0; i < n; ++i) {
        const double v = g.sample(i);
        sum += v;
        sumSquares += v * v;
        peak = std::max(peak, std::fabs(v));
    }
    const double mean = sum / n;
    const double rms = std::sqrt(sumSquares / n);
    EXPECT_LE(peak, 12.0 / 0.947553 + 1e-9);
    EXPECT_GT(peak, 3.0);
    // 300 lattice cells of independent gradients: the mean of their antisymmetric lobes is small.
    EXPECT_LT(std::fabs(mean), 0.5);
    EXPECT_GT(rms, 1.0);
    EXPECT_LT(rms, 6.0);
}

} // namespace GradientNoiseTests
