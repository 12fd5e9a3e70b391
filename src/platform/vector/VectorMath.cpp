#include "platform/vector/VectorMath.h"
#include "platform/vector/VectorStatus.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace VectorMathImpl {

template <typename T, typename F>
inline void apply(const T* src, T* dst, int len, F f)
{
    if (!src || !dst || len <= 0)
        return;
    for (int i = 0; i < len; ++i)
        dst[i] = f(src[i]);
}

// (ifSet & mask) | (ifClear & ~mask) for a mask of all ones or all zeros. Selecting on bits rather
// than with branches keeps the ln loop free of control flow: with trapping maths the compiler will
// not if-convert a select whose arms hold floating-point work, and would not vectorise the loop.
inline std::int32_t blend(std::int32_t mask, std::int32_t ifSet, std::int32_t ifClear)
{
    return (ifSet & mask) | (ifClear & ~mask);
}

// What the float ln loop met, as masks or-ed over the elements.
struct LnFlags
{
    std::int32_t zero = 0;
    std::int32_t negative = 0;
};

// ln of one float without branches, so that a loop of it vectorises. x = 2^e * m with m in
// [sqrt(1/2), sqrt(2)); ln(m) = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.1716, summed in double
// to about 1e-14 relative, so the float result is the correctly rounded logarithm but for rare
// near-ties (within one ulp of std::log always). Subnormals go through their bits read as an integer
// (their value in units of 2^-149). Zeros, negatives, NaN and +infinity get std::log's results.
inline float lnFloat(float x, LnFlags& flags)
{
    constexpr std::int32_t kSqrtHalfBits = 0x3f3504f3; // 0.70710677f
    constexpr std::int32_t kInfBits = 0x7f800000;
    const std::int32_t xBits = std::bit_cast<std::int32_t>(x);
    const std::int32_t magnitude = xBits & 0x7fffffff;
    const std::int32_t zero = -std::int32_t(magnitude == 0);
    const std::int32_t nan = -std::int32_t(magnitude > kInfBits);
    const std::int32_t negative = -std::int32_t(xBits < 0) & ~zero & ~nan;
    const std::int32_t finitePositive = -std::int32_t((xBits > 0) & (xBits < kInfBits));
    flags.zero |= zero;
    flags.negative |= negative;

    const std::int32_t subnormal = -std::int32_t(xBits < 0x00800000);
    const std::int32_t normalBits = blend(subnormal, std::bit_cast<std::int32_t>(float(xBits)), xBits);
    const std::int32_t bits = normalBits - kSqrtHalfBits;
    const std::int32_t exponent = (bits >> 23) - (subnormal & 149);
    const double m = double(std::bit_cast<float>((bits & 0x007fffff) + kSqrtHalfBits));
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    const double series = 1.0 + z * (1.0 / 3 + z * (1.0 / 5 + z * (1.0 / 7 + z * (1.0 / 9 + z * (1.0 / 11
        + z * (1.0 / 13 + z * (1.0 / 15)))))));
    const float result = float(double(exponent) * 0.69314718055994530942 + 2.0 * s * series);

    const std::int32_t special = blend(zero, std::int32_t(0xff800000),       // -infinity
                                       blend(negative, std::int32_t(0xffc00000), // NaN
                                             xBits | (nan & 0x00400000)));   // +infinity, quiet NaN
    return std::bit_cast<float>(blend(finitePositive, std::bit_cast<std::int32_t>(result), special));
}

template <typename T>
inline int lnT(T* srcDst, int len)
{
    if (!srcDst)
        return vec::NullPtrErr;
    if (len <= 0)
        return vec::SizeErr;
    bool zero = false;
    bool negative = false;
    for (int i = 0; i < len; ++i) {
        const T v = srcDst[i];
        zero |= v == T(0);
        negative |= v < T(0);
        srcDst[i] = std::log(v); // log(+-0) = -inf, log(negative) = NaN
    }
    return negative ? vec::LnNegArg : (zero ? vec::LnZeroArg : vec::NoErr);
}

// Two versions, chosen once by the processor: on AVX2/FMA processors the branch-free loop (four
// doubles a vector, about twice as fast as std::log there); elsewhere SSE2's two double lanes make
// it slower than the C library's logf, so those keep std::log. Chosen through a pointer rather than
// an ifunc so that sanitizer builds (whose runtime starts after ifunc resolvers run) work too.
__attribute__((target("avx2,fma"))) int lnFloatsAvx2(float* srcDst, int len)
{
    if (!srcDst)
        return vec::NullPtrErr;
    if (len <= 0)
        return vec::SizeErr;
    LnFlags flags;
    for (int i = 0; i < len; ++i)
        srcDst[i] = lnFloat(srcDst[i], flags);
    return flags.negative ? vec::LnNegArg : (flags.zero ? vec::LnZeroArg : vec::NoErr);
}

int lnFloatsPlain(float* srcDst, int len) { return lnT(srcDst, len); }

int lnFloats(float* srcDst, int len)
{
    using Loop = int (*)(float*, int);
    static const Loop loop = [] {
        __builtin_cpu_init();
        return (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) ? Loop(lnFloatsAvx2)
                                                                                  : Loop(lnFloatsPlain);
    }();
    return loop(srcDst, len);
}


// sin of one double without branches, so that a loop of it vectorises. x = q pi + r with q the
// nearest integer to x / pi (rounded by adding 1.5 * 2^52) and r in [-pi/2, pi/2]: r is taken off
// with pi in three parts through fused multiply-adds, the first exactly, so r keeps full precision
// however many periods x lies out (the tone generator's phases reach 1e7 radians in a minute's
// block). sin(r) is its Taylor series to r^21 (the next term stays below 2e-18 at pi/2), summed by
// Horner; sin(x) = (-1)^q sin(r). Within about one ulp of std::sin. Arguments beyond kSinLimit,
// infinities and NaN are passed through unchanged and flagged, for std::sin afterwards.
// (Arguments below 1e-9 are their own sine.)
constexpr double kSinLimit = 1e15;

inline double sinDouble(double x, std::int64_t& outside)
{
    constexpr double kInvPi = 0.31830988618379067154;
    constexpr double kPiA = 3.141592653589793116;     // pi rounded to double
    constexpr double kPiB = 1.2246467991473532072e-16; // pi - kPiA, rounded
    constexpr double kPiC = -2.9947698097183396659e-33; // what kPiB leaves, rounded
    constexpr double kRound = 6755399441055744.0;       // 1.5 * 2^52
    outside |= -std::int64_t(!(std::fabs(x) < kSinLimit));
    const double shifted = x * kInvPi + kRound;
    const double q = shifted - kRound;
    const std::int64_t odd = std::bit_cast<std::int64_t>(shifted) << 63;
    double r = std::fma(-q, kPiA, x);
    r = std::fma(-q, kPiB, r);
    r = std::fma(-q, kPiC, r);
    const double s = r * r;
    double u = -1.9572941063391261231e-20;               // -1/21!
    u = u * s + 8.2206352466243297170e-18;                // 1/19!
    u = u * s - 2.8114572543455207632e-15;                // -1/17!
    u = u * s + 7.6471637318198164759e-13;                // 1/15!
    u = u * s - 1.6059043836821614599e-10;                // -1/13!
    u = u * s + 2.5052108385441718775e-08;                // 1/11!
    u = u * s - 2.7557319223985890653e-06;                // -1/9!
    u = u * s + 1.9841269841269841270e-04;                // 1/7!
    u = u * s - 8.3333333333333333333e-03;                // -1/5!
    u = u * s + 1.6666666666666666667e-01;                // 1/3!
    const double sinR = std::fma(-r * s, u, r);
    const std::int64_t result = std::bit_cast<std::int64_t>(sinR) ^ odd;
    // Below 1e-9 sin(x) rounds to x itself, which also keeps the sign of -0.
    const std::int64_t keep = -std::int64_t(!(std::fabs(x) < kSinLimit) | (std::fabs(x) < 1e-9));
    return std::bit_cast<double>((std::bit_cast<std::int64_t>(x) & keep) | (result & ~keep));
}

// The same choice by processor as for ln: the branch-free loop where AVX2 and FMA give four lanes
// and a fused multiply-add (the exact first step of the reduction needs the fused form), std::sin
// elsewhere.
__attribute__((target("avx2,fma"))) void sinDoublesAvx2(const double* src, double* dst, int len)
{
    std::int64_t outside = 0;
    for (int i = 0; i < len; ++i)
        dst[i] = sinDouble(src[i], outside);
    if (outside != 0) {
        // The flagged arguments stand where their results go (a sine is never that large).
        for (int i = 0; i < len; ++i)
            if (!(std::fabs(dst[i]) < kSinLimit))
                dst[i] = std::sin(dst[i]);
    }
}

void sinDoublesPlain(const double* src, double* dst, int len) { apply(src, dst, len, [](double v) { return std::sin(v); }); }

void sinDoubles(const double* src, double* dst, int len)
{
    if (!src || !dst || len <= 0)
        return;
    using Loop = void (*)(const double*, double*, int);
    static const Loop loop = [] {
        __builtin_cpu_init();
        return (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) ? Loop(sinDoublesAvx2)
                                                                                  : Loop(sinDoublesPlain);
    }();
    loop(src, dst, len);
}

} // namespace VectorMathImpl

namespace vec {

using VectorMathImpl::apply;

void cos(const float* src, float* dst, int len) { apply(src, dst, len, [](float v) { return std::cos(v); }); }
void cos(const double* src, double* dst, int len) { apply(src, dst, len, [](double v) { return std::cos(v); }); }
void sin(const float* src, float* dst, int len) { apply(src, dst, len, [](float v) { return std::sin(v); }); }
void sin(const double* src, double* dst, int len) { VectorMathImpl::sinDoubles(src, dst, len); }
void acos(const float* src, float* dst, int len) { apply(src, dst, len, [](float v) { return std::acos(v); }); }
void acos(const double* src, double* dst, int len) { apply(src, dst, len, [](double v) { return std::acos(v); }); }
void cosh(const float* src, float* dst, int len) { apply(src, dst, len, [](float v) { return std::cosh(v); }); }
void cosh(const double* src, double* dst, int len) { apply(src, dst, len, [](double v) { return std::cosh(v); }); }
void acosh(const float* src, float* dst, int len) { apply(src, dst, len, [](float v) { return std::acosh(v); }); }
void acosh(const double* src, double* dst, int len) { apply(src, dst, len, [](double v) { return std::acosh(v); }); }
void exp(const float* src, float* dst, int len) { apply(src, dst, len, [](float v) { return std::exp(v); }); }
void exp(const double* src, double* dst, int len) { apply(src, dst, len, [](double v) { return std::exp(v); }); }

int ln(float* srcDst, int len) { return VectorMathImpl::lnFloats(srcDst, len); }
int ln(double* srcDst, int len) { return VectorMathImpl::lnT(srcDst, len); } // std::log per value

} // namespace vec
