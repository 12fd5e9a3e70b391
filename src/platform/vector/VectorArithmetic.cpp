// The element-wise arithmetic, copies and reductions of VectorOps.h (the functions that
// VectorOps.cpp does not hold).
#include "platform/vector/VectorLoops.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace VectorArithmeticImpl {

template <typename T>
inline void fillT(T value, T* dst, int len)
{
    if (!dst || len <= 0)
        return;
    for (int i = 0; i < len; ++i)
        dst[i] = value;
}

template <typename T>
inline void flipT(const T* src, T* dst, int len)
{
    if (!src || !dst || len <= 0)
        return;
    if (src == dst) {
        std::reverse(dst, dst + len);
        return;
    }
    for (int i = 0; i < len; ++i)
        dst[i] = src[len - 1 - i];
}

template <typename T>
inline void slopeT(T* dst, int len, double offset, double slope)
{
    if (!dst || len <= 0)
        return;
    for (int i = 0; i < len; ++i)
        dst[i] = static_cast<T>(offset + double(i) * slope);
}

template <typename T>
inline void maxIndexT(const T* src, int len, T* outMax, int* outIndex)
{
    T best = 0;
    int at = 0;
    if (src && len > 0) {
        best = src[0];
        for (int i = 1; i < len; ++i) {
            if (src[i] > best) {
                best = src[i];
                at = i;
            }
        }
    }
    if (outMax)
        *outMax = best;
    if (outIndex)
        *outIndex = at;
}

template <typename T>
inline double sumT(const T* src, int len)
{
    if (!src)
        return 0.0;
    return vec::loops::sum(len, [src](int i) { return double(src[i]); });
}

template <typename T>
inline double dotT(const T* a, const T* b, int len)
{
    if (!a || !b)
        return 0.0;
    return vec::loops::sum(len, [a, b](int i) { return double(a[i]) * double(b[i]); });
}

} // namespace VectorArithmeticImpl

namespace vec {

using namespace VectorArithmeticImpl;

void zero(float* dst, int len) { fillT(0.0f, dst, len); }
void zero(double* dst, int len) { fillT(0.0, dst, len); }
void set(float value, float* dst, int len) { fillT(value, dst, len); }
void set(double value, double* dst, int len) { fillT(value, dst, len); }

void copy(const float* src, float* dst, int len)
{
    if (src && dst && len > 0)
        std::memmove(dst, src, sizeof(float) * std::size_t(len));
}
void copy(const double* src, double* dst, int len)
{
    if (src && dst && len > 0)
        std::memmove(dst, src, sizeof(double) * std::size_t(len));
}

void convert(const double* src, float* dst, int len)
{
    if (!src || !dst || len <= 0)
        return;
    for (int i = 0; i < len; ++i) {
        const double v = src[i];
        // Comparisons with NaN are false, so NaN passes through the cast unchanged.
        dst[i] = v > double(FLT_MAX) ? FLT_MAX : (v < -double(FLT_MAX) ? -FLT_MAX : static_cast<float>(v));
    }
}
void convert(const float* src, double* dst, int len)
{
    if (!src || !dst || len <= 0)
        return;
    for (int i = 0; i < len; ++i)
        dst[i] = src[i];
}

void add(const float* src, float* srcDst, int len)
{
    loops::map2(src, static_cast<const float*>(srcDst), srcDst, len, [](float s, float d) { return d + s; });
}
void add(const double* src, double* srcDst, int len)
{
    loops::map2(src, static_cast<const double*>(srcDst), srcDst, len, [](double s, double d) { return d + s; });
}

void sub(const float* src1, const float* src2, float* dst, int len)
{
    loops::map2(src1, src2, dst, len, [](float a, float b) { return b - a; });
}
void sub(const double* src1, const double* src2, double* dst, int len)
{
    loops::map2(src1, src2, dst, len, [](double a, double b) { return b - a; });
}

void subCRev(float* srcDst, float value, int len)
{
    loops::map(static_cast<const float*>(srcDst), srcDst, len, [value](float v) { return value - v; });
}
void subCRev(double* srcDst, double value, int len)
{
    loops::map(static_cast<const double*>(srcDst), srcDst, len, [value](double v) { return value - v; });
}

void mul(const float* src1, const float* src2, float* dst, int len)
{
    loops::map2(src1, src2, dst, len, [](float a, float b) { return a * b; });
}
void mul(const double* src1, const double* src2, double* dst, int len)
{
    loops::map2(src1, src2, dst, len, [](double a, double b) { return a * b; });
}
void mul(const float* src, float* srcDst, int len) { mul(src, srcDst, srcDst, len); }
void mul(const double* src, double* srcDst, int len) { mul(src, srcDst, srcDst, len); }

void div(const float* numerator, const float* denominator, float* dst, int len)
{
    loops::map2(numerator, denominator, dst, len, [](float a, float b) { return a / b; });
}
void div(const double* numerator, const double* denominator, double* dst, int len)
{
    loops::map2(numerator, denominator, dst, len, [](double a, double b) { return a / b; });
}

void abs(float* srcDst, int len)
{
    loops::map(static_cast<const float*>(srcDst), srcDst, len, [](float v) { return std::fabs(v); });
}
void abs(double* srcDst, int len)
{
    loops::map(static_cast<const double*>(srcDst), srcDst, len, [](double v) { return std::fabs(v); });
}

void sqr(const float* src, float* dst, int len)
{
    loops::map(src, dst, len, [](float v) { return v * v; });
}
void sqr(const double* src, double* dst, int len)
{
    loops::map(src, dst, len, [](double v) { return v * v; });
}

void thresholdLT(const float* src, float* dst, int len, float level)
{
    loops::map(src, dst, len, [level](float v) { return v < level ? level : v; });
}
void thresholdLT(const double* src, double* dst, int len, double level)
{
    loops::map(src, dst, len, [level](double v) { return v < level ? level : v; });
}
void thresholdLT(float* srcDst, int len, float level) { thresholdLT(srcDst, srcDst, len, level); }
void thresholdLT(double* srcDst, int len, double level) { thresholdLT(srcDst, srcDst, len, level); }

void flip(const float* src, float* dst, int len) { flipT(src, dst, len); }
void flip(const double* src, double* dst, int len) { flipT(src, dst, len); }

void vectorSlope(float* dst, int len, double offset, double slope) { slopeT(dst, len, offset, slope); }
void vectorSlope(double* dst, int len, double offset, double slope) { slopeT(dst, len, offset, slope); }

void maxIndex(const float* src, int len, float* max, int* index) { maxIndexT(src, len, max, index); }
void maxIndex(const double* src, int len, double* max, int* index) { maxIndexT(src, len, max, index); }

double sum(const float* src, int len) { return sumT(src, len); }
double sum(const double* src, int len) { return sumT(src, len); }

double dotProduct(const float* src1, const float* src2, int len) { return dotT(src1, src2, len); }
double dotProduct(const double* src1, const double* src2, int len) { return dotT(src1, src2, len); }

} // namespace vec
