#include "platform/vector/VectorLevels.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace VectorLevelsImpl {

inline std::int32_t select(std::int32_t mask, std::int32_t ifSet, std::int32_t ifClear)
{
    return (ifSet & mask) | (ifClear & ~mask);
}

// ln(v) * scale + offset for v >= FLT_MIN or v not finite, without branches or divisions so that
// the block loop vectorises. v = 2^e * m with m in [sqrt(1/2), sqrt(2)); ln(m) = ln(1 + t) with
// t = m - 1 by a minimax polynomial (relative error below 1e-7 on that interval); ln 2 is split so
// that e * ln2Hi is exact.
__attribute__((always_inline)) inline float lnScaledOne(float x, float floor, float scale, float offset)
{
    constexpr std::int32_t kSqrtHalfBits = 0x3f3504f3; // 0.70710677f
    constexpr float ln2Hi = 0.693359375f;
    constexpr float ln2Lo = -2.12194440e-4f;
    const float v = x < floor ? floor : x;
    const std::int32_t bits = std::bit_cast<std::int32_t>(v);
    const std::int32_t shifted = bits - kSqrtHalfBits;
    const float e = float(shifted >> 23);
    const float t = std::bit_cast<float>((shifted & 0x007fffff) + kSqrtHalfBits) - 1.0f;
    const float z = t * t;
    float p = 7.0376836292e-2f;
    p = p * t - 1.1514610310e-1f;
    p = p * t + 1.1676998740e-1f;
    p = p * t - 1.2420140846e-1f;
    p = p * t + 1.4249322787e-1f;
    p = p * t - 1.6668057665e-1f;
    p = p * t + 2.0000714765e-1f;
    p = p * t - 2.4999993993e-1f;
    p = p * t + 3.3333331174e-1f;
    const float lnM = t + (t * z * p - 0.5f * z);
    const float ln = (lnM + e * ln2Lo) + e * ln2Hi;
    const float normal = ln * scale + offset;
    const float special = v * scale + offset; // +infinity and NaN pass through the scaling
    const std::int32_t notFinite = -std::int32_t((bits & 0x7fffffff) >= 0x7f800000);
    return std::bit_cast<float>(select(notFinite, std::bit_cast<std::int32_t>(special), std::bit_cast<std::int32_t>(normal)));
}

// Plain loops the compiler vectorises: one over a single array (in place), one over two arrays
// that do not overlap.
__attribute__((always_inline)) inline void loop(const float* src, float* dst, int len, float floor, float scale,
                                                float offset)
{
    if (src == dst) {
        for (int i = 0; i < len; ++i)
            dst[i] = lnScaledOne(dst[i], floor, scale, offset);
        return;
    }
    const float* __restrict from = src;
    float* __restrict to = dst;
    for (int i = 0; i < len; ++i)
        to[i] = lnScaledOne(from[i], floor, scale, offset);
}

__attribute__((target("avx2,fma"))) void loopAvx2(const float* src, float* dst, int len, float floor, float scale,
                                                  float offset)
{
    loop(src, dst, len, floor, scale, offset);
}

void loopPlain(const float* src, float* dst, int len, float floor, float scale, float offset)
{
    loop(src, dst, len, floor, scale, offset);
}

void loopLibrary(const float* src, float* dst, int len, float floor, float scale, float offset)
{
    for (int i = 0; i < len; ++i) {
        const float v = src[i] < floor ? floor : src[i];
        dst[i] = std::log(v) * scale + offset;
    }
}

} // namespace VectorLevelsImpl

namespace vec {

void lnScaled(const float* src, float* dst, int len, float floor, float scale, float offset)
{
    if (!src || !dst || len <= 0)
        return;
    // NaN floors and floors that let zeros or subnormals through take the exact path.
    if (!(floor >= FLT_MIN)) {
        VectorLevelsImpl::loopLibrary(src, dst, len, floor, scale, offset);
        return;
    }
    using Loop = void (*)(const float*, float*, int, float, float, float);
    static const Loop fast = [] {
        __builtin_cpu_init();
        return (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) ? Loop(VectorLevelsImpl::loopAvx2)
                                                                                  : Loop(VectorLevelsImpl::loopPlain);
    }();
    fast(src, dst, len, floor, scale, offset);
}

} // namespace vec
