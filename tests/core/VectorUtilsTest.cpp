#include "core/VectorUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace VectorUtilsTestHelpers {

// Lengths around the vector layer's 16-element blocks: tail only, one block, block plus tail.
constexpr int kLengths[] = {1, 15, 16, 17, 37};

// A ramp from lo to hi with the extremes placed away from the ends.
std::vector<float> shuffledRamp(int n, float lo, float hi)
{
    std::vector<float> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = lo + (hi - lo) * float((i * 7) % n) / float(n > 1 ? n - 1 : 1);
    return v;
}

} // namespace VectorUtilsTestHelpers

using namespace VectorUtilsTestHelpers;

TEST(VectorUtilsUnitRange, MapsOntoZeroToOneAtEveryLength)
{
    for (int n : kLengths) {
        SCOPED_TRACE(n);
        std::vector<float> v = shuffledRamp(n, -3.0f, 5.0f);
        std::vector<float> expected(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            expected[i] = n > 1 ? (v[i] + 3.0f) / 8.0f : 0.0f;
        std::vector<float> dst(v.size() + 1, 42.0f); // one sentinel past the end
        float min = 0, range = 0;
        normalizeUnitRange(v.data(), dst.data(), n, &min, &range);
        normalizeUnitRange(v.data(), n);
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_NEAR(v[i], expected[i], 1e-6f);
            EXPECT_EQ(dst[i], v[i]);
        }
        EXPECT_EQ(dst.back(), 42.0f);
        EXPECT_EQ(min, -3.0f);
        EXPECT_FLOAT_EQ(range, n > 1 ? 8.0f : 0.0f);
    }
}

TEST(VectorUtilsUnitRange, IndexesConstantsAndDoubleForms)
{
    std::vector<float> v{3, -1, 7, 7, -1};
    int maxIndex = -1, minIndex = -1;
    normalizeUnitRange(v.data(), 5, &maxIndex, &minIndex);
    EXPECT_EQ(maxIndex, 2); // first of equal extremes
    EXPECT_EQ(minIndex, 1);
    EXPECT_EQ(v, (std::vector<float>{0.5f, 0, 1, 1, 0}));

    std::vector<double> flat(20, 7.0);
    normalizeUnitRange(flat.data(), 20);
    EXPECT_EQ(flat, std::vector<double>(20, 0.0)); // no range: shifted, not scaled

    const std::vector<double> src{2, 4, 6};
    std::vector<double> dst(3);
    double min = 0, max = 0;
    normalizeUnitRange(src.data(), dst.data(), 3, &min, &max);
    EXPECT_EQ(dst, (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(min, 2.0);
    EXPECT_EQ(max, 6.0);
}

TEST(VectorUtilsSignedRange, MapsOntoMinusOneToOne)
{
    const std::vector<double> src{0, 5, 10};
    std::vector<double> dst(3);
    normalizeSignedRange(src.data(), dst.data(), 3);
    EXPECT_EQ(dst, (std::vector<double>{-1, 0, 1}));

    std::vector<float> flat(17, 2.5f);
    normalizeSignedRange(flat.data(), flat.data(), 17);
    EXPECT_EQ(flat, std::vector<float>(17, -1.0f));
}

TEST(VectorUtilsPeakAndEnergy, ScaleAndLeaveSilenceSilent)
{
    std::vector<float> v{-4, 2, 1};
    normalizePeak(v.data(), 3, 1.0f);
    EXPECT_EQ(v, (std::vector<float>{-1, 0.5f, 0.25f}));

    std::vector<double> e{3, 4};
    normalizeEnergy(e.data(), 2);
    EXPECT_NEAR(e[0], 0.6, 1e-15);
    EXPECT_NEAR(e[1], 0.8, 1e-15);

    // All-zero input must not divide by zero: zeros stay zeros (finite), in both types.
    std::vector<float> zf(33, 0.0f);
    std::vector<double> zd(33, 0.0);
    normalizePeak(zf.data(), 33, 0.9f);
    normalizePeak(zd.data(), 33, 0.9);
    normalizeEnergy(zf.data(), 33);
    normalizeEnergy(zd.data(), 33);
    EXPECT_EQ(zf, std::vector<float>(33, 0.0f));
    EXPECT_EQ(zd, std::vector<double>(33, 0.0));
}

TEST(VectorUtilsSubtractMaximum, OnlyAboveTheLimit)
{
    std::vector<float> v{1, 3, 2};
    subtractMaximumIfAbove(v.data(), 3, 5.0f);
    EXPECT_EQ(v, (std::vector<float>{1, 3, 2}));
    subtractMaximumIfAbove(v.data(), 3, 2.0f);
    EXPECT_EQ(v, (std::vector<float>{-2, 0, -1}));

    std::vector<double> d{-6, -3};
    subtractMaximumIfAbove(d.data(), 2, -10.0);
    // The search starts at the smallest normal double, so only that tiny value is subtracted.
    EXPECT_EQ(d, (std::vector<double>{-6, -3}));
}

TEST(VectorUtilsTone, QuarterRateCosineAndNoDriftOverLongTones)
{
    std::vector<float> f(9, 42.0f);
    generateTone(f.data(), 8, 48000.0, 12000.0f, 2.0f, 0.0f);
    const float expected[8] = {2, 0, -2, 0, 2, 0, -2, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(f[static_cast<size_t>(i)], expected[i], 1e-6f) << i;
    EXPECT_EQ(f[8], 42.0f);

    std::vector<double> d(4);
    generateTone(d.data(), 4, 48000.0, 12000.0, 1.0, std::numbers::pi / 2);
    EXPECT_NEAR(d[0], 0.0, 1e-12);
    EXPECT_NEAR(d[1], -1.0, 1e-12);

    // 1000 Hz at 48 kHz completes whole cycles every 48 samples: after 10 s the tone must still
    // be at its crest (an accumulated float phase would have drifted visibly by then).
    std::vector<float> longTone(480001);
    generateTone(longTone.data(), 480001, 48000.0, 1000.0f, 1.0f, 0.0f);
    EXPECT_NEAR(longTone.back(), 1.0f, 1e-5f);
    EXPECT_NEAR(longTone[480000 - 12], 0.0f, 1e-5f);
}
