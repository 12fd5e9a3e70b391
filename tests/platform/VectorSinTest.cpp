// The double-precision sine of the vector layer against std::sin: small and large arguments (the
// tone generator's phases grow to millions of radians within one block), arguments next to the
// zeros of the sine far out, in place and out of place, and the values it hands to std::sin.
#include "platform/vector/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace VectorSinTestHelpers {

// |got - reference| in units of the double spacing at the reference (at least the spacing at the
// smallest normal, so that results near 0 are measured against an absolute grain).
double ulpError(double got, double reference)
{
    const double magnitude = std::max(std::fabs(reference), std::numeric_limits<double>::min());
    const double ulp = std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude;
    return std::fabs(got - reference) / ulp;
}

} // namespace VectorSinTestHelpers

using namespace VectorSinTestHelpers;

TEST(VectorSinAccuracy, WithinTwoUlpOfStdSinOverEachRange)
{
    struct Range
    {
        const char* name;
        double low;
        double high;
    };
    const Range ranges[] = {
        {"tiny", -1e-6, 1e-6},
        {"one period", -4.0, 4.0},
        {"a second of phase", -2e5, 2e5},
        {"a minute of the highest partial", 1e6, 1e7},
        {"far out", 1e9, 1e14},
    };
    std::mt19937_64 random(7);
    for (const Range& range : ranges) {
        std::uniform_real_distribution<double> pick(range.low, range.high);
        // An odd length, so the vector body and its tail both run.
        std::vector<double> x(100003);
        for (double& v : x)
            v = pick(random);
        std::vector<double> out(x.size());
        vec::sin(x.data(), out.data(), int(x.size()));
        double worst = 0.0;
        double worstAt = 0.0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            // Far from 0 a sine below 1e-8 is an argument next to a zero: measured in absolute
            // terms there (the argument itself is only known to its own rounding).
            const double reference = std::sin(x[i]);
            const double error = std::fabs(reference) < 1e-8
                ? std::fabs(out[i] - reference) / 1.1102230246251565e-16
                : ulpError(out[i], reference);
            if (error > worst) {
                worst = error;
                worstAt = x[i];
            }
        }
        EXPECT_LE(worst, 2.0) << range.name << " at " << worstAt;
    }
}

TEST(VectorSinAccuracy, NextToTheZerosFarOut)
{
    // k pi rounded to double for large k: the sine is tiny, and the reduction must keep it.
    std::vector<double> x;
    for (double k : {1.0, 3.0, 1000.0, 123457.0, 3.2e6, 7.7e9})
        for (int step = -2; step <= 2; ++step)
            x.push_back(std::nextafter(k * M_PI, step < 0 ? 0.0 : 1e300) + step * 1e-13 * k);
    std::vector<double> out(x.size());
    vec::sin(x.data(), out.data(), int(x.size()));
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(out[i], std::sin(x[i]), 4e-16 * std::max(1.0, std::fabs(std::sin(x[i])))) << "at " << x[i];
}

TEST(VectorSinSpecialValues, InPlaceAndBeyondTheVectorRange)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> x = {0.0, -0.0, 1.5, -1e15, 3e17, 1e300, -inf, inf,
                                   std::numeric_limits<double>::quiet_NaN(), 2.5, -7.0};
    std::vector<double> out(x.size());
    std::vector<double> inPlace = x;
    vec::sin(x.data(), out.data(), int(x.size()));
    vec::sin(inPlace.data(), inPlace.data(), int(inPlace.size()));
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double reference = std::sin(x[i]);
        for (double got : {out[i], inPlace[i]}) {
            if (std::isnan(reference)) {
                EXPECT_TRUE(std::isnan(got)) << "at " << x[i];
            } else {
                EXPECT_LE(ulpError(got, reference), 2.0) << "at " << x[i];
                EXPECT_EQ(std::signbit(got), std::signbit(reference)) << "at " << x[i];
            }
        }
    }
}
