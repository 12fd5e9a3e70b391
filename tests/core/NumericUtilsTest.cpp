#include "core/NumericUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

TEST(NumericUtilsDecimals, DecimalsForDifference)
{
    const struct { double a, b; int expected; } cases[] = {
        {1.0, 1.0, 0},
        {1.0, 2.0, 0},
        {1.0, 1.5, 1},
        {0.0, 0.01, 2},
        {0.0, 0.0099, 3},
        {0.0, 1e-9, 9}, // repeated * 10 lands just below 1; the 1e-8 slack absorbs that
        {5.0, -5.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(decimalsForDifference(c.a, c.b), c.expected);
    }
    EXPECT_EQ(decimalsForDifference(std::numeric_limits<double>::quiet_NaN(), 1.0), 0);
}

TEST(NumericUtilsRounding, HalvesAwayFromZero)
{
    const struct { int decimals; double x, expected; } cases[] = {
        {0, 2.5, 3.0},
        {0, -2.5, -3.0},
        {1, 0.25, 0.3},
        {2, -1.234, -1.23},
        {0, 0.49999999999999994, 0.0}, // the largest double below 0.5 must not round up
        {-1, 15.0, 20.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " to " << c.decimals);
        EXPECT_DOUBLE_EQ(roundToDecimals(c.decimals, c.x), c.expected);
    }
}

TEST(NumericUtilsRounding, ToIntSaturatesAndMapsNaNToZero)
{
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    const struct { double x; int expected; } cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {-0.4, 0},
        {2147483646.6, hi},
        {1e12, hi},
        {-1e12, lo},
        {std::numeric_limits<double>::infinity(), hi},
        {-std::numeric_limits<double>::infinity(), lo},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x);
        EXPECT_EQ(roundToIntSaturated(c.x), c.expected);
    }
}

TEST(NumericUtilsTolerance, NearlyEqualScalesWithExponent)
{
    EXPECT_TRUE(nearlyEqual(0, 1.0f, std::nextafter(1.0f, 2.0f)));
    EXPECT_FALSE(nearlyEqual(0, 1.0f, 1.0001f));
    EXPECT_TRUE(nearlyEqual(3, 1.0f, 1.0001f));
    EXPECT_TRUE(nearlyEqual(0, 0.0f, 0.0f));
    EXPECT_FALSE(nearlyEqual(5, 0.0f, 1e-30f)); // relative: nothing is near zero but zero
}

TEST(NumericUtilsRegression, FitsLinesAndRejectsBadRanges)
{
    std::vector<float> v;
    for (int i = 0; i < 10; ++i)
        v.push_back(2.0f * (i * 0.5f) + 1.0f); // y = 2x + 1 at x = i * 0.5
    const struct { int first, end; double slope, intercept; } cases[] = {
        {0, 10, 2.0, 1.0},
        {2, 6, 2.0, 1.0},
        {3, 4, 0.0, 4.0},   // one point: no slope, its value
        {5, 5, 0.0, 0.0},
        {6, 2, 0.0, 0.0},
        {0, 11, 0.0, 0.0},  // past the vector
        {-1, 4, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.end);
        double slope = -1.0;
        double intercept = -1.0;
        linearRegression(v, c.first, c.end, 0.5, slope, intercept);
        EXPECT_NEAR(slope, c.slope, 1e-9);
        EXPECT_NEAR(intercept, c.intercept, 1e-9);
    }
}

TEST(NumericUtilsInterpolation, HermiteAndBSplineReproducePolynomials)
{
    // A quintic Hermite segment reproduces any polynomial of degree 5 exactly.
    const auto f = [](double x) { return x * x * x * x * x - 2 * x * x * x + x; };
    const auto df = [](double x) { return 5 * x * x * x * x - 6 * x * x + 1; };
    const auto ddf = [](double x) { return 20 * x * x * x - 12 * x; };
    const HermiteKnot p0{1.0, f(1.0), df(1.0), ddf(1.0)};
    const HermiteKnot p1{3.0, f(3.0), df(3.0), ddf(3.0)};
    for (double x : {1.0, 1.7, 2.2, 2.9})
        EXPECT_NEAR(quinticHermite(p0, p1, x), f(x), 1e-9) << x;
    EXPECT_EQ(quinticHermite(p0, p1, 3.0), p1.y);
    EXPECT_EQ(quinticHermite(p0, HermiteKnot{1.0, 7.0, 0, 0}, 1.0), 7.0); // coincident knots

    // The uniform cubic B-spline reproduces constants and straight lines.
    EXPECT_DOUBLE_EQ(uniformBSpline(3, 3, 3, 3, 0.4), 3.0);
    for (double t : {0.0, 0.3, 1.0})
        EXPECT_DOUBLE_EQ(uniformBSpline(0, 1, 2, 3, t), 1.0 + t);
}

TEST(NumericUtilsDifferentiate, EndFormulasByLength)
{
    // y = x^2 at spacing 0.5: central differences are exact for quadratics and the one-sided
    // end formula of 5+ values is exact for cubics, so dy/dx = 2x everywhere.
    std::vector<float> y;
    for (int i = 0; i < 6; ++i)
        y.push_back(float((i * 0.5) * (i * 0.5)));
    std::vector<float> d;
    differentiate(y, d, 0.5);
    ASSERT_EQ(d.size(), y.size());
    for (size_t i = 0; i < d.size(); ++i)
        EXPECT_NEAR(d[i], 2.0 * (double(i) * 0.5), 1e-5) << i;

    differentiate({0.0f, 1.0f, 4.0f}, d, 1.0);
    EXPECT_EQ(d, (std::vector<float>{1.0f, 2.0f, 3.0f})); // first differences at the ends
    differentiate({5.0f}, d, 1.0);
    EXPECT_EQ(d, std::vector<float>{0.0f});
    differentiate({}, d, 1.0);
    EXPECT_TRUE(d.empty());
}

TEST(NumericUtilsResample, SplineThroughRampAndInvalidInput)
{
    std::vector<float> ramp;
    for (int i = 0; i < 14; ++i)
        ramp.push_back(float(i));
    // 10 values from offset 2 at spacing 1/9 span x = 0 .. 1 with value 2 + 9x.
    float out[5] = {};
    ASSERT_TRUE(resampleSpline(ramp, 2, 10, out, 5, 1.0 / 9, 0.0));
    const float expected[5] = {2.0f, 4.25f, 6.5f, 8.75f, 11.0f};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-4) << i; // float output of a double fit

    float single = 0.0f;
    ASSERT_TRUE(resampleSpline(ramp, 0, 10, &single, 1, 1.0 / 9, 0.5));
    EXPECT_NEAR(single, 4.5f, 1e-4);

    std::vector<float> withNaN = ramp;
    withNaN[4] = std::numeric_limits<float>::quiet_NaN();
    float untouched[2] = {-7.0f, -7.0f};
    EXPECT_FALSE(resampleSpline(ramp, 0, 4, untouched, 2, 1.0, 0.0));  // too few points
    EXPECT_FALSE(resampleSpline(ramp, 8, 10, untouched, 2, 1.0, 0.0)); // past the vector
    EXPECT_FALSE(resampleSpline(ramp, -1, 10, untouched, 2, 1.0, 0.0));
    EXPECT_FALSE(resampleSpline(ramp, 0, 10, untouched, 2, 0.0, 0.0));
    EXPECT_FALSE(resampleSpline(withNaN, 0, 10, untouched, 2, 1.0, 0.0));
    EXPECT_EQ(untouched[0], -7.0f);
    EXPECT_EQ(untouched[1], -7.0f);
}

TEST(NumericUtilsGeometry, SegmentIntersection)
{
    double x = -1, y = -1;
    EXPECT_TRUE(segmentIntersection(0, 0, 2, 2, 0, 2, 2, 0, x, y));
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, 1.0);

    // The lines meet at (1.5, 1.5), outside the first segment's x span: written, but false.
    EXPECT_FALSE(segmentIntersection(0, 0, 1, 1, 3, 0, 2, 1, x, y));
    EXPECT_DOUBLE_EQ(x, 1.5);
    EXPECT_DOUBLE_EQ(y, 1.5);

    x = y = -1;
    EXPECT_FALSE(segmentIntersection(0, 0, 1, 1, 0, 1, 1, 2, x, y)); // parallel
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST(NumericUtilsArrays, ReversePairsAndPolynomialFromRoots)
{
    std::pair<int32_t, int32_t> p[3] = {{1, 2}, {3, 4}, {5, 6}};
    reversePairs(p, 3);
    EXPECT_EQ(p[0], (std::pair<int32_t, int32_t>{5, 6}));
    EXPECT_EQ(p[2], (std::pair<int32_t, int32_t>{1, 2}));
    reversePairs(p, 1);
    EXPECT_EQ(p[0], (std::pair<int32_t, int32_t>{5, 6}));

    using C = std::complex<double>;
    std::vector<C> c;
    polynomialFromRoots({1.0, 2.0}, c); // (x - 1)(x - 2) = x^2 - 3x + 2
    EXPECT_EQ(c, (std::vector<C>{1.0, -3.0, 2.0}));
    polynomialFromRoots({C(0, 1), C(0, -1)}, c); // x^2 + 1
    EXPECT_EQ(c, (std::vector<C>{1.0, 0.0, 1.0}));
    polynomialFromRoots({}, c);
    EXPECT_EQ(c, std::vector<C>{1.0});
}
