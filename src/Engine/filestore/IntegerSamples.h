#pragma once
// IntegerSamples: float samples (full scale -1..1) as the integers of a 16- or 24-bit file or of
// an encoder's 16-bit input. A sample becomes x times the integer full scale (32768 for 16 bits,
// 8388608 for 24), to the nearest integer, clamped to the sample range rather than wrapped; a
// sample that is not finite is silence.
//
// This is the exact inverse of how the store reads integer files (a 16-bit step is 1/32768), so
// 16- and 24-bit audio passes through unchanged; the scale is fixed, so the level never changes
// with the loudness of the audio.
//
// Threads: pure functions.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace IntegerSamples {

constexpr double fullScale16 = 32768.0;

/// One sample as an integer of type T at `unit` steps per full scale.
template <typename T>
T fromFloat(float x, double unit)
{
    if (!std::isfinite(x))
        return T(0);
    return static_cast<T>(std::clamp(std::nearbyint(static_cast<double>(x) * unit), -unit, unit - 1.0));
}

/// `count` samples as 16-bit integers.
inline void toShorts(const float* in, int16_t* out, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        out[i] = fromFloat<int16_t>(in[i], fullScale16);
}

} // namespace IntegerSamples
