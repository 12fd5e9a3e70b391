#pragma once
// vec::PaddedPowerSpectrum: the power spectrum |X[k]|^2, k = 0 .. N/2 - 1, of an N-point real DFT
// (N = 2^order) whose input is zero from N/4 on -- a short window padded to a long transform for a
// finer bin grid. Only the N/4 samples that are not zero are transformed: with L = N/4,
//   X[4m]             = the L-point real DFT of x,
//   X[4m + 1]         = the L-point complex DFT of x[n] e^(-2 pi i n / N),
//   X[4m + 3]         = conj X[N - 4m - 3], which is X[4(L - 1 - m) + 1],
//   X[8j + 2]         = the L/2-point complex DFT of e^(-4 pi i n / N) (x[n] - i x[n + L/2]),
//   X[8j + 6]         = conj X[N - 8j - 6], which is X[8(L/2 - 1 - j) + 2],
// three transforms of a quarter and an eighth of the length in place of the full one (about 30 %
// less work at 8192 points). The powers agree with the full transform within float rounding.
// computeWithSecond carries a second real sequence of N/4 points (the pitch filter's block for its
// autocorrelation) in the imaginary part of the first transform.
//
// Life cycle and threads as RealFftPlan (RealFftPlan.h): init plans under the layer's planner
// mutex (never on an audio thread); compute allocates nothing and takes no lock; one object is used
// by one thread at a time (its work areas are its own).

#include <memory>

namespace vec {

class PaddedPowerSpectrum
{
public:
    /// Smallest and largest supported orders (16 .. 2^27 points).
    static constexpr int kMinOrder = 4;
    static constexpr int kMaxOrder = 27;

    PaddedPowerSpectrum();
    ~PaddedPowerSpectrum();
    PaddedPowerSpectrum(const PaddedPowerSpectrum&) = delete;
    PaddedPowerSpectrum& operator=(const PaddedPowerSpectrum&) = delete;

    /// Prepares for N = 2^order points; drops a previous set-up first. False (and none) for an
    /// order outside kMinOrder .. kMaxOrder or when FFTW cannot plan.
    bool init(int order);
    void reset();

    bool isValid() const;
    /// N, or 0 without a set-up.
    int size() const;

    /// The object's own input area of N/4 values (zeros after init; none without a set-up): a
    /// caller that writes its samples there saves compute a copy.
    float* inputBuffer();
    /// input: the N/4 leading samples (the rest of the N are zero), the input buffer or any other
    /// array; power: N/2 values, the power of bins 0 .. N/2 - 1, each at least `floor` (a NaN
    /// stays NaN). Without a set-up nothing is written.
    void compute(const float* input, float* power, float floor = 0.0f);
    /// As compute, and in the same pass the power of a second real sequence: `second` holds
    /// secondLength values (clamped to 0 .. N/4; zeros up to N/4 points), secondPower receives the
    /// power of bins 0 .. N/8 of its N/4-point DFT (N/8 + 1 values, not floored). The two real
    /// sequences go through one complex transform of N/4 points as its real and imaginary parts,
    /// in place of compute's real transform: a caller that needs both saves a real transform.
    /// Both agree with their own transforms within float rounding. Nothing is written without a
    /// set-up or with a null array.
    void computeWithSecond(const float* input, float* power, float floor, const float* second, int secondLength,
                           float* secondPower);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace vec
