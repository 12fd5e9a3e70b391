#pragma once
// Window numbers of the analysis settings (attribute "windowFunction2"): every analysis frame is
// multiplied by one of these before its transform. Any number outside 0 .. 11 means rectangular.
// The definitions and their precision are in WindowGenerator.h; WindowFunctionCache.h hands them
// out per length.

namespace WindowFunction {

enum : int {
    Rectangular = 0,
    Hamming = 1,
    Hann = 2,
    BlackmanOptimal = 3,
    Nuttall = 4,
    Bartlett = 5,
    BlackmanNuttall = 6,
    BlackmanHarris = 7,
    DolphChebyshev = 8, ///< 105 dB side-lobe attenuation; the pitch analysis' window
    FlatTop = 9,
    HannPoisson = 10,
    Gaussian = 11,
    Count = 12, ///< also the "no number yet" mark of the cache's shared slot
};

} // namespace WindowFunction
