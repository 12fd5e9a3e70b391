#pragma once
// ColumnArithmetic: the integer helpers of the frequency views' frame and column arithmetic
// (FreqViewModelInput, the display modes, the spectrogram model and its column store; the spectrum
// side may use them too). Rounding is half away from zero; every result is saturated to the int
// range, so that no frame or column product wraps around for any hop, size or scroll position.
//
// Threads: pure functions.

#include <cmath>
#include <cstdint>
#include <limits>

namespace ColumnArithmetic {

/// x saturated to the int range (NaN gives 0).
inline int saturate(double x)
{
    if (std::isnan(x))
        return 0;
    if (x <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (x >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(x);
}

inline int saturate(std::int64_t x)
{
    if (x < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (x > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(x);
}

/// round(x), halves away from zero, saturated.
inline int roundToInt(double x)
{
    return saturate(std::round(x));
}

/// a * b without overflow (saturated).
inline int mul(int a, int b)
{
    return saturate(std::int64_t(a) * std::int64_t(b));
}

/// a + b without overflow (saturated).
inline int add(int a, int b)
{
    return saturate(std::int64_t(a) + std::int64_t(b));
}

/// floor(a / b) for b > 0 (0 for b <= 0).
inline int floorDiv(std::int64_t a, std::int64_t b)
{
    if (b <= 0)
        return 0;
    std::int64_t q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return saturate(q);
}

/// ceil(a / b) for b > 0 (0 for b <= 0).
inline int ceilDiv(std::int64_t a, std::int64_t b)
{
    if (b <= 0)
        return 0;
    std::int64_t q = a / b;
    if (a % b != 0 && a > 0)
        ++q;
    return saturate(q);
}

/// a / b truncated toward zero (0 for b == 0).
inline int div(std::int64_t a, std::int64_t b)
{
    return b == 0 ? 0 : saturate(a / b);
}

} // namespace ColumnArithmetic
