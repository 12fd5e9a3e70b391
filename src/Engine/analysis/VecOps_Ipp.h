#pragma once
// VecOps_Ipp: the vector operations of VecOps_Base (same names and arguments) carried out by the
// program's vector layer (platform/vector, vec::), as the analysis code runs them. Where the layer
// has no routine of its own and the layer's way gives other results (constant division, Jaehne
// signal, 16-bit conversions, mean and deviation) the operation is written here in that way: one
// pass, reductions accumulated in double, division by a constant as multiplication by its
// reciprocal, conversions rounded to nearest and saturated. The operations the layer neither has
// nor computes differently (add-product, element-wise maximum, complex split, square root,
// in-place and double reversal) are the plain loops of VecOps_Base, inherited. An operation
// declared here hides every overload of its name in the base, so each name is either wholly
// here or wholly inherited (reverse adds its float overload to the base's).
// The system check's vector-operation tester compares both back-ends.
//
// Threads: stateless; any thread.

#include "Engine/analysis/VecOps_Base.h"
#include "platform/vector/VectorComplex.h"
#include "platform/vector/VectorMath.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

struct VecOps_Ipp : VecOps_Base
{
    template <typename T>
    static void abs(T* data, int n)
    {
        vec::abs(data, n);
    }

    template <typename T>
    static void add(T* srcDst, int n, T value)
    {
        vec::addC(srcDst, value, n);
    }
    template <typename T>
    static void add(const T* src, T value, T* dst, int n)
    {
        vec::addC(src, value, dst, n);
    }
    template <typename T>
    static void add(const T* src, T* srcDst, int n)
    {
        vec::add(src, srcDst, n);
    }

    template <typename T>
    static void realToComplex(const T* re, const T* im, T* dst, int n)
    {
        vec::realToComplex(re, im, dst, n);
    }

    /// x * 32768 to the nearest integer, saturated to the 16-bit range.
    static void convertFloatToShort(const float* src, int16_t* dst, int n)
    {
        for (int i = 0; i < n; ++i)
            dst[i] = static_cast<int16_t>(std::clamp(std::nearbyint(double(src[i]) * 32768.0), -32768.0, 32767.0));
    }
    /// x * 2^-15.
    static void convertShortToFloat(const int16_t* src, float* dst, int n)
    {
        for (int i = 0; i < n; ++i)
            dst[i] = float(src[i]) * (1.0f / 32768.0f);
    }

    template <typename T>
    static void divide(T* srcDst, int n, T value)
    {
        vec::mulC(srcDst, T(1) / value, n);
    }
    /// dst[i] = src2[i] / src1[i].
    template <typename T>
    static void divide(const T* src1, const T* src2, T* dst, int n)
    {
        vec::div(src2, src1, dst, n);
    }

    template <typename T>
    static void dotProduct(const T* src1, const T* src2, int n, T* result)
    {
        *result = static_cast<T>(vec::dotProduct(src1, src2, n));
    }

    template <typename T>
    static void floor(T* srcDst, int n, T level)
    {
        vec::thresholdLT(srcDst, n, level);
    }

    /// The phases i^2 (pi / 2) / n in the element type, then the layer's sine, scaled.
    template <typename T>
    static void jaehne(T* dst, int n, T magnitude)
    {
        if (n <= 0)
            return;
        const T step = T(std::numbers::pi / 2.0) / T(n);
        for (int i = 0; i < n; ++i)
            dst[i] = T(i) * T(i) * step;
        vec::sin(dst, dst, n);
        vec::mulC(dst, magnitude, n);
    }

    template <typename T>
    static void ln(T* srcDst, int n)
    {
        vec::ln(srcDst, n);
    }
    template <typename T>
    static void ln(const T* src, T* dst, int n)
    {
        vec::copy(src, dst, n);
        vec::ln(dst, n);
    }

    template <typename T>
    static void magnitude(const T* src, T* dst, int n)
    {
        vec::magnitude(src, dst, n);
    }
    template <typename T>
    static void powerSpectrum(const T* src, T* dst, int n)
    {
        vec::powerSpectrum(src, dst, n);
    }

    template <typename T>
    static void max(const T* src, int n, T* result)
    {
        *result = vec::max(src, n);
    }
    template <typename T>
    static void min(const T* src, int n, T* result)
    {
        T hi;
        vec::minMax(src, n, result, &hi);
    }
    template <typename T>
    static T maxAbs(const T* src, int n)
    {
        T lo, hi;
        vec::minMax(src, n, &lo, &hi);
        return std::max(std::fabs(lo), std::fabs(hi));
    }
    template <typename T>
    static void maxIndex(const T* src, int n, T* value, int* index)
    {
        vec::maxIndex(src, n, value, index);
    }
    template <typename T>
    static void minIndex(const T* src, int n, T* value, int* index)
    {
        T hi;
        int hiAt;
        vec::minMaxIndex(src, n, value, index, &hi, &hiAt);
    }
    template <typename T>
    static void minMax(const T* src, int n, T* min, T* max)
    {
        vec::minMax(src, n, min, max);
    }
    template <typename T>
    static void minMaxIndex(const T* src, int n, T* min, int* minIndex, T* max, int* maxIndex)
    {
        vec::minMaxIndex(src, n, min, minIndex, max, maxIndex);
    }

    static void meanStdDev(const double* src, int n, double* mean, double* stdDev)
    {
        const double m = vec::sum(src, n) / n;
        double squares = 0.0;
        for (int i = 0; i < n; ++i)
            squares += (src[i] - m) * (src[i] - m);
        *mean = m;
        *stdDev = std::sqrt(squares / (n - 1));
    }

    template <typename T>
    static void move(const T* src, T* dst, int n)
    {
        vec::copy(src, dst, n);
    }

    template <typename T>
    static void multiply(T* srcDst, int n, T value)
    {
        vec::mulC(srcDst, value, n);
    }
    template <typename T>
    static void multiply(const T* src, T value, T* dst, int n)
    {
        vec::mulC(src, value, dst, n);
    }
    template <typename T>
    static void multiply(const T* src, T* srcDst, int n)
    {
        vec::mul(src, srcDst, n);
    }
    template <typename T>
    static void multiply(const T* src1, const T* src2, T* dst, int n)
    {
        vec::mul(src1, src2, dst, n);
    }

    /// Out of place for float: the layer's flip; in place and for double the base's loops.
    using VecOps_Base::reverse;
    static void reverse(const float* src, float* dst, int n) { vec::flip(src, dst, n); }

    template <typename T>
    static void slope(T* dst, int n, T offset, T slope)
    {
        vec::vectorSlope(dst, n, double(offset), double(slope));
    }

    template <typename T>
    static void square(T* srcDst, int n)
    {
        vec::sqr(srcDst, srcDst, n);
    }
    template <typename T>
    static void square(const T* src, T* dst, int n)
    {
        vec::sqr(src, dst, n);
    }

    template <typename T>
    static void sum(const T* src, int n, T* result)
    {
        *result = static_cast<T>(vec::sum(src, n));
    }

#define VECOPS_IPP_FUNCTION(name)                                                                                      \
    template <typename T>                                                                                              \
    static void name(T* srcDst, int n)                                                                                 \
    {                                                                                                                  \
        vec::name(srcDst, srcDst, n);                                                                                  \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    static void name(const T* src, T* dst, int n)                                                                      \
    {                                                                                                                  \
        vec::name(src, dst, n);                                                                                        \
    }
    VECOPS_IPP_FUNCTION(sin)
    VECOPS_IPP_FUNCTION(cos)
    VECOPS_IPP_FUNCTION(cosh)
    VECOPS_IPP_FUNCTION(acos)
    VECOPS_IPP_FUNCTION(acosh)
    VECOPS_IPP_FUNCTION(exp)
#undef VECOPS_IPP_FUNCTION
};
