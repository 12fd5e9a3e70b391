#pragma once
// GaussFilterBaseDotProduct: Gaussian smoothing of a float or double sequence, one dot product of
// the kernel per output value, the ends mirrored about the first and last sample (the first sample
// itself not repeated: x2 x1 | x0 x1 x2 ...). The kernel is kept in both precisions so that either
// sequence costs one vector dot product per value; only the two ends go through a scratch copy.
//
// generateGaussianKernel3 fills a kernel of n taps, centred on tap n / 2, that sums to 1.
//
// Threads: one thread at a time (the scratch belongs to the caller).

#include "platform/vector/aligned_allocator.h"

/// kernel resized to n and filled with the normalised Gaussian of standard deviation sigma (taps).
void generateGaussianKernel3(double sigma, int n, aligned_vector<double>& kernel);

class GaussFilterBaseDotProduct
{
public:
    virtual ~GaussFilterBaseDotProduct() = default;

    /// size 0 means 2 * ceil(3 sigma) + 1; the size is made odd. sigma <= 0 empties the kernel
    /// (no smoothing). Rebuilds only when sigma or the size change.
    void setup(int size, double sigma);

    /// length values of input -> output (resized to length; not the input). With fewer than 3 taps, or fewer
    /// than taps - 1 input values (the mirrored ends need them), the input is copied unchanged.
    void apply(const float* input, int length, aligned_vector<float>& scratch, aligned_vector<float>& output) const;
    void apply(const double* input, int length, aligned_vector<double>& scratch, aligned_vector<double>& output) const;

    double getSigma() const { return sigma; }
    int getSize() const { return size; }
    const aligned_vector<double>& getKernel() const { return kernel; }

private:
    double sigma = 0.0;
    int size = 0;
    aligned_vector<double> kernel;
    aligned_vector<float> kernelFloat;
};
