#pragma once
// GaussFilterConv<T>: Gaussian smoothing of a spectrum. generateGaussianKernel makes a kernel of
// `length` taps (odd) with standard deviation `sigma` (bins) that sums to 1; convolve gives each
// value the kernel-weighted mean centred on it, the input reflected at both ends. A kernel of
// fewer than 3 taps, or longer than twice the input, leaves the input unchanged.
// Threads: one thread at a time (its buffers are per object).

#include "platform/vector/aligned_allocator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

template <typename T>
class GaussFilterConv
{
public:
    void generateGaussianKernel(double newSigma, int newLength)
    {
        sigma = newSigma;
        length = std::max(newLength, 0);
        kernel.assign(static_cast<size_t>(length), T(0));
        if (length == 0 || !(sigma > 0.0))
            return;
        static const double inverseRootTwoPi = 1.0 / std::sqrt(2.0 * std::numbers::pi);
        const int c = length / 2;
        for (int i = 0; i <= c && i < length; ++i) {
            const double x = (i - c) / sigma;
            kernel[static_cast<size_t>(i)] = static_cast<T>(std::exp(-0.5 * x * x) * (1.0 / sigma) * inverseRootTwoPi);
        }
        for (int i = c + 1; i < length; ++i)
            kernel[static_cast<size_t>(i)] = kernel[static_cast<size_t>(2 * c - i)];
        double total = 0.0;
        for (T v : kernel)
            total += v;
        if (total > 0.0) {
            for (T& v : kernel)
                v = static_cast<T>(v / total);
        }
    }

    /// Empties the kernel (no smoothing).
    void clearKernel()
    {
        kernel.clear();
        sigma = 0.0;
        length = 0;
    }

    /// n values of input -> output (resized to n).
    void convolve(const T* input, int n, aligned_vector<T>& output)
    {
        output.resize(static_cast<size_t>(std::max(n, 0)));
        const int taps = static_cast<int>(kernel.size());
        if (n <= 0)
            return;
        if (taps < 3 || taps > 2 * n) {
            std::copy(input, input + n, output.begin());
            return;
        }
        const int h = taps / 2;
        // input reflected at both ends: x[h] .. x[1], x[0] .. x[n-1], x[n-2] .. x[n-1-h]
        padded.resize(static_cast<size_t>(n + 2 * h));
        for (int i = 0; i < h; ++i)
            padded[static_cast<size_t>(i)] = input[h - i];
        std::copy(input, input + n, padded.begin() + h);
        for (int i = 0; i < h; ++i)
            padded[static_cast<size_t>(n + h + i)] = input[n - 2 - i];
        // Only the n outputs centred on the input are needed of the full convolution.
        convolved.resize(static_cast<size_t>(n));
        const T* k = kernel.data();
        for (int m = 0; m < n; ++m) {
            const T* p = padded.data() + m;
            T acc = T(0);
            for (int j = 0; j < taps; ++j)
                acc += k[j] * p[taps - 1 - j];
            convolved[static_cast<size_t>(m)] = acc;
        }
        std::copy(convolved.begin(), convolved.end(), output.begin());
    }

    double getSigma() const { return sigma; }
    int getLength() const { return length; }
    const aligned_vector<T>& getKernel() const { return kernel; }

private:
    double sigma = 0.0;
    int length = 0;
    aligned_vector<T> kernel;
    aligned_vector<T> padded;
    aligned_vector<T> convolved;
};
