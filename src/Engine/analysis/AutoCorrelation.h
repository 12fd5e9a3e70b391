#pragma once
// AutoCorrelation: r(tau) = sum over k of x[k] * x[k + tau] for tau = 0 .. B-1 of a block of B
// samples (zero beyond the block), computed through the power spectrum (Wiener-Khinchin): the
// block is zero-padded to N = 2B, so the circular correlation of the transform equals the linear
// one over the lags produced. The plain sum: no normalisation by the lag or the block length.
//
// Two kinds behind this interface: AutoCorrelationFFT_s (single precision over FFT_s, the pitch
// filter's) and AutoCorrelationIpp (double precision over a real FFT in the packed Perm layout).
// Each kind computes only its own precision; the other one does nothing and answers 0.
//
// Life cycle: made empty by createAutoCorrelation, usable after init(order), which may be repeated.
// Threads: one thread at a time per object (the buffers are per object); computing allocates
// nothing.

#include <memory>

class AutoCorrelation
{
public:
    virtual ~AutoCorrelation() = default;

    /// Prepares for blocks of B = 2^(order - 1) samples (transform length N = 2^order); returns B.
    /// An order outside 1 .. 27 leaves the object without a transform and returns 0.
    virtual int init(int order) = 0;
    /// B: the block length, which is also the number of lags produced.
    virtual int getHalfSize() const = 0;
    /// B doubles in, r(0) .. r(B-1) out; returns r(0). The base does nothing and returns 0.
    virtual double computeDouble(const double* input, double* output);
    /// B floats in, r(0) .. r(B-1) out; returns r(0). The base does nothing and returns 0.
    virtual float computeFloat(const float* input, float* output);
    /// As computeFloat from the block's power spectrum already at hand: |X[k]|^2 of the 2B-point
    /// DFT of the zero-padded block, k = 0 .. B (B + 1 values) in, r(0) .. r(B-1) out; returns
    /// r(0). The base does nothing and returns 0.
    virtual float computeFromPower(const float* power, float* output);
};

/// Type 0 or 2: single precision (AutoCorrelationFFT_s); 1: double precision (AutoCorrelationIpp);
/// any other type: none. The object is empty until init.
std::unique_ptr<AutoCorrelation> createAutoCorrelation(int type);
