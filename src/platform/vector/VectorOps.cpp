#include "platform/vector/VectorOps.h"
#include "platform/vector/VectorLoops.h"

#include <cmath>
#include <numbers>

// Loop shapes (fixed blocks, one accumulator per lane): VectorLoops.h.
namespace VectorOpsImpl {

using vec::loops::kBlock;

template <typename T>
inline void minMaxT(const T* src, int len, T* outMin, T* outMax)
{
    T lo = 0;
    T hi = 0;
    if (src && len > 0) {
        T los[kBlock];
        T his[kBlock];
        for (int k = 0; k < kBlock; ++k)
            los[k] = his[k] = src[0];
        int i = 0;
        for (; i + kBlock <= len; i += kBlock) {
            for (int k = 0; k < kBlock; ++k) {
                const T v = src[i + k];
                los[k] = v < los[k] ? v : los[k];
                his[k] = v > his[k] ? v : his[k];
            }
        }
        lo = hi = src[0];
        for (int k = 0; k < kBlock; ++k) {
            lo = los[k] < lo ? los[k] : lo;
            hi = his[k] > hi ? his[k] : hi;
        }
        for (; i < len; ++i) {
            lo = src[i] < lo ? src[i] : lo;
            hi = src[i] > hi ? src[i] : hi;
        }
    }
    if (outMin)
        *outMin = lo;
    if (outMax)
        *outMax = hi;
}

template <typename T>
inline void minMaxIndexT(const T* src, int len, T* outMin, int* minIndex, T* outMax, int* maxIndex)
{
    T lo = 0;
    T hi = 0;
    int iLo = 0;
    int iHi = 0;
    if (src && len > 0) {
        lo = hi = src[0];
        for (int i = 1; i < len; ++i) {
            if (src[i] < lo) {
                lo = src[i];
                iLo = i;
            }
            if (src[i] > hi) {
                hi = src[i];
                iHi = i;
            }
        }
    }
    if (outMin)
        *outMin = lo;
    if (minIndex)
        *minIndex = iLo;
    if (outMax)
        *outMax = hi;
    if (maxIndex)
        *maxIndex = iHi;
}

template <typename T>
inline double sumOfSquares(const T* src, int len)
{
    if (!src || len <= 0)
        return 0.0;
    double acc[kBlock] = {};
    int i = 0;
    for (; i + kBlock <= len; i += kBlock) {
        for (int k = 0; k < kBlock; ++k) {
            const double v = src[i + k];
            acc[k] += v * v;
        }
    }
    double sum = 0.0;
    for (int k = 0; k < kBlock; ++k)
        sum += acc[k];
    for (; i < len; ++i)
        sum += double(src[i]) * double(src[i]);
    return sum;
}

template <typename T>
inline void toneT(T* dst, int len, T magnitude, double relFreq, T phase)
{
    if (!dst || len <= 0)
        return;
    const double w = 2.0 * std::numbers::pi * relFreq;
    const double ph = phase;
    const double mag = magnitude;
    for (int n = 0; n < len; ++n)
        dst[n] = static_cast<T>(mag * std::cos(w * n + ph));
}

} // namespace VectorOpsImpl

namespace vec {

void minMax(const float* src, int len, float* min, float* max) { VectorOpsImpl::minMaxT(src, len, min, max); }
void minMax(const double* src, int len, double* min, double* max) { VectorOpsImpl::minMaxT(src, len, min, max); }

void minMaxIndex(const float* src, int len, float* min, int* minIndex, float* max, int* maxIndex)
{
    VectorOpsImpl::minMaxIndexT(src, len, min, minIndex, max, maxIndex);
}
void minMaxIndex(const double* src, int len, double* min, int* minIndex, double* max, int* maxIndex)
{
    VectorOpsImpl::minMaxIndexT(src, len, min, minIndex, max, maxIndex);
}

float max(const float* src, int len)
{
    float hi = 0;
    VectorOpsImpl::minMaxT(src, len, static_cast<float*>(nullptr), &hi);
    return hi;
}
double max(const double* src, int len)
{
    double hi = 0;
    VectorOpsImpl::minMaxT(src, len, static_cast<double*>(nullptr), &hi);
    return hi;
}

void subC(const float* src, float value, float* dst, int len)
{
    vec::loops::map(src, dst, len, [value](float v) { return v - value; });
}
void subC(const double* src, double value, double* dst, int len)
{
    vec::loops::map(src, dst, len, [value](double v) { return v - value; });
}
void subC(float* srcDst, float value, int len) { subC(srcDst, value, srcDst, len); }
void subC(double* srcDst, double value, int len) { subC(srcDst, value, srcDst, len); }

void mulC(const float* src, float value, float* dst, int len)
{
    vec::loops::map(src, dst, len, [value](float v) { return v * value; });
}
void mulC(const double* src, double value, double* dst, int len)
{
    vec::loops::map(src, dst, len, [value](double v) { return v * value; });
}
void mulC(float* srcDst, float value, int len) { mulC(srcDst, value, srcDst, len); }
void mulC(double* srcDst, double value, int len) { mulC(srcDst, value, srcDst, len); }

void addC(const float* src, float value, float* dst, int len)
{
    vec::loops::map(src, dst, len, [value](float v) { return v + value; });
}
void addC(const double* src, double value, double* dst, int len)
{
    vec::loops::map(src, dst, len, [value](double v) { return v + value; });
}
void addC(float* srcDst, float value, int len) { addC(srcDst, value, srcDst, len); }
void addC(double* srcDst, double value, int len) { addC(srcDst, value, srcDst, len); }

double normL2(const float* src, int len) { return std::sqrt(VectorOpsImpl::sumOfSquares(src, len)); }
double normL2(const double* src, int len) { return std::sqrt(VectorOpsImpl::sumOfSquares(src, len)); }

void tone(float* dst, int len, float magnitude, double relFreq, float phase)
{
    VectorOpsImpl::toneT(dst, len, magnitude, relFreq, phase);
}
void tone(double* dst, int len, double magnitude, double relFreq, double phase)
{
    VectorOpsImpl::toneT(dst, len, magnitude, relFreq, phase);
}

} // namespace vec
