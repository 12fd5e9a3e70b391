#pragma once
// vec::RealFftPlan<T>: a prepared real FFT of length N = 2^order (T = float or double), over FFTW.
//
// Packed spectrum layouts (X[k] the DFT sum of x[n] e^(-2 pi i n k / N)):
//   CCS  N + 2 values: (Re X[0], 0, Re X[1], Im X[1], ..., Re X[N/2], 0) -- bins 0 .. N/2 as
//        complex pairs, the imaginary parts of bins 0 and N/2 zero.
//   Perm N values:     (Re X[0], Re X[N/2], Re X[1], Im X[1], ..., Re X[N/2-1], Im X[N/2-1]).
//        For N = 1 just (X[0]).
// Scaling: DivForwardByN divides the forward result by N and leaves the inverse unscaled;
// NoScaling scales neither, so inverse(forward(x)) = N * x.
//
// Life cycle and threads: init() plans the transform (the FFTW planner is process-wide and not
// thread-safe: this layer serialises all planning behind one mutex, so any thread may call init,
// but planning can take milliseconds -- never call it on an audio thread). The transforms
// allocate nothing, take no lock and may run while other threads plan or transform with their own
// plans. One plan is used by one thread at a time (its buffers are per object).
// Arrays: any alignment; src and dst may be the same array or overlap (the plan then goes
// through its own buffers). A 64-byte aligned, separate pair of arrays is transformed directly.

#include <memory>

namespace vec {

enum class FftScaling {
    DivForwardByN, // forward divided by N, inverse unscaled
    NoScaling,     // neither direction scaled
};

template <typename T>
class RealFftPlan
{
public:
    /// Largest supported order: 2^27 points.
    static constexpr int kMaxOrder = 27;

    RealFftPlan();
    ~RealFftPlan();
    RealFftPlan(const RealFftPlan&) = delete;
    RealFftPlan& operator=(const RealFftPlan&) = delete;

    /// Prepares the transform of 2^order points; drops a previous plan first. False (and no plan)
    /// for an order outside 0 .. kMaxOrder or when FFTW cannot plan or the buffers cannot be had.
    bool init(int order, FftScaling scaling);
    /// Drops the plan and its buffers.
    void reset();

    bool isValid() const;
    /// N, or 0 without a plan.
    int size() const;
    int order() const;

    /// N values -> N + 2 values (CCS). Without a plan nothing is written.
    void forwardCCS(const T* src, T* dst);
    /// N + 2 values (CCS) -> N values. Without a plan nothing is written.
    void inverseCCS(const T* src, T* dst);
    /// N values -> N values (Perm). Without a plan nothing is written.
    void forwardPerm(const T* src, T* dst);
    /// N values (Perm) -> N values. Without a plan nothing is written.
    void inversePerm(const T* src, T* dst);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

extern template class RealFftPlan<float>;
extern template class RealFftPlan<double>;

} // namespace vec
