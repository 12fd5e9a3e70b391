#pragma once
// vec::ComplexDftPlan: a prepared forward complex DFT of any length n >= 1, double precision,
// over FFTW: X[k] = sum of x[j] e^(-2 pi i j k / n), optionally divided by n.
// FFTW picks fast algorithms for every length (powers of two, other composites and primes).
//
// Threads and arrays as for RealFftPlan (RealFftPlan.h): init plans under the layer's planner
// mutex (not on audio threads); forward allocates nothing; src and dst may be the same array.

#include "platform/vector/RealFftPlan.h"

#include <complex>
#include <memory>

namespace vec {

class ComplexDftPlan
{
public:
    /// Largest supported length (2^26 points, 1 GiB per buffer).
    static constexpr int kMaxLength = 1 << 26;

    ComplexDftPlan();
    ~ComplexDftPlan();
    ComplexDftPlan(const ComplexDftPlan&) = delete;
    ComplexDftPlan& operator=(const ComplexDftPlan&) = delete;

    /// Prepares the forward transform of `length` points; drops a previous plan first. False (and
    /// no plan) for a length outside 1 .. kMaxLength or when FFTW cannot plan.
    bool init(int length, FftScaling scaling);
    void reset();

    bool isValid() const;
    /// The length, or 0 without a plan.
    int size() const;

    /// length values -> length values. Without a plan nothing is written.
    void forward(const std::complex<double>* src, std::complex<double>* dst);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace vec
