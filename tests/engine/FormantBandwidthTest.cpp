// Default formant bandwidths and the two-pole resonator coefficients, checked against the
// resonator's own defining properties (pole radius and angle, unit gain at 0 Hz, the peak of its
// frequency response) rather than against the formulas themselves.
#include "Engine/settings/FormantBandwidth.h"
#include "Engine/settings/FormantResonator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace FormantBandwidthTestHelpers {

// |H(e^jw)| of y[n] = a x[n] + b y[n-1] + c y[n-2] at `hz` for the sample rate.
double magnitude(const FormantResonator& r, double hz, double rate)
{
    const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * hz / rate);
    return std::abs(r.a / (1.0 - r.b * z1 - r.c * z1 * z1));
}

} // namespace FormantBandwidthTestHelpers

TEST(FormantBandwidth, KnownFrequencies)
{
    struct Case
    {
        double hz;
        double bandwidth;
    };
    // Worked by hand from f^2/240000 + f/61 + 42.
    const Case cases[] = {
        {0.0, 42.0},
        {500.0, 1.0416666666666667 + 8.1967213114754098 + 42.0},
        {1000.0, 4.1666666666666667 + 16.393442622950820 + 42.0},
        {3000.0, 37.5 + 49.180327868852459 + 42.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(formantBandwidth(c.hz), c.bandwidth, 1e-12) << c.hz;
    EXPECT_NEAR(formantBandwidth(500.0), 51.24, 0.005);
    EXPECT_NEAR(formantBandwidth(1000.0), 62.56, 0.005);
    EXPECT_NEAR(formantBandwidth(3000.0), 128.68, 0.005);
    EXPECT_EQ(defaultFormantBandwidth(700.0), formantBandwidth(700.0));
}

TEST(FormantBandwidth, CoefficientsForAHandWorkedCase)
{
    // F = 1/4 puts the poles at +-90 degrees (b = 0); W = ln 2 / pi gives the radius 1/2, so
    // c = -1/4 and a = 1 - 0 + 1/4. cos(pi/2) is 6e-17 in double, hence the 1e-15 tolerance.
    double a = 0, b = 0, c = 0;
    resonatorCoefficients(a, b, c, 0.25, std::numbers::ln2 / std::numbers::pi);
    EXPECT_NEAR(b, 0.0, 1e-15);
    EXPECT_NEAR(c, -0.25, 1e-15);
    EXPECT_NEAR(a, 1.25, 1e-15);
}

TEST(FormantBandwidth, SetupAt44100WithDefaultBandwidth)
{
    const double rate = 44100.0;
    FormantResonator r;
    EXPECT_TRUE(r.enabled);
    r.y1 = 7.0; // setup leaves the running state alone
    r.setup(44100, false, 500.0, 0.0);

    const double bandwidthHz = 500.0 * 500.0 / 240000.0 + 500.0 / 61.0 + 42.0;
    EXPECT_FALSE(r.enabled);
    EXPECT_DOUBLE_EQ(r.frequency, 500.0 / rate);
    EXPECT_DOUBLE_EQ(r.bandwidth, bandwidthHz / rate);
    EXPECT_EQ(r.y1, 7.0);
    EXPECT_NEAR(r.a + r.b + r.c, 1.0, 1e-15); // unit gain at 0 Hz, up to rounding of two sums

    // Poles of z^2 - b z - c: radius sqrt(-c) must be exp(-pi W), angle acos(b / 2r) must be
    // 2 pi F. acos near 0.07 rad amplifies rounding by about 1/sin(0.07) = 14, so 1e-12 is ample.
    const double radius = std::sqrt(-r.c);
    EXPECT_NEAR(radius, std::exp(-std::numbers::pi * bandwidthHz / rate), 1e-12);
    EXPECT_NEAR(std::acos(r.b / (2.0 * radius)), 2.0 * std::numbers::pi * 500.0 / rate, 1e-12);
}

TEST(FormantBandwidth, ResonatorRunsWithUnitDcGainAndPeaksAtItsFrequency)
{
    const double rate = 16000.0;
    FormantResonator r;
    r.setup(16000, true, 1000.0, 80.0);

    // The impulse response sums to the gain at 0 Hz. Its envelope decays as r^n with
    // r = exp(-pi 80/16000) = 0.9844, so after 4000 samples it is below 1e-27: the sum is exact
    // to rounding (1e-12 covers the accumulated error of 4000 additions).
    double y1 = 0.0, y2 = 0.0, sum = 0.0;
    for (int n = 0; n < 4000; ++n) {
        const double y = r.a * (n == 0 ? 1.0 : 0.0) + r.b * y1 + r.c * y2;
        y2 = y1;
        y1 = y;
        sum += y;
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);

    // The magnitude peak of a two-pole resonator lies slightly below its pole angle: cos(w_peak)
    // = (1 + r^2)/(2r) cos(theta), about 0.3 Hz lower here; the 1 Hz grid and a 3 Hz tolerance
    // cover both.
    double bestHz = 0.0, best = 0.0;
    for (double hz = 500.0; hz <= 1500.0; hz += 1.0) {
        const double m = FormantBandwidthTestHelpers::magnitude(r, hz, rate);
        if (m > best) {
            best = m;
            bestHz = hz;
        }
    }
    EXPECT_NEAR(bestHz, 1000.0, 3.0);
    EXPECT_NEAR(FormantBandwidthTestHelpers::magnitude(r, 0.0, rate), 1.0, 1e-12);
}
