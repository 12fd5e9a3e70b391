#pragma once
// Complex vectors of the vector layer. A complex vector is stored interleaved, (re, im) pairs of
// the element type: element k is (v[2k], v[2k+1]). This is the layout of std::complex<T> arrays
// and of the packed spectra of RealFftPlan, so a spectrum buffer is passed as it stands.
// Lengths count complex elements. Conventions otherwise as in VectorOps.h (len <= 0 or a null
// pointer does nothing; reentrant; no allocation).

namespace vec {

/// dst[k] = sqrt(re^2 + im^2); the float form squares and adds in double, so it neither
/// overflows nor underflows on the way.
void magnitude(const float* srcComplex, float* dst, int len);
void magnitude(const double* srcComplex, double* dst, int len);

/// dst[k] = re^2 + im^2 (the power; no square root).
/// dst may be the same array as srcComplex: element k is read before dst[k] is written.
void powerSpectrum(const float* srcComplex, float* dst, int len);
void powerSpectrum(const double* srcComplex, double* dst, int len);

/// dstComplex[k] = (re[k], im[k]), or (re[k], 0) when im is null.
/// re may be the same array as dstComplex (the pairs are written from the last one down).
void realToComplex(const float* re, const float* im, float* dstComplex, int len);
void realToComplex(const double* re, const double* im, double* dstComplex, int len);

} // namespace vec
