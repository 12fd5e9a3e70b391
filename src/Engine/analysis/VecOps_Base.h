#pragma once
// VecOps_Base: the vector operations as plain scalar loops in the element type, from index 0
// upwards: the reference the vector layer (VecOps_Ipp) is checked against by the system check's
// vector-operation tester. Every operation exists for float and double (templates); n is the
// element count (complex operations: complex elements); n <= 0 does nothing.
//
// Threads: stateless; any thread.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <utility>

struct VecOps_Base
{
    template <typename T>
    static void abs(T* data, int n)
    {
        for (int i = 0; i < n; ++i)
            data[i] = std::copysign(data[i], T(1)); // clears the sign bit, as the library does
    }

    /// Constant in place.
    template <typename T>
    static void add(T* srcDst, int n, T value)
    {
        for (int i = 0; i < n; ++i)
            srcDst[i] += value;
    }
    /// Constant out of place: dst = src + value.
    template <typename T>
    static void add(const T* src, T value, T* dst, int n)
    {
        for (int i = 0; i < n; ++i)
            dst[i] = src[i] + value;
    }
    /// Vector in place: srcDst[i] = src[i] + srcDst[i].
    template <typename T>
    static void add(const T* src, T* srcDst, int n)
    {
        for (int i = 0; i < n; ++i)
            srcDst[i] = src[i] + srcDst[i];
    }
    template <typename T>
    static void addProduct(const T* src1, const T* src2, T* srcDst, int n)
    {
        for (int i = 0; i < n; ++i)
            srcDst[i] = src1[i] * src2[i] + srcDst[i];
    }

    /// Splits n interleaved complex values; with a null im only the real parts are written.
    template <typename T>
    static void complexToReal(const T* src, T* re, T* im, int n)
    {
        for (int i = 0; i < n; ++i) {
            re[i] = src[2 * i];
            if (im)
                im[i] = src[2 * i + 1];
        }
    }
    /// dst[2i] = re[i], dst[2i+1] = im[i] (0 when im is null).
    template <typename T>
    static void realToComplex(const T* re, const T* im, T* dst, int n)
    {
        for (int i = 0; i < n; ++i) {
            dst[2 * i] = re[i];
            dst[2 * i + 1] = im ? im[i] : T(0);
        }
    }

    /// x * 32767 in double, truncated towards zero.
    static void convertFloatToShort(const float* src, int16_t* dst, int n)
    {
        for (int i = 0; i < n; ++i)
            dst[i] = static_cast<int16_t>(double(src[i]) * 32767.0);
    }
    /// x * (1 / 32767) in double.
    static void convertShortToFloat(const int16_t* src, float* dst, int n)
    {
        for (int i = 0; i < n; ++i)
            dst[i] = static_cast<float>(src[i] * (1.0 / 32767.0));
    }

    /// Constant in place.
    template <typename T>
    static void divide(T* srcDst, int n, T value)
    {
        for (int i = 0; i < n; ++i)
            srcDst[i] /= value;
    }
    /// dst[i] = src2[i] / src1[i].
    template <typename T>
    static void divide(const T* src1, const T* src2, T* dst, int n)
    {
        for (int i = 0; i < n; ++i)
            dst[i] = src2[i] / src1[i];
    }

    template <typename T>
    static void dotProduct(const T* src1, const T* src2, int n, T* result)
    {
        T sum = 0;
        for (int i = 0; i < n; ++i)
            sum += src1[i] * src2[i];
        *result = sum;
    }

    /// In place: every element below level becomes level.
    template <typename T>
    static void floor(T* srcDst, int n, T level)
    {
        for (int i = 0; i < n; ++i)
            if (srcDst[i] < level)
                srcDst[i] = level;
    }

    /// dst[i] = magnitude * sin(i^2 (pi / 2) / n), in double: a sine whose frequency rises linearly.
    template <typename T>
    static void jaehne(T* dst, int n, T magnitude)
    {
        const double m = double(magnitude);
        for (int i = 0; i < n; ++i)
            dst[i] = static_cast<T>(m * std::sin(double(i) * double(i) * (std::numbers::pi / 2.0) / n));
    }

    template <typename T>
    static void ln(T* srcDst, int n)
    {
        for (int i = 0; i < n; ++i)
            srcDst[i] = std::log(srcDst[i]);
    }
    template <typename T>
    static void ln(const T* src, T* dst, int n)
    {
        for (int i = 0; i < n; ++i)
            dst[i] = std::log(src[i]);
    }

    template <typename T>
    static void magnitude(const T* src, T* dst, int n)
    {
        for (int j = 0; j < n; ++j)
            dst[j] = std::sqrt(src[2 * j + 1] * src[2 * j + 1] + src[2 * j] * src[2 * j]);
    }
    template <typename T>
    static void powerSpectrum(const T* src, T* dst, int n)
    {
        for (int j = 0; j < n; ++j)
            dst[j] = src[2 * j + 1] * src[2 * j + 1] + src[2 * j] * src[2 * j];
    }

    template <typename T>
    static void max(const T* src, int n, T* result)
    {
        T value = n > 0 ? src[0] : T(0);
        for (int i = 1; i < n; ++i)
            if (src[i] > value)
                value = src[i];
        *result = value;
    }
    template <typename T>
    static void min(const T* src, int n, T* result)
    {
        T value = n > 0 ? src[0] : T(0);
        for (int i = 1; i < n; ++i)
            if (src[i] < value)
                value = src[i];
        *result = value;
    }
    /// The larger of |min| and |max|.
    template <typename T>
    static T maxAbs(const T* src, int n)
    {
        T lo, hi;
        minMax(src, n, &lo, &hi);
        return std::max(std::fabs(lo), std::fabs(hi));
    }
    /// srcDst[i] becomes src[i] when that is greater.
    template <typename T>
    static void maxEvery(const T* src, T* srcDst, int n)
    {
        for (int i = 0; i < n; ++i)
            if (src[i] > srcDst[i])
                srcDst[i] = src[i];
    }
    template <typename T>
    static void maxIndex(const T* src, int n, T* value, int* index)
    {
        T best = n > 0 ? src[0] : T(0);
        int at = 0;
        for (int i = 1; i < n; ++i)
            if (src[i] > best) {
                best = src[i];
                at = i;
            }
        *value = best;
        *index = at;
    }
    template <typename T>
    static void minIndex(const T* src, int n, T* value, int* index)
    {
        T best = n > 0 ? src[0] : T(0);
        int at = 0;
        for (int i = 1; i < n; ++i)
            if (src[i] < best) {
                best = src[i];
                at = i;
            }
        *value = best;
        *index = at;
    }
    template <typename T>
    static void minMax(const T* src, int n, T* min, T* max)
    {
        T lo = n > 0 ? src[0] : T(0), hi = lo;
        for (int i = 1; i < n; ++i) {
            if (src[i] < lo)
                lo = src[i];
            if (src[i] > hi)
                hi = src[i];
        }
        *min = lo;
        *max = hi;
    }
    template <typename T>
    static void minMaxIndex(const T* src, int n, T* min, int* minIndex, T* max, int* maxIndex)
    {
        T lo = n > 0 ? src[0] : T(0), hi = lo;
        int loAt = 0, hiAt = 0;
        for (int i = 1; i < n; ++i) {
            if (src[i] < lo) {
                lo = src[i];
                loAt = i;
            }
            if (src[i] > hi) {
                hi = src[i];
                hiAt = i;
            }
        }
        *min = lo;
        *minIndex = loAt;
        *max = hi;
        *maxIndex = hiAt;
    }

    /// mean = sum / n; stdDev = sqrt(sum of squared deviations / (n - 1)). n = 0 gives a NaN mean.
    static void meanStdDev(const double* src, int n, double* mean, double* stdDev)
    {
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += src[i];
        const double m = sum / n;
        double squares = 0.0;
        for (int i = 0; i < n; ++i)
            squares += (src[i] - m) * (src[i] - m);
        *mean = m;
        *stdDev = std::sqrt(squares / (n - 1));
    }

    /// n elements from src to dst; the ranges may overlap.
    template <typename T>
    static void move(const T* src, T* dst, int n)
    {
        if (n > 0)
            std::memmove(dst, src, size_t(n) * sizeof(T));
    }

    /// Constant in place.
    template <typename T>
    static void multiply(T* srcDst, int n, T value)
    {
        for (int i = 0; i < n; ++i)
            srcDst[i] *= value;
    }
    /// Constant out of place.
    template <typename T>
    static void multiply(const T* src, T value, T* dst, int n)
    {
        for (int i = 0; i < n; ++i)
            dst[i] = src[i] * value;
    }
    /// Vector in place: srcDst[i] = src[i] * srcDst[i].
    template <typename T>
    static void multiply(const T* src, T* srcDst, int n)
    {
        for (int i = 0; i < n; ++i)
            srcDst[i] = src[i] * srcDst[i];
    }
    /// Two vectors into a third.
    template <typename T>
    static void multiply(const T* src1, const T* src2, T* dst, int n)
    {
        for (int i = 0; i < n; ++i)
            dst[i] = src1[i] * src2[i];
    }

    /// In place, swapping from both ends towards the middle.
    template <typename T>
    static void reverse(T* data, int n)
    {
        for (int i = 0, j = n - 1; i < j; ++i, --j)
            std::swap(data[i], data[j]);
    }
    template <typename T>
    static void reverse(const T* src, T* dst, int n)
    {
        for (int k = 0; k < n; ++k)
            dst[k] = src[n - 1 - k];
    }

    /// dst[i] = i * slope + offset, in the element type.
    template <typename T>
    static void slope(T* dst, int n, T offset, T slope)
    {
        for (int i = 0; i < n; ++i)
            dst[i] = T(i) * slope + offset;
    }

    template <typename T>
    static void square(T* srcDst, int n)
    {
        for (int i = 0; i < n; ++i)
            srcDst[i] = srcDst[i] * srcDst[i];
    }
    template <typename T>
    static void square(const T* src, T* dst, int n)
    {
        for (int i = 0; i < n; ++i)
            dst[i] = src[i] * src[i];
    }
    template <typename T>
    static void squareRoot(T* srcDst, int n)
    {
        for (int i = 0; i < n; ++i)
            srcDst[i] = std::sqrt(srcDst[i]);
    }
    template <typename T>
    static void squareRoot(const T* src, T* dst, int n)
    {
        for (int i = 0; i < n; ++i)
            dst[i] = std::sqrt(src[i]);
    }

    template <typename T>
    static void sum(const T* src, int n, T* result)
    {
        T total = 0;
        for (int i = 0; i < n; ++i)
            total += src[i];
        *result = total;
    }

#define VECOPS_BASE_FUNCTION(name, f)                                                                                  \
    template <typename T>                                                                                              \
    static void name(T* srcDst, int n)                                                                                 \
    {                                                                                                                  \
        for (int i = 0; i < n; ++i)                                                                                    \
            srcDst[i] = f(srcDst[i]);                                                                                  \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    static void name(const T* src, T* dst, int n)                                                                      \
    {                                                                                                                  \
        for (int i = 0; i < n; ++i)                                                                                    \
            dst[i] = f(src[i]);                                                                                        \
    }
    VECOPS_BASE_FUNCTION(sin, std::sin)
    VECOPS_BASE_FUNCTION(cos, std::cos)
    VECOPS_BASE_FUNCTION(cosh, std::cosh)
    VECOPS_BASE_FUNCTION(acos, std::acos)
    VECOPS_BASE_FUNCTION(acosh, std::acosh)
    VECOPS_BASE_FUNCTION(exp, std::exp)
#undef VECOPS_BASE_FUNCTION
};
