#pragma once
// Window functions applied in place: srcDst[k] *= w(k) for k = 0 .. n-1, with x = 2 pi k / (n-1).
// The weights are computed in double and the product rounded once to the element type.
//
//   winHamming      w = 0.54 - 0.46 cos x                                 n >= 3
//   winHann         w = 0.5 - 0.5 cos x                                   n >= 3
//   winBartlett     w = 2k/(n-1) for k <= (n-1)/2, else 2 - 2k/(n-1)      n >= 3
//   winBlackmanOpt  w = (a+1)/2 - 0.5 cos x - (a/2) cos 2x,
//                   a = -0.5 / (1 + cos(2 pi / (n-1)))                    n >= 4
//
// The windows are exactly symmetric (w(k) is computed from min(k, n-1-k)) and end in 0 (Hann,
// Bartlett, optimal Blackman) or 0.08 (Hamming); the middle of an odd length is 1.
// Returns a vec::Status: vec::NoErr, vec::SizeErr for a length below the minimum, vec::NullPtrErr
// for a null array; on an error nothing is written (a vector of ones stays rectangular).
// Reentrant; no allocation.

namespace vec {

int winHamming(float* srcDst, int len);
int winHamming(double* srcDst, int len);
int winHann(float* srcDst, int len);
int winHann(double* srcDst, int len);
int winBartlett(float* srcDst, int len);
int winBartlett(double* srcDst, int len);
int winBlackmanOpt(float* srcDst, int len);
int winBlackmanOpt(double* srcDst, int len);

} // namespace vec
