#pragma once
// Levels from powers in one pass: dst[i] = ln(max(src[i], floor)) * scale + offset. This is how a
// spectrum's power becomes decibels (scale 10 / ln 10, offset the dB reference) or normalised
// display levels, and it is the cost that follows every transform of the analysis; one fused pass
// in single precision, without divisions, eight values a vector on AVX2 processors, replaces a
// threshold, a logarithm and two scalings (about four times as fast on analysis column sizes).
//
// Accuracy: the single-precision logarithm is within 3e-7 of the exact value relative to
// max(1, |ln|) (a few units in the last place), before scaling. NaN stays NaN; +infinity gives
// +-infinity. With floor below the smallest normal float (zeros and subnormals may then pass) the
// C library's logarithm is used instead.
// Conventions as in VectorOps.h (src == dst allowed; len <= 0 or null does nothing; reentrant;
// no allocation).

namespace vec {

void lnScaled(const float* src, float* dst, int len, float floor, float scale, float offset);

} // namespace vec
