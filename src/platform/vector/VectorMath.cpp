#include "platform/vector/VectorMath.h"
#include "platform/vector/VectorStatus.h"

#include <cmath>

namespace VectorMathImpl {

template <typename T, typename F>
inline void apply(const T* src, T* dst, int len, F f)
{
    if (!src || !dst || len <= 0)
        return;
    for (int i = 0; i < len; ++i)
        dst[i] = f(src[i]);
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

} // namespace VectorMathImpl

namespace vec {

using VectorMathImpl::apply;

void cos(const float* src, float* dst, int len) { apply(src, dst, len, [](float v) { return std::cos(v); }); }
void cos(const double* src, double* dst, int len) { apply(src, dst, len, [](double v) { return std::cos(v); }); }
void sin(const float* src, float* dst, int len) { apply(src, dst, len, [](float v) { return std::sin(v); }); }
void sin(const double* src, double* dst, int len) { apply(src, dst, len, [](double v) { return std::sin(v); }); }
void acos(const float* src, float* dst, int len) { apply(src, dst, len, [](float v) { return std::acos(v); }); }
void acos(const double* src, double* dst, int len) { apply(src, dst, len, [](double v) { return std::acos(v); }); }
void cosh(const float* src, float* dst, int len) { apply(src, dst, len, [](float v) { return std::cosh(v); }); }
void cosh(const double* src, double* dst, int len) { apply(src, dst, len, [](double v) { return std::cosh(v); }); }
void acosh(const float* src, float* dst, int len) { apply(src, dst, len, [](float v) { return std::acosh(v); }); }
void acosh(const double* src, double* dst, int len) { apply(src, dst, len, [](double v) { return std::acosh(v); }); }
void exp(const float* src, float* dst, int len) { apply(src, dst, len, [](float v) { return std::exp(v); }); }
void exp(const double* src, double* dst, int len) { apply(src, dst, len, [](double v) { return std::exp(v); }); }

int ln(float* srcDst, int len) { return VectorMathImpl::lnT(srcDst, len); }
int ln(double* srcDst, int len) { return VectorMathImpl::lnT(srcDst, len); }

} // namespace vec
