// Levels from powers in one pass (ln of the floored value, scaled and offset): accuracy against a
// double reference over every exponent of the normal floats, the floor, NaN and infinity, the
// exact path for floors below the normal range; and the element-wise division.
#include "platform/vector/VectorLevels.h"
#include "platform/vector/VectorOps.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace VectorLevelsTests {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Every 97th bit pattern from FLT_MIN to the largest finite float (about 2.2e7 values), in blocks
// of odd lengths so the vector body and its tail both run. The float logarithm may be off by a
// few units in the last place of max(1, |ln x|): 3e-7 of it covers that (a float's spacing is
// 1.2e-7 relative), and the scaling by 1 and 0 adds no error of its own.
TEST(VectorLevelsAccuracy, LogarithmOfEveryExponentWithinAFewUlps)
{
    std::vector<float> block;
    std::vector<float> out;
    double worst = 0.0;
    for (std::uint32_t bits = 0x00800000; bits <= 0x7f7fffff;) {
        block.clear();
        for (int i = 0; i < 1001 && bits <= 0x7f7fffff; ++i, bits += 97)
            block.push_back(std::bit_cast<float>(bits));
        out.resize(block.size());
        vec::lnScaled(block.data(), out.data(), int(block.size()), FLT_MIN, 1.0f, 0.0f);
        for (std::size_t i = 0; i < block.size(); ++i) {
            const double exact = std::log(double(block[i]));
            worst = std::max(worst, std::fabs(out[i] - exact) / std::max(1.0, std::fabs(exact)));
        }
    }
    EXPECT_LT(worst, 3e-7);
}

TEST(VectorLevelsAccuracy, FloorScaleAndOffsetLikeTheDecibelConversion)
{
    // 10 / ln 10 and a reference of -54.19 dB: 10 log10(max(p, FLT_MIN)) - 54.19.
    const float scale = 4.3429446f;
    const float offset = -54.19f;
    const std::vector<float> powers = {1.0f, 0.5f, 1e-10f, 0.0f, -3.0f, 1e-40f, 3.0e38f, kInf, kNaN};
    std::vector<float> out(powers.size());
    vec::lnScaled(powers.data(), out.data(), int(powers.size()), FLT_MIN, scale, offset);
    for (std::size_t i = 0; i < 7; ++i) {
        const double p = std::max(double(powers[i]), double(FLT_MIN));
        // Within 2e-5 dB: the logarithm's error times the scale, plus the rounding of the sum.
        EXPECT_NEAR(out[i], 10.0 * std::log10(p) - 54.19, 2e-5) << powers[i];
    }
    EXPECT_EQ(out[7], kInf);
    EXPECT_TRUE(std::isnan(out[8]));

    // In place, and a floor that lets zeros through goes the exact way: -infinity.
    std::vector<float> values = {0.0f, 1.0f};
    vec::lnScaled(values.data(), values.data(), 2, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(values[0], -kInf);
    EXPECT_EQ(values[1], 0.0f);
}

TEST(VectorLevelsDivision, ElementWiseQuotients)
{
    const std::vector<float> a = {1.0f, 6.0f, -3.0f, 0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f,
                                  10.0f, 11.0f, 12.0f, 13.0f, 14.0f};
    std::vector<float> b(a.size(), 2.0f);
    b[3] = 0.0f;
    std::vector<float> q(a.size());
    vec::div(a.data(), b.data(), q.data(), int(a.size()));
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i == 3)
            EXPECT_TRUE(std::isnan(q[i]));
        else
            EXPECT_EQ(q[i], a[i] / 2.0f) << i;
    }
}

} // namespace VectorLevelsTests
