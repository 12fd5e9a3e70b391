#pragma once
// FFT_d: real-input FFT in double precision; the contract of FFT_s (FFT_s.h) with double in
// place of float, except that the power outputs include the Nyquist bin (N/2 + 1 values).

#include <memory>

class FFT_d
{
public:
    virtual ~FFT_d() = default;

    /// (Re)initialises for N = 2^ceil(log2(size)) points; frees the previous set-up first.
    virtual void init(int size, bool scaleForward) = 0;
    /// N values -> N + 2 values (CCS). output may be input itself (then N + 2 values long).
    virtual void forward(const double* input, double* output) = 0;
    /// N + 2 values (CCS) -> N values; input is not modified.
    virtual void inverse(const double* input, double* output) = 0;
    /// N values -> the power of bins 0 .. N/2 (N/2 + 1 values, the Nyquist bin included).
    virtual void forwardMagnitude(const double* input, double* output) = 0;
    /// N values -> output of N + 2 values: the CCS spectrum, then its power of bins 0 .. N/2
    /// written over the start of output (N/2 + 1 values).
    virtual void forwardMagnitudeInPlace(const double* input, double* output) = 0;
    /// N, the transform length (0 when the set-up failed or init was not called).
    virtual int getSize() const = 0;
};

/// A new transform, or none for a type outside 0 .. 3; initialised when size is not 0.
std::unique_ptr<FFT_d> createFFT_d(int size, int type, bool scaleForward);

/// The benchmark names of the double-precision types: 2 "iA_d", 3 "iF_d", 4 "pF_d", 5 "W_d";
/// any other type "unknown fft type".
const char* fftTypeNameDouble(int type);
