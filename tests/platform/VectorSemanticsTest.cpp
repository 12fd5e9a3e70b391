// The rounding, saturation, special-value and in-place rules the analysis code relies on.
#include "platform/vector/VectorComplex.h"
#include "platform/vector/VectorMath.h"
#include "platform/vector/VectorOps.h"
#include "platform/vector/VectorStatus.h"
#include "platform/vector/VectorWindows.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace VectorSemanticsTestHelpers {

constexpr float kSemanticsSentinel = 1234.5f;
constexpr float kSemanticsNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kSemanticsInf = std::numeric_limits<float>::infinity();

// Test values with sign changes, zeros and a non-trivial fraction, long enough for several blocks.
std::vector<float> sample(int len, float shift = 0.0f)
{
    std::vector<float> v(std::size_t(len) + 1, kSemanticsSentinel);
    for (int i = 0; i < len; ++i)
        v[std::size_t(i)] = float((i * 7) % 11) - 5.0f + 0.25f * float(i % 3) + shift;
    return v;
}

// An operation run out of place (src, dst) and in place (buf, buf) on the first len values.
struct InPlaceCase
{
    const char* name;
    std::function<void(const float* src, float* dst, int len)> op;
};

} // namespace VectorSemanticsTestHelpers

using namespace VectorSemanticsTestHelpers;

TEST(VectorSemanticsInPlace, SameArrayGivesTheOutOfPlaceResultAndStopsAtLength)
{
    const std::vector<float> other = sample(40, 0.5f);
    const InPlaceCase cases[] = {
        {"sqr", [](const float* s, float* d, int n) { vec::sqr(s, d, n); }},
        {"thresholdLT", [](const float* s, float* d, int n) { vec::thresholdLT(s, d, n, -1.5f); }},
        {"flip", [](const float* s, float* d, int n) { vec::flip(s, d, n); }},
        {"mul", [&other](const float* s, float* d, int n) { vec::mul(s, other.data(), d, n); }},
        {"sub", [&other](const float* s, float* d, int n) { vec::sub(other.data(), s, d, n); }},
        {"copy", [](const float* s, float* d, int n) { vec::copy(s, d, n); }},
        {"addC", [](const float* s, float* d, int n) { vec::addC(s, 2.0f, d, n); }},
        {"mulC", [](const float* s, float* d, int n) { vec::mulC(s, -3.0f, d, n); }},
        {"exp", [](const float* s, float* d, int n) { vec::exp(s, d, n); }},
        {"cos", [](const float* s, float* d, int n) { vec::cos(s, d, n); }},
    };
    for (const InPlaceCase& c : cases) {
        for (int len : {0, 1, 15, 16, 17, 33, 40}) {
            SCOPED_TRACE(std::string(c.name) + " len " + std::to_string(len));
            const std::vector<float> src = sample(len);
            std::vector<float> out(src.size(), kSemanticsSentinel);
            std::vector<float> buf = src;
            c.op(src.data(), out.data(), len);
            c.op(buf.data(), buf.data(), len);
            for (int i = 0; i < len; ++i)
                ASSERT_EQ(buf[std::size_t(i)], out[std::size_t(i)]) << i;
            EXPECT_EQ(out[std::size_t(len)], kSemanticsSentinel);
            EXPECT_EQ(buf[std::size_t(len)], kSemanticsSentinel);
        }
    }
}

TEST(VectorSemanticsInPlace, OneArrayFormsMatchTheirDefinitions)
{
    const int len = 37;
    const std::vector<float> src = sample(len);
    const std::vector<float> other = sample(len, 1.0f);
    struct Case
    {
        const char* name;
        std::function<void(float*)> run;
        std::function<float(int)> expected;
    };
    const Case cases[] = {
        {"add", [&](float* d) { vec::add(other.data(), d, len); }, [&](int i) { return src[i] + other[i]; }},
        {"mul", [&](float* d) { vec::mul(other.data(), d, len); }, [&](int i) { return src[i] * other[i]; }},
        {"subCRev", [&](float* d) { vec::subCRev(d, 1.0f, len); }, [&](int i) { return 1.0f - src[i]; }},
        {"abs", [&](float* d) { vec::abs(d, len); }, [&](int i) { return std::fabs(src[i]); }},
        {"thresholdLT", [&](float* d) { vec::thresholdLT(d, len, 0.0f); }, [&](int i) { return std::max(src[i], 0.0f); }},
        // The first operand is the one subtracted.
        {"sub", [&](float* d) { vec::sub(other.data(), src.data(), d, len); }, [&](int i) { return src[i] - other[i]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> buf = src;
        c.run(buf.data());
        for (int i = 0; i < len; ++i)
            ASSERT_EQ(buf[std::size_t(i)], c.expected(i)) << i;
        EXPECT_EQ(buf[std::size_t(len)], kSemanticsSentinel);
    }
}

TEST(VectorSemanticsConvert, DoubleToFloatSaturatesAndRoundsToNearest)
{
    struct Row
    {
        double in;
        float out;
    };
    const Row rows[] = {
        {1e300, FLT_MAX},
        {-1e300, -FLT_MAX},
        {double(kSemanticsInf), FLT_MAX},
        {-double(kSemanticsInf), -FLT_MAX},
        {double(FLT_MAX) * (1.0 + 1e-9), FLT_MAX},
        {0.1, 0.1f},
        {1.0 + 1e-12, 1.0f},
        {-2.5, -2.5f},
        {1e-50, 0.0f},
    };
    std::vector<double> in;
    for (const Row& r : rows)
        in.push_back(r.in);
    in.push_back(std::numeric_limits<double>::quiet_NaN());
    std::vector<float> out(in.size(), 0.0f);
    vec::convert(in.data(), out.data(), int(in.size()));
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(out[i], rows[i].out) << "row " << i << " in " << rows[i].in;
    EXPECT_TRUE(std::isnan(out.back()));
}

TEST(VectorSemanticsLn, SpecialValuesAndStatus)
{
    struct Row
    {
        std::vector<double> in;
        int status;
    };
    const Row rows[] = {
        {{1.0, std::numbers::e, 10.0}, vec::NoErr},
        {{1.0, 0.0, 2.0}, vec::LnZeroArg},
        {{1.0, -1.0, 2.0}, vec::LnNegArg},
        {{0.0, -1.0}, vec::LnNegArg}, // a negative value outranks a zero
    };
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        SCOPED_TRACE(r);
        std::vector<float> f(rows[r].in.begin(), rows[r].in.end());
        std::vector<double> d = rows[r].in;
        EXPECT_EQ(vec::ln(f.data(), int(f.size())), rows[r].status);
        EXPECT_EQ(vec::ln(d.data(), int(d.size())), rows[r].status);
        for (std::size_t i = 0; i < d.size(); ++i) {
            const double x = rows[r].in[i];
            if (x == 0.0) {
                EXPECT_EQ(d[i], -std::numeric_limits<double>::infinity());
                EXPECT_EQ(f[i], -kSemanticsInf);
            } else if (x < 0.0) {
                EXPECT_TRUE(std::isnan(d[i]));
                EXPECT_TRUE(std::isnan(f[i]));
            } else {
                // Every other value is still converted, in its own precision.
                EXPECT_EQ(d[i], std::log(x));
                EXPECT_EQ(f[i], std::log(float(x)));
            }
        }
    }
    float untouched = 5.0f;
    EXPECT_EQ(vec::ln(&untouched, 0), vec::SizeErr);
    EXPECT_EQ(untouched, 5.0f);
    EXPECT_EQ(vec::ln(static_cast<float*>(nullptr), 3), vec::NullPtrErr);
}

TEST(VectorSemanticsSpecialValues, ThresholdKeepsNaNAndAbsClearsTheSign)
{
    float v[] = {kSemanticsNaN, -kSemanticsInf, -0.0f, 3.0f, -7.0f};
    float t[5];
    vec::thresholdLT(v, t, 5, -1.0f);
    EXPECT_TRUE(std::isnan(t[0]));
    EXPECT_EQ(t[1], -1.0f);
    EXPECT_EQ(t[2], 0.0f);
    EXPECT_EQ(t[3], 3.0f);
    EXPECT_EQ(t[4], -1.0f);
    vec::abs(v, 5);
    EXPECT_TRUE(std::isnan(v[0]));
    EXPECT_EQ(v[1], kSemanticsInf);
    EXPECT_FALSE(std::signbit(v[2]));
    EXPECT_EQ(v[4], 7.0f);
}

TEST(VectorSemanticsReduction, MaxIndexSumAndDotProduct)
{
    const float values[] = {1.0f, 5.0f, -2.0f, 5.0f, 3.0f};
    float m = 0.0f;
    int at = -1;
    vec::maxIndex(values, 5, &m, &at);
    EXPECT_EQ(m, 5.0f);
    EXPECT_EQ(at, 1); // first occurrence
    vec::maxIndex(values, 0, &m, &at);
    EXPECT_EQ(m, 0.0f);
    EXPECT_EQ(at, 0);

    // Float sums accumulate in double: 1e8 + 20 ones - 1e8 is exactly 20, which a float
    // accumulator (spacing 8 at 1e8) would lose.
    std::vector<float> big(22, 1.0f);
    big.front() = 1e8f;
    big.back() = -1e8f;
    EXPECT_EQ(vec::sum(big.data(), int(big.size())), 20.0);
    const std::vector<float> ones(22, 1.0f);
    EXPECT_EQ(vec::dotProduct(big.data(), ones.data(), int(big.size())), 20.0);
    const double a[] = {1.5, -2.0, 4.0};
    const double b[] = {2.0, 0.5, 0.25};
    EXPECT_EQ(vec::dotProduct(a, b, 3), 3.0 - 1.0 + 1.0);
    EXPECT_EQ(vec::sum(a, 3), 3.5);
    EXPECT_EQ(vec::sum(a, 0), 0.0);
}

TEST(VectorSemanticsSlope, FormedInDoubleAndRoundedOnce)
{
    std::vector<float> f(5000);
    vec::vectorSlope(f.data(), int(f.size()), 0.5, 0.1);
    for (int i = 0; i < int(f.size()); ++i)
        ASSERT_EQ(f[std::size_t(i)], float(0.5 + double(i) * 0.1)) << i;
}

TEST(VectorSemanticsComplex, PowerMagnitudeAndRealToComplex)
{
    // (3e30, 4e30): the squares overflow a float, the magnitude does not.
    const float c[] = {3.0f, 4.0f, -1.0f, 0.0f, 3e30f, 4e30f};
    float power[3];
    float magnitude[3];
    vec::powerSpectrum(c, power, 3);
    vec::magnitude(c, magnitude, 3);
    EXPECT_EQ(power[0], 25.0f);
    EXPECT_EQ(power[1], 1.0f);
    EXPECT_EQ(power[2], kSemanticsInf);
    EXPECT_EQ(magnitude[0], 5.0f);
    EXPECT_EQ(magnitude[1], 1.0f);
    EXPECT_FLOAT_EQ(magnitude[2], 5e30f);

    // In place: the power spectrum over its own complex array, then back to (power, 0) pairs with
    // the real parts read from the same array.
    for (int len : {1, 16, 17, 40}) {
        SCOPED_TRACE(len);
        std::vector<double> buf(std::size_t(2 * len) + 1, double(kSemanticsSentinel));
        for (int k = 0; k < 2 * len; ++k)
            buf[std::size_t(k)] = double(k % 7) - 3.0;
        const std::vector<double> original = buf;
        vec::powerSpectrum(buf.data(), buf.data(), len);
        vec::realToComplex(buf.data(), nullptr, buf.data(), len);
        for (int k = 0; k < len; ++k) {
            const double re = original[std::size_t(2 * k)];
            const double im = original[std::size_t(2 * k + 1)];
            ASSERT_EQ(buf[std::size_t(2 * k)], re * re + im * im) << k;
            ASSERT_EQ(buf[std::size_t(2 * k + 1)], 0.0) << k;
        }
        EXPECT_EQ(buf.back(), double(kSemanticsSentinel));
    }
    const float re[] = {1.0f, 2.0f};
    const float im[] = {-1.0f, -2.0f};
    float pairs[5] = {0, 0, 0, 0, kSemanticsSentinel};
    vec::realToComplex(re, im, pairs, 2);
    EXPECT_EQ(std::vector<float>(pairs, pairs + 5), (std::vector<float>{1.0f, -1.0f, 2.0f, -2.0f, kSemanticsSentinel}));
}

TEST(VectorSemanticsWindows, ShortLengthsAreRefusedAndKnownValuesHold)
{
    struct Row
    {
        const char* name;
        int (*win)(float*, int);
        int len;
        int status;
        std::vector<float> expected; // empty: not checked value by value
    };
    const Row rows[] = {
        {"hann 3", vec::winHann, 3, vec::NoErr, {0.0f, 1.0f, 0.0f}},
        {"hann 2", vec::winHann, 2, vec::SizeErr, {1.0f, 1.0f}},
        {"bartlett 5", vec::winBartlett, 5, vec::NoErr, {0.0f, 0.5f, 1.0f, 0.5f, 0.0f}},
        {"bartlett 4", vec::winBartlett, 4, vec::NoErr, {0.0f, 2.0f / 3.0f, 2.0f / 3.0f, 0.0f}},
        {"hamming 3", vec::winHamming, 3, vec::NoErr, {0.08f, 1.0f, 0.08f}},
        {"hamming 1", vec::winHamming, 1, vec::SizeErr, {1.0f}},
        {"blackmanOpt 3", vec::winBlackmanOpt, 3, vec::SizeErr, {1.0f, 1.0f, 1.0f}},
        {"blackmanOpt 5", vec::winBlackmanOpt, 5, vec::NoErr, {}},
        {"hann 1024", vec::winHann, 1024, vec::NoErr, {}},
        {"blackmanOpt 1025", vec::winBlackmanOpt, 1025, vec::NoErr, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<float> w(std::size_t(r.len), 1.0f);
        EXPECT_EQ(r.win(w.data(), r.len), r.status);
        for (std::size_t i = 0; i < r.expected.size(); ++i)
            EXPECT_FLOAT_EQ(w[i], r.expected[i]) << i;
        for (int k = 0; k < r.len; ++k)
            ASSERT_EQ(w[std::size_t(k)], w[std::size_t(r.len - 1 - k)]) << "not symmetric at " << k;
        if (r.status == vec::NoErr && r.len % 2 == 1) {
            EXPECT_FLOAT_EQ(w[std::size_t(r.len / 2)], 1.0f);
        }
    }
    // The optimal Blackman window at length 5: alpha = -0.5 / (1 + cos(2 pi / 4)) = -0.5, so
    // w = 0.25 - 0.5 cos x + 0.25 cos 2x with x = 0, pi/2, pi: 0, 0, 1 (then mirrored).
    std::vector<double> b(5, 1.0);
    ASSERT_EQ(vec::winBlackmanOpt(b.data(), 5), vec::NoErr);
    EXPECT_NEAR(b[0], 0.0, 1e-15);
    EXPECT_NEAR(b[1], 0.0, 1e-15);
    EXPECT_NEAR(b[2], 1.0, 1e-15);
    EXPECT_EQ(vec::winHann(static_cast<float*>(nullptr), 8), vec::NullPtrErr);
}
