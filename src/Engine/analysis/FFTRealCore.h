#pragma once
// FFTRealCore<T>: the shared working part of FFT_s_ipp and FFT_d_ipp (float and double): the
// length rule, the set-up and its error log lines, the plan and the power scratch. See FFT_s.h
// for the contract; this class only holds it once for both precisions.

#include "platform/vector/RealFftPlan.h"
#include "platform/vector/aligned_allocator.h"

template <typename T>
class FFTRealCore
{
public:
    /// includeNyquist: whether the power outputs include bin N/2 (the double variant does).
    /// getSizeFunction: the name in the log line of a refused size.
    FFTRealCore(bool includeNyquist, const char* getSizeFunction);

    void init(int size, bool scaleForward);
    void forward(const T* input, T* output);
    void inverse(const T* input, T* output);
    void forwardMagnitude(const T* input, T* output);
    void forwardMagnitudeInPlace(const T* input, T* output);
    int getSize() const { return size; }

    /// ceil(log2(size)) computed in double, for size >= 1.
    static int orderFor(int size);

private:
    int powerCount() const;

    bool includeNyquist;
    const char* getSizeFunction;
    vec::RealFftPlan<T> plan;
    int size = 0; // N = 2^order, 0 without a transform
    aligned_vector<T> scratch; // N + 3 values: the spectrum of forwardMagnitude
};

extern template class FFTRealCore<float>;
extern template class FFTRealCore<double>;
