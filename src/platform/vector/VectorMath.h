#pragma once
// Element-wise functions of the vector layer: dst[i] = f(src[i]) with the C library's function of
// the element type (src == dst allowed). Conventions as in VectorOps.h (len <= 0 or a null pointer
// does nothing; reentrant; no allocation).

namespace vec {

void cos(const float* src, float* dst, int len);
void cos(const double* src, double* dst, int len);
void sin(const float* src, float* dst, int len);
/// On AVX2/FMA processors a branch-free vector sine within 2 ulp of std::sin (std::sin for
/// arguments beyond 1e15, infinities and NaN); std::sin elsewhere.
void sin(const double* src, double* dst, int len);
/// acos: NaN outside [-1, 1].
void acos(const float* src, float* dst, int len);
void acos(const double* src, double* dst, int len);
void cosh(const float* src, float* dst, int len);
void cosh(const double* src, double* dst, int len);
/// acosh: NaN below 1.
void acosh(const float* src, float* dst, int len);
void acosh(const double* src, double* dst, int len);
void exp(const float* src, float* dst, int len);
void exp(const double* src, double* dst, int len);

/// srcDst[i] = ln(srcDst[i]), in place. A zero gives -infinity and a negative value NaN; every
/// other value is still converted, and the status says what was met: vec::NoErr, vec::LnZeroArg
/// (a zero, and no negative value), vec::LnNegArg (a negative value). vec::SizeErr for len <= 0,
/// vec::NullPtrErr for a null array (nothing written in both cases). Returns a vec::Status.
int ln(float* srcDst, int len);
int ln(double* srcDst, int len);

} // namespace vec
