#pragma once
// FFT_s: real-input FFT in single precision, the transform of the frequency analyzer and the
// FFT autocorrelation. FFT_d (FFT_d.h) is the same in double precision.
//
// Length: init(size, ...) rounds size UP to the next power of two, N = 2^ceil(log2(size)); a size
// of 1000 gives N = 1024, so the caller supplies N input values and room for N + 2 outputs. Size
// buffers from getSize(), never from the requested size: a size that is not a power of two (from
// a settings file, say) would otherwise overrun them.
// Spectrum layout (CCS): N + 2 floats, bins 0 .. N/2 as (re, im) pairs, im of bins 0 and N/2 zero.
// Scaling: scaleForward divides the forward transform by N; otherwise neither direction is scaled
// and inverse(forward(x)) = N * x.
// Power ("magnitude" in the names, but squared, no root): re^2 + im^2 per bin.
//
// Failure: a size below 1 or above 2^27 points, or a failed plan, is logged at the error level and
// leaves the object without a transform: getSize() is then 0 and the transforms write nothing.
//
// Threads: one thread at a time per object (its scratch is per object); objects on different
// threads are independent. init plans the transform and may take milliseconds: call it when the
// analysis is set up, never per block on an audio thread. The transforms allocate nothing.

#include <memory>

class FFT_s
{
public:
    virtual ~FFT_s() = default;

    /// (Re)initialises for N = 2^ceil(log2(size)) points; frees the previous set-up first.
    virtual void init(int size, bool scaleForward) = 0;
    /// N values -> N + 2 values (CCS). output may be input itself (then N + 2 values long).
    virtual void forward(const float* input, float* output) = 0;
    /// N + 2 values (CCS) -> N values; input is not modified.
    virtual void inverse(const float* input, float* output) = 0;
    /// N values -> the power of bins 0 .. N/2 - 1 (N/2 values; the Nyquist bin is left out).
    virtual void forwardMagnitude(const float* input, float* output) = 0;
    /// N values -> output of N + 2 values: the CCS spectrum, then its power of bins 0 .. N/2 - 1
    /// written over the start of output (N/2 values).
    virtual void forwardMagnitudeInPlace(const float* input, float* output) = 0;
    /// N, the transform length (0 when the set-up failed or init was not called).
    virtual int getSize() const = 0;
};

/// A new transform, or none for a type outside 0 .. 3 (negative types too). Types 0 and 3 use the
/// fast algorithm choice, 1 and 2 the accurate one (both give the same spectrum here). When size
/// is not 0 the transform is initialised with (size, scaleForward).
std::unique_ptr<FFT_s> createFFT_s(int size, int type, bool scaleForward);

/// The benchmark names of the single-precision implementation types: 2 "iA", 3 "iF", 4 "kR",
/// 5 "kH", 6 "kF", 7 "a1", 8 "a2", 9 "pF", 10 "i2A", 11 "i2F"; any other type (0 and 1 too)
/// "unknown fft type". Types 4 and above are named but not available: createFFT_s gives none.
const char* fftTypeName(int type);
