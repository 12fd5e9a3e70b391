#pragma once
// vec: our vector layer, plain loops written so that the compiler vectorises them (fixed-size
// blocks, separate accumulators), in place of a vendor vector library.
//
// Conventions, as in the rest of this layer:
//   - vectors are contiguous arrays of float or double with an int length;
//   - a length <= 0 (or a null pointer) does nothing and reductions then return 0;
//   - out-of-place forms take a source and a destination, which may be the same array
//     (exactly the same, not partly overlapping);
//   - first occurrence wins where an index is reported;
//   - nothing here reports errors: see VectorStatus.h for the operations that do (VectorMath.h,
//     VectorWindows.h).
// Every function is reentrant and keeps no state: call it from any thread, on arrays that no
// other thread writes meanwhile. Nothing here allocates.
//
// Complex vectors: VectorComplex.h; element-wise functions (ln, exp, cos ...): VectorMath.h;
// windows: VectorWindows.h; FFTs: RealFftPlan.h, ComplexDftPlan.h; aligned storage:
// aligned_allocator.h.

namespace vec {

/// The minimum and maximum of src[0 .. len-1]. Both 0 for an empty vector.
void minMax(const float* src, int len, float* min, float* max);
void minMax(const double* src, int len, double* min, double* max);

/// As minMax, also giving the index of the first minimum and of the first maximum
/// (0 for an empty vector).
void minMaxIndex(const float* src, int len, float* min, int* minIndex, float* max, int* maxIndex);
void minMaxIndex(const double* src, int len, double* min, int* minIndex, double* max, int* maxIndex);

/// The maximum of src (0 for an empty vector).
float max(const float* src, int len);
double max(const double* src, int len);

/// dst[i] = src[i] - value; the one-array forms work in place.
void subC(const float* src, float value, float* dst, int len);
void subC(const double* src, double value, double* dst, int len);
void subC(float* srcDst, float value, int len);
void subC(double* srcDst, double value, int len);

/// dst[i] = src[i] * value; the one-array forms work in place.
void mulC(const float* src, float value, float* dst, int len);
void mulC(const double* src, double value, double* dst, int len);
void mulC(float* srcDst, float value, int len);
void mulC(double* srcDst, double value, int len);

/// dst[i] = src[i] + value; the one-array forms work in place.
void addC(const float* src, float value, float* dst, int len);
void addC(const double* src, double value, double* dst, int len);
void addC(float* srcDst, float value, int len);
void addC(double* srcDst, double value, int len);

/// The Euclidean norm sqrt(sum of src[i]^2); the float form accumulates in double.
double normL2(const float* src, int len);
double normL2(const double* src, int len);

/// dst[i] = 0; dst[i] = value.
void zero(float* dst, int len);
void zero(double* dst, int len);
void set(float value, float* dst, int len);
void set(double value, double* dst, int len);

/// dst[i] = src[i]. src and dst may overlap (copied as if through a temporary).
void copy(const float* src, float* dst, int len);
void copy(const double* src, double* dst, int len);

/// dst[i] = (float) src[i], saturated to +-FLT_MAX (infinities too); NaN stays NaN.
void convert(const double* src, float* dst, int len);
/// dst[i] = (double) src[i], exact.
void convert(const float* src, double* dst, int len);

/// srcDst[i] += src[i].
void add(const float* src, float* srcDst, int len);
void add(const double* src, double* srcDst, int len);

/// dst[i] = src2[i] - src1[i]: the FIRST operand is the one subtracted (the argument order of
/// the library this layer replaces, which the analysis code was written against).
void sub(const float* src1, const float* src2, float* dst, int len);
void sub(const double* src1, const double* src2, double* dst, int len);

/// srcDst[i] = value - srcDst[i] (reverse subtraction from a constant), in place.
void subCRev(float* srcDst, float value, int len);
void subCRev(double* srcDst, double value, int len);

/// dst[i] = src1[i] * src2[i]; the two-array forms work in place: srcDst[i] *= src[i].
void mul(const float* src1, const float* src2, float* dst, int len);
void mul(const double* src1, const double* src2, double* dst, int len);
void mul(const float* src, float* srcDst, int len);
void mul(const double* src, double* srcDst, int len);

/// dst[i] = numerator[i] / denominator[i] (IEEE division: x / 0 is +-infinity, 0 / 0 NaN).
void div(const float* numerator, const float* denominator, float* dst, int len);
void div(const double* numerator, const double* denominator, double* dst, int len);

/// srcDst[i] = |srcDst[i]|, in place (clears the sign bit: -0 and -NaN become +0 and +NaN).
void abs(float* srcDst, int len);
void abs(double* srcDst, int len);

/// dst[i] = src[i]^2 (src == dst allowed).
void sqr(const float* src, float* dst, int len);
void sqr(const double* src, double* dst, int len);

/// dst[i] = max(src[i], level): values below level become level; NaN stays NaN.
void thresholdLT(const float* src, float* dst, int len, float level);
void thresholdLT(const double* src, double* dst, int len, double level);
void thresholdLT(float* srcDst, int len, float level);
void thresholdLT(double* srcDst, int len, double level);

/// dst[i] = src[len - 1 - i]. src == dst reverses in place; other overlaps are not allowed.
void flip(const float* src, float* dst, int len);
void flip(const double* src, double* dst, int len);

/// dst[i] = offset + i * slope, formed in double and rounded once to the element type.
void vectorSlope(float* dst, int len, double offset, double slope);
void vectorSlope(double* dst, int len, double offset, double slope);

/// The largest value and the index of its first occurrence (both 0 for an empty vector).
/// Compared with '>' from src[0] on, so a NaN after the first element is never chosen.
void maxIndex(const float* src, int len, float* max, int* index);
void maxIndex(const double* src, int len, double* max, int* index);

/// The sum of src (0 for an empty vector); the float form accumulates in double.
double sum(const float* src, int len);
double sum(const double* src, int len);

/// The dot product sum(src1[i] * src2[i]) (0 for an empty vector); the float form accumulates in
/// double.
double dotProduct(const float* src1, const float* src2, int len);
double dotProduct(const double* src1, const double* src2, int len);

/// dst[n] = magnitude * cos(2 pi * relFreq * n + phase) for n = 0 .. len-1.
/// relFreq is the frequency divided by the sample rate (cycles per sample); phase in radians.
/// The argument is formed in double for both types, so long tones do not drift.
void tone(float* dst, int len, float magnitude, double relFreq, float phase);
void tone(double* dst, int len, double magnitude, double relFreq, double phase);

} // namespace vec
