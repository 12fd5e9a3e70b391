#pragma once
// FFT_s_ipp: the single-precision real FFT (contract in FFT_s.h), made by createFFT_s.

#include "Engine/analysis/FFTRealCore.h"
#include "Engine/analysis/FFT_s.h"

class FFT_s_ipp : public FFT_s
{
public:
    /// hint: 1 fast, 2 accurate (fixed by the implementation type; same results here).
    explicit FFT_s_ipp(int hint);

    void init(int size, bool scaleForward) override;
    void forward(const float* input, float* output) override;
    void inverse(const float* input, float* output) override;
    void forwardMagnitude(const float* input, float* output) override;
    void forwardMagnitudeInPlace(const float* input, float* output) override;
    int getSize() const override;

    int getHint() const { return hint; }

private:
    int hint;
    FFTRealCore<float> core;
};
