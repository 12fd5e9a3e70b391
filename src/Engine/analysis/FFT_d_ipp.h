#pragma once
// FFT_d_ipp: the double-precision real FFT (contract in FFT_d.h), made by createFFT_d.

#include "Engine/analysis/FFTRealCore.h"
#include "Engine/analysis/FFT_d.h"

class FFT_d_ipp : public FFT_d
{
public:
    /// hint: 1 fast, 2 accurate (fixed by the implementation type; same results here).
    explicit FFT_d_ipp(int hint);

    void init(int size, bool scaleForward) override;
    void forward(const double* input, double* output) override;
    void inverse(const double* input, double* output) override;
    void forwardMagnitude(const double* input, double* output) override;
    void forwardMagnitudeInPlace(const double* input, double* output) override;
    int getSize() const override;

    int getHint() const { return hint; }

private:
    int hint;
    FFTRealCore<double> core;
};
