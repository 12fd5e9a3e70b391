#pragma once
// Rounding of colour-map arithmetic to integers and colour bytes.
//
// "rounded" is trunc(x + 0.5); "rounded away" is trunc(x + 0.5) for x >= 0 and trunc(x - 0.5)
// below, so halves move away from zero. A channel keeps only the low 8 bits of its rounded value,
// so colours outside 0..1 wrap instead of clamping (stored colour maps rely on that). Values that
// are not finite give 0 instead of the undefined float-to-int conversion.
// Threads: pure functions.

#include <cmath>
#include <cstdint>
#include <limits>

namespace ColorGradientRounding {

/// trunc(x + 0.5).
inline double rounded(double x)
{
    return std::trunc(x + 0.5);
}

/// trunc(x + 0.5) for x >= 0, trunc(x - 0.5) otherwise.
inline double roundedAway(double x)
{
    return x >= 0.0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
}

/// The same in float arithmetic (the alpha ramp is specified in float).
inline float roundedAway(float x)
{
    return x >= 0.0f ? std::trunc(x + 0.5f) : std::trunc(x - 0.5f);
}

/// The low 8 bits of an integral value; 0 for NaN and infinities.
inline std::uint32_t lowByte(double integral)
{
    if (!std::isfinite(integral))
        return 0;
    double m = std::fmod(integral, 256.0); // exact; keeps the sign of the value
    if (m < 0.0)
        m += 256.0;
    return static_cast<std::uint32_t>(m) & 0xFFu;
}

/// An integral value as int, clamped to the int range; 0 for NaN.
inline int toInt(double integral)
{
    if (std::isnan(integral))
        return 0;
    if (integral >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (integral <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(integral);
}

/// Packs red, green, blue (bytes) and alpha into red | green << 8 | blue << 16 | alpha << 24.
inline std::uint32_t pack(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha = 0)
{
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16) | ((alpha & 0xFFu) << 24);
}

inline std::uint32_t redOf(std::uint32_t packed) { return packed & 0xFFu; }
inline std::uint32_t greenOf(std::uint32_t packed) { return (packed >> 8) & 0xFFu; }
inline std::uint32_t blueOf(std::uint32_t packed) { return (packed >> 16) & 0xFFu; }
inline std::uint32_t alphaOf(std::uint32_t packed) { return (packed >> 24) & 0xFFu; }

} // namespace ColorGradientRounding
