#pragma once
// Tone generation and vector normalisations shared by the engine layers.
//
// Vectors are contiguous arrays of float or double with an int length; a length <= 0 does
// nothing. "In place" forms overwrite their vector; source-to-destination forms accept the same
// array for both. "range" below is max - min of the source.
// No state: call from any thread on arrays no other thread writes meanwhile.

/// out[n] = amplitude * cos(2 pi * (frequency / sampleRate) * n + phase), n = 0 .. length-1.
/// frequency in Hz, sampleRate in Hz (> 0), phase in radians; the phase given is not updated.
void generateTone(float* out, int length, double sampleRate, float frequency, float amplitude, float phase);
void generateTone(double* out, int length, double sampleRate, double frequency, double amplitude,
                  double phase);

/// Maps the vector onto 0 .. 1: subtracts the minimum, then scales by 1 / range when the range is
/// above 0 (a constant vector becomes all 0).
void normalizeUnitRange(float* values, int length);
void normalizeUnitRange(double* values, int length);
/// As above, reporting the index of the (first) maximum and of the (first) minimum.
void normalizeUnitRange(float* values, int length, int* maxIndex, int* minIndex);
/// Source-to-destination forms.
void normalizeUnitRange(const float* src, float* dst, int length);
void normalizeUnitRange(const double* src, double* dst, int length);
/// Source-to-destination forms that also report the source's minimum and range (float) or its
/// minimum and maximum (double).
void normalizeUnitRange(const float* src, float* dst, int length, float* min, float* range);
void normalizeUnitRange(const double* src, double* dst, int length, double* min, double* max);

/// Maps the source onto -1 .. 1 in dst: subtracts the minimum, scales by 2 / range when the range
/// is above 0, then adds -1 (a constant source gives -1 everywhere).
void normalizeSignedRange(const float* src, float* dst, int length);
void normalizeSignedRange(const double* src, double* dst, int length);

/// Scales the vector so that its largest magnitude becomes level:
/// multiplies by level / max(|min|, |max|). An all-zero vector stays all zero.
void normalizePeak(float* values, int length, float level);
void normalizePeak(double* values, int length, double level);

/// Finds the maximum (starting from the smallest normal value of the type, so a vector of
/// non-positive values reports that value); when it is above limit, subtracts it from every
/// element.
void subtractMaximumIfAbove(float* values, int length, float limit);
void subtractMaximumIfAbove(double* values, int length, double limit);

/// Scales the vector to unit energy: multiplies by 1 / sqrt(sum of squares).
/// An all-zero vector stays all zero.
void normalizeEnergy(float* values, int length);
void normalizeEnergy(double* values, int length);
