// The single-precision natural logarithm of the vector layer: accuracy against a double reference
// over the whole positive range, and std::log's results and the status for the special values.
#include "platform/vector/VectorMath.h"
#include "platform/vector/VectorStatus.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace VectorLnTestHelpers {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// |got - reference| in units of the float spacing at the reference.
double ulpError(float got, double reference)
{
    const float rounded = float(reference);
    const float magnitude = std::fabs(rounded);
    const double ulp = double(std::nextafter(magnitude, kInf)) - double(magnitude);
    return std::fabs(double(got) - reference) / ulp;
}

} // namespace VectorLnTestHelpers

using namespace VectorLnTestHelpers;

// Every 61st bit pattern from the smallest subnormal to the largest finite float (about 3.5e7
// values, all exponents), in blocks of odd lengths so the vector body and its tail both run.
TEST(VectorLnAccuracy, DenseSweepOfPositiveFloatsWithinOneUlp)
{
    constexpr std::uint32_t kStep = 61;
    constexpr std::uint32_t kLastFinite = 0x7f7fffff;
    std::vector<float> block;
    double worst = 0.0;
    float worstAt = 0.0f;
    long count = 0;
    for (std::uint32_t bits = 1; bits <= kLastFinite;) {
        block.clear();
        for (int i = 0; i < 4099 && bits <= kLastFinite; ++i, bits += kStep)
            block.push_back(std::bit_cast<float>(bits));
        std::vector<float> out = block;
        ASSERT_EQ(vec::ln(out.data(), int(out.size())), vec::NoErr);
        for (std::size_t i = 0; i < block.size(); ++i) {
            const double error = ulpError(out[i], std::log(double(block[i])));
            if (error > worst) {
                worst = error;
                worstAt = block[i];
            }
        }
        count += long(block.size());
    }
    EXPECT_GT(count, 1000000);
    EXPECT_LE(worst, 1.0) << "at " << worstAt;
}

TEST(VectorLnSpecialValues, MatchStdLogAndSetTheStatus)
{
    struct Row
    {
        std::vector<float> in;
        int status;
    };
    const float smallestSubnormal = std::numeric_limits<float>::denorm_min();
    const float largestSubnormal = std::bit_cast<float>(std::uint32_t(0x007fffff));
    const Row rows[] = {
        {{1.0f, 2.0f, 0.5f, kInf, kNaN, -kNaN}, vec::NoErr}, // NaN of either sign is no negative value
        {{smallestSubnormal, largestSubnormal, std::numeric_limits<float>::min(),
          std::numeric_limits<float>::max()}, vec::NoErr},
        {{3.0f, 0.0f, 5.0f}, vec::LnZeroArg},
        {{-0.0f}, vec::LnZeroArg},
        {{4.0f, -1e-45f, 6.0f}, vec::LnNegArg},
        {{-kInf, 7.0f}, vec::LnNegArg},
        {{0.0f, -2.0f, kNaN}, vec::LnNegArg}, // a negative value outranks a zero
    };
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        SCOPED_TRACE(r);
        // Repeated past one vector width, the special value also lands in the vectorised body.
        std::vector<float> in;
        for (int k = 0; k < 9; ++k)
            in.insert(in.end(), rows[r].in.begin(), rows[r].in.end());
        std::vector<float> out = in;
        EXPECT_EQ(vec::ln(out.data(), int(out.size())), rows[r].status);
        for (std::size_t i = 0; i < in.size(); ++i) {
            const float expected = std::log(in[i]);
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(out[i])) << "in " << in[i];
            else if (std::isinf(expected))
                EXPECT_EQ(out[i], expected) << "in " << in[i];
            else
                EXPECT_LE(ulpError(out[i], std::log(double(in[i]))), 1.0) << "in " << in[i];
        }
    }
}
