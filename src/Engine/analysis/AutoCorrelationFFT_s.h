#pragma once
// AutoCorrelationFFT_s: the single-precision autocorrelation (contract in AutoCorrelation.h) over
// the system's real FFT_s: forward transform of the zero-padded block, every bin replaced by its
// power (the Nyquist bin included), unscaled inverse, times 1/N.
// Threads: one thread at a time (the pitch filter's owner).

#include "Engine/analysis/AutoCorrelation.h"
#include "Engine/analysis/FFT_s.h"
#include "platform/vector/aligned_allocator.h"

class AutoCorrelationFFT_s : public AutoCorrelation
{
public:
    int init(int order) override;
    int getHalfSize() const override { return halfSize; }
    float computeFloat(const float* input, float* output) override;
    float computeFromPower(const float* power, float* output) override;

private:
    /// The inverse of the (power, 0) pairs in spectrumBuffer, times 1/N, into output; returns r(0).
    float inverseOfPower(float* output);

    int halfSize = 0; ///< B = N / 2: block length and lag count
    int size = 0;     ///< N, the transform length
    std::unique_ptr<FFT_s> fft;
    aligned_vector<float> timeBuffer;     ///< N + 2 values
    aligned_vector<float> spectrumBuffer; ///< N + 2 values (CCS)
};
