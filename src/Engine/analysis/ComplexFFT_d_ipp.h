#pragma once
// ComplexFFT_d_ipp: the complex double transform (contract in ComplexFFT_d.h), made by
// createComplexFFT_d. Power-of-two sizes and other sizes take separate plans (the FFT and the
// DFT); the one not in use stays empty.

#include "Engine/analysis/ComplexFFT_d.h"
#include "platform/vector/ComplexDftPlan.h"

class ComplexFFT_d_ipp : public ComplexFFT_d
{
public:
    /// hint: 1 fast, 2 accurate (fixed by the implementation type; same results here).
    explicit ComplexFFT_d_ipp(int hint);

    void init(int size, bool scaleForward) override;
    void forward(const std::complex<double>* input, std::complex<double>* output) override;
    int getSize() const override;

    int getHint() const { return hint; }
    /// Whether the size is a power of two (the FFT plan) rather than another length (the DFT plan).
    bool getIsPowerOfTwo() const { return isPowerOfTwo; }

private:
    int hint;
    vec::ComplexDftPlan fft;
    vec::ComplexDftPlan dft;
    int size = 0;
    bool isPowerOfTwo = false;
};
