#pragma once
// ComplexFFT_d: forward transform of complex doubles of any length, X[k] = sum of x[j]
// e^(-2 pi i j k / size) (divided by size when scaleForward). A power-of-two size runs as an FFT,
// any other size as a DFT of exactly that length (not padded): init(1000) transforms 1000 values.
//
// Failure: a size below 1 or above 2^26, or a failed plan, is logged at the error level and leaves
// the object without a transform: getSize() is then 0 and forward writes nothing.
// Threads: as FFT_s (FFT_s.h): one thread at a time per object; init plans (not on audio threads).

#include <complex>
#include <memory>

class ComplexFFT_d
{
public:
    virtual ~ComplexFFT_d() = default;

    /// (Re)initialises for `size` points.
    virtual void init(int size, bool scaleForward) = 0;
    /// size values -> size values; input == output is allowed.
    virtual void forward(const std::complex<double>* input, std::complex<double>* output) = 0;
    /// The transform length (0 when the set-up failed or init was not called).
    virtual int getSize() const = 0;
};

/// A new transform, or none for a type outside 0 .. 3; initialised when size is not 0.
std::unique_ptr<ComplexFFT_d> createComplexFFT_d(int size, int type, bool scaleForward);

/// The benchmark names of the complex types: 2 "iA_c", 3 "iF_c", 4 "a1_c"; any other type
/// "unknown complex fft type".
const char* complexFftTypeName(int type);
