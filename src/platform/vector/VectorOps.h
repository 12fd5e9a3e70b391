#pragma once
// vec: our vector layer, plain loops written so that the compiler vectorises them (fixed-size
// blocks, separate accumulators), in place of a vendor vector library.
//
// Conventions, as in the rest of this layer:
//   - vectors are contiguous arrays of float or double with an int length;
//   - a length <= 0 (or a null pointer) does nothing and reductions then return 0;
//   - out-of-place forms take a source and a destination, which may be the same array
//     (exactly the same, not partly overlapping);
//   - first occurrence wins where an index is reported.
// Every function is reentrant and keeps no state: call it from any thread, on arrays that no
// other thread writes meanwhile. Nothing here allocates.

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

/// dst[n] = magnitude * cos(2 pi * relFreq * n + phase) for n = 0 .. len-1.
/// relFreq is the frequency divided by the sample rate (cycles per sample); phase in radians.
/// The argument is formed in double for both types, so long tones do not drift.
void tone(float* dst, int len, float magnitude, double relFreq, float phase);
void tone(double* dst, int len, double magnitude, double relFreq, double phase);

} // namespace vec
