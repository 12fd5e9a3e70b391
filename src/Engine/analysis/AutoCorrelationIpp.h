#pragma once
// AutoCorrelationIpp: the double-precision autocorrelation (contract in AutoCorrelation.h) over a
// real FFT in the packed Perm layout, whose first pair holds the two real bins X[0] and X[N/2].
// Threads: one thread at a time.

#include "Engine/analysis/AutoCorrelation.h"
#include "platform/vector/RealFftPlan.h"
#include "platform/vector/aligned_allocator.h"

class AutoCorrelationIpp : public AutoCorrelation
{
public:
    int init(int order) override;
    int getHalfSize() const override { return halfSize; }
    double computeDouble(const double* input, double* output) override;

private:
    int halfSize = 0; ///< B = N / 2: block length and lag count
    int size = 0;     ///< N, the transform length
    vec::RealFftPlan<double> plan;
    aligned_vector<double> timeBuffer;     ///< N + 2 values
    aligned_vector<double> spectrumBuffer; ///< N + 2 values (Perm)
};
