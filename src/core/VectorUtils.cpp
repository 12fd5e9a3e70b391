#include "core/VectorUtils.h"

#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VectorUtilsImpl {

// dst = (src - min) * span / range, the scaling left out when the range is not above 0; reports
// the source's minimum and maximum where asked.
template <typename T>
void spanFromMinimum(const T* src, T* dst, int length, T span, T* outMin, T* outMax)
{
    T lo = 0;
    T hi = 0;
    vec::minMax(src, length, &lo, &hi);
    vec::subC(src, lo, dst, length);
    const T range = hi - lo;
    if (range > 0)
        vec::mulC(dst, span / range, length);
    if (outMin)
        *outMin = lo;
    if (outMax)
        *outMax = hi;
}

template <typename T>
void unitRange(const T* src, T* dst, int length, T* outMin, T* outMax)
{
    spanFromMinimum(src, dst, length, T(1), outMin, outMax);
}

template <typename T>
void signedRange(const T* src, T* dst, int length)
{
    spanFromMinimum<T>(src, dst, length, T(2), nullptr, nullptr);
    vec::addC(dst, T(-1), length);
}

template <typename T>
void peak(T* values, int length, T level)
{
    T lo = 0;
    T hi = 0;
    vec::minMax(values, length, &lo, &hi);
    const T magnitude = std::max(std::abs(lo), std::abs(hi));
    // Silence has no peak to scale to: leave it silent instead of filling it with NaN.
    if (!(magnitude > 0))
        return;
    vec::mulC(values, level / magnitude, length);
}

template <typename T>
void subtractMaxAbove(T* values, int length, T limit)
{
    if (!values || length <= 0)
        return;
    const T top = std::max(vec::max(values, length), std::numeric_limits<T>::min());
    if (top > limit)
        vec::subC(values, top, length);
}

template <typename T>
void energy(T* values, int length)
{
    const double norm = vec::normL2(values, length);
    // Silence has no energy to scale to: leave it silent instead of filling it with NaN.
    if (!(norm > 0) || !std::isfinite(norm))
        return;
    vec::mulC(values, static_cast<T>(1.0 / norm), length);
}

} // namespace VectorUtilsImpl

void generateTone(float* out, int length, double sampleRate, float frequency, float amplitude, float phase)
{
    vec::tone(out, length, amplitude, frequency / sampleRate, phase);
}

void generateTone(double* out, int length, double sampleRate, double frequency, double amplitude,
                  double phase)
{
    vec::tone(out, length, amplitude, frequency / sampleRate, phase);
}

void normalizeUnitRange(float* values, int length)
{
    VectorUtilsImpl::unitRange<float>(values, values, length, nullptr, nullptr);
}

void normalizeUnitRange(double* values, int length)
{
    VectorUtilsImpl::unitRange<double>(values, values, length, nullptr, nullptr);
}

void normalizeUnitRange(float* values, int length, int* maxIndex, int* minIndex)
{
    float lo = 0;
    float hi = 0;
    vec::minMaxIndex(values, length, &lo, minIndex, &hi, maxIndex);
    vec::subC(values, lo, length);
    const float range = hi - lo;
    if (range > 0)
        vec::mulC(values, 1.0f / range, length);
}

void normalizeUnitRange(const float* src, float* dst, int length)
{
    VectorUtilsImpl::unitRange<float>(src, dst, length, nullptr, nullptr);
}

void normalizeUnitRange(const double* src, double* dst, int length)
{
    VectorUtilsImpl::unitRange<double>(src, dst, length, nullptr, nullptr);
}

void normalizeUnitRange(const float* src, float* dst, int length, float* min, float* range)
{
    float hi = 0;
    float lo = 0;
    VectorUtilsImpl::unitRange<float>(src, dst, length, &lo, &hi);
    if (min)
        *min = lo;
    if (range)
        *range = hi - lo;
}

void normalizeUnitRange(const double* src, double* dst, int length, double* min, double* max)
{
    VectorUtilsImpl::unitRange<double>(src, dst, length, min, max);
}

void normalizeSignedRange(const float* src, float* dst, int length)
{
    VectorUtilsImpl::signedRange<float>(src, dst, length);
}

void normalizeSignedRange(const double* src, double* dst, int length)
{
    VectorUtilsImpl::signedRange<double>(src, dst, length);
}

void normalizePeak(float* values, int length, float level) { VectorUtilsImpl::peak<float>(values, length, level); }
void normalizePeak(double* values, int length, double level) { VectorUtilsImpl::peak<double>(values, length, level); }

void subtractMaximumIfAbove(float* values, int length, float limit)
{
    VectorUtilsImpl::subtractMaxAbove<float>(values, length, limit);
}

void subtractMaximumIfAbove(double* values, int length, double limit)
{
    VectorUtilsImpl::subtractMaxAbove<double>(values, length, limit);
}

void normalizeEnergy(float* values, int length) { VectorUtilsImpl::energy<float>(values, length); }
void normalizeEnergy(double* values, int length) { VectorUtilsImpl::energy<double>(values, length); }
