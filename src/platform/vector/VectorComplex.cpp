#include "platform/vector/VectorComplex.h"
#include "platform/vector/VectorLoops.h"

#include <cmath>

namespace VectorComplexImpl {

template <typename T>
inline void realToComplexT(const T* re, const T* im, T* dst, int len)
{
    if (!re || !dst || len <= 0)
        return;
    // From the last pair down, so that re may be dst itself: pair k lands at 2k, 2k + 1, never
    // below the real parts still to be read.
    for (int k = len - 1; k >= 0; --k) {
        const T r = re[k];
        const T i = im ? im[k] : T(0);
        dst[2 * k] = r;
        dst[2 * k + 1] = i;
    }
}

} // namespace VectorComplexImpl

namespace vec {

void magnitude(const float* srcComplex, float* dst, int len)
{
    loops::mapComplex(srcComplex, dst, len, [](float re, float im) {
        const double r = re;
        const double i = im;
        return static_cast<float>(std::sqrt(r * r + i * i));
    });
}
void magnitude(const double* srcComplex, double* dst, int len)
{
    loops::mapComplex(srcComplex, dst, len, [](double re, double im) { return std::sqrt(re * re + im * im); });
}

void powerSpectrum(const float* srcComplex, float* dst, int len)
{
    loops::mapComplex(srcComplex, dst, len, [](float re, float im) { return re * re + im * im; });
}
void powerSpectrum(const double* srcComplex, double* dst, int len)
{
    loops::mapComplex(srcComplex, dst, len, [](double re, double im) { return re * re + im * im; });
}

void realToComplex(const float* re, const float* im, float* dstComplex, int len)
{
    VectorComplexImpl::realToComplexT(re, im, dstComplex, len);
}
void realToComplex(const double* re, const double* im, double* dstComplex, int len)
{
    VectorComplexImpl::realToComplexT(re, im, dstComplex, len);
}

} // namespace vec
