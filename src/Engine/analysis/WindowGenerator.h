#pragma once
// WindowGenerator: computes window functions (numbers in WindowFunction.h) for any length n,
// with x = 2 pi k / (n - 1), k = 0 .. n-1. Every window is exactly symmetric, w[k] = w[n-1-k]:
// each value is computed for min(k, n-1-k) (or the first half is computed and mirrored).
//
//   0 rectangular          1
//   1 Hamming              0.54 - 0.46 cos x                            (n >= 3, else rectangular)
//   2 Hann                 0.5 (1 - cos x)                              (n >= 3)
//   3 optimal Blackman     (a+1)/2 - 0.5 cos x - (a/2) cos 2x,
//                          a = -0.5 / (1 + cos(2 pi / (n-1)))           (n >= 4)
//   4, 6, 7 cosine sums    a0 - a1 cos x + a2 cos 2x - a3 cos 3x        (Nuttall, Blackman-Nuttall,
//                          Blackman-Harris; single precision, angle h = (float)(2 pi / (n-1)))
//   5 Bartlett             2k/(n-1) rising to the middle, zero at both ends (n >= 3)
//   8 Dolph-Chebyshev      105 dB side-lobe attenuation, computed in double through a complex
//                          DFT of length n, normalised to a maximum of exactly 1
//   9 flat top             0.21557894 - 0.41663158 cos x + 0.27726316 cos 2x
//                          - 0.083578944 cos 3x + 0.006947368 cos 4x (single precision)
//   10 Hann-Poisson        0.5 (1 - cos x) exp(-2 |k - c| / c), c = (n-1)/2; odd middle 1
//   11 Gaussian            exp(-(k - c)^2 / (2 s^2)), c = (n-1)/2, s = 0.1 c
//   other numbers          rectangular
// A window of length 1 is [1] for every number (the formulas divide by n - 1 = 0).
//
// Threads: not thread-safe (scratch buffers and the DFT object are members). Only the
// WindowFunctionCache calls it, under the cache's mutex. In steady state (lengths seen before)
// computing a window allocates nothing: the scratch vectors only grow.

#include "platform/vector/aligned_allocator.h"

#include <complex>
#include <memory>
#include <vector>

class ComplexFFT_d;

class WindowGenerator
{
public:
    /// Side-lobe attenuation of the Dolph-Chebyshev window, dB.
    static constexpr double chebyshevAttenuation = 105.0;

    WindowGenerator();
    ~WindowGenerator();
    WindowGenerator(const WindowGenerator&) = delete;
    WindowGenerator& operator=(const WindowGenerator&) = delete;

    /// Fills out (its size is the length) with window `number`; no caching.
    void generate(int number, aligned_vector<float>& out);

private:
    void cosineSum(float* w, int n, double a0, double a1, double a2, double a3);
    void flatTop(float* w, int n);
    void hannPoisson(float* w, int n);
    void gaussian(float* w, int n);
    void dolphChebyshev(float* w, int n);

    // Scratch, reused from one computation to the next.
    aligned_vector<float> floatScratch;
    aligned_vector<double> doubleScratch;
    std::vector<std::complex<double>> complexIn;
    std::vector<std::complex<double>> complexOut;

    /// The complex DFT of the Dolph-Chebyshev window, made on its first use and re-initialised
    /// when the length changes (not scaled).
    std::unique_ptr<ComplexFFT_d> chebyshevTransform;
    int chebyshevLength = 0;
};
