#include "platform/vector/VectorOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace VectorOpsTestHelpers {

constexpr int kCapacity = 64;
constexpr float kOpsSentinel = 1234.5f;

// 64-byte aligned storage with sentinels; tests also run one element in (misaligned) to show the
// loops do not depend on alignment.
struct alignas(64) Buffer
{
    float v[kCapacity + 1];
    Buffer() { std::fill(std::begin(v), std::end(v), kOpsSentinel); }
};

} // namespace VectorOpsTestHelpers

using namespace VectorOpsTestHelpers;

TEST(VectorOpsMinMax, FindsExtremesInBlocksAndTail)
{
    // Extremes placed in the first block, in a later block and in the scalar tail.
    for (int len : {1, 16, 17, 40, 63}) {
        for (int at : {0, len / 2, len - 1}) {
            for (int offset : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "len " << len << " at " << at << " offset " << offset);
                Buffer b;
                float* src = b.v + offset;
                for (int i = 0; i < len; ++i)
                    src[i] = float(i % 5);
                src[at] = -9.0f;
                const int hiAt = len - 1 - at;
                if (hiAt != at)
                    src[hiAt] = 9.0f;
                float lo = 0, hi = 0;
                vec::minMax(src, len, &lo, &hi);
                EXPECT_EQ(lo, -9.0f);
                EXPECT_EQ(hi, hiAt != at ? 9.0f : (len == 1 ? -9.0f : 4.0f));
                float lo2 = 0, hi2 = 0;
                int loAt = -1, hiIndex = -1;
                vec::minMaxIndex(src, len, &lo2, &loAt, &hi2, &hiIndex);
                EXPECT_EQ(lo2, lo);
                EXPECT_EQ(hi2, hi);
                EXPECT_EQ(loAt, at);
                EXPECT_EQ(vec::max(src, len), hi);
            }
        }
    }
}

TEST(VectorOpsArithmetic, InPlaceEqualsOutOfPlaceAndStopsAtLength)
{
    for (int len : {0, 3, 16, 37}) {
        SCOPED_TRACE(len);
        Buffer src, out, inPlace;
        for (int i = 0; i < len; ++i)
            src.v[i] = inPlace.v[i] = float(i) - 10.0f;
        vec::subC(src.v, 2.0f, out.v, len);
        vec::mulC(out.v, 0.5f, len);
        vec::addC(out.v, 1.0f, len);
        vec::subC(inPlace.v, 2.0f, len);
        vec::mulC(inPlace.v, 0.5f, inPlace.v, len);
        vec::addC(inPlace.v, 1.0f, inPlace.v, len);
        for (int i = 0; i < len; ++i) {
            EXPECT_EQ(out.v[i], (float(i) - 12.0f) * 0.5f + 1.0f) << i;
            EXPECT_EQ(inPlace.v[i], out.v[i]) << i;
        }
        EXPECT_EQ(out.v[len], kOpsSentinel);
        EXPECT_EQ(inPlace.v[len], kOpsSentinel);
    }
}

TEST(VectorOpsReduction, NormL2AndEmptyInput)
{
    double d[37];
    double expected = 0.0;
    for (int i = 0; i < 37; ++i) {
        d[i] = i % 2 ? -i : i;
        expected += double(i) * i;
    }
    EXPECT_DOUBLE_EQ(vec::normL2(d, 37), std::sqrt(expected));
    const float f[2] = {3.0f, 4.0f};
    EXPECT_DOUBLE_EQ(vec::normL2(f, 2), 5.0);
    EXPECT_EQ(vec::normL2(f, 0), 0.0);

    float lo = 7, hi = 7;
    vec::minMax(static_cast<const float*>(nullptr), 5, &lo, &hi);
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 0.0f);
    vec::mulC(static_cast<float*>(nullptr), 2.0f, 5); // must not touch memory
}

TEST(VectorOpsTone, CosineWithPhase)
{
    double t[5];
    vec::tone(t, 4, 3.0, 0.25, 0.0);
    EXPECT_NEAR(t[0], 3.0, 1e-12);
    EXPECT_NEAR(t[1], 0.0, 1e-12);
    EXPECT_NEAR(t[2], -3.0, 1e-12);
    float f[3];
    vec::tone(f, 3, 1.0f, 0.125, float(std::acos(0.0)));
    EXPECT_NEAR(f[0], 0.0f, 1e-6f);
    EXPECT_NEAR(f[1], -std::sqrt(0.5f), 1e-6f);
}
