#include "Engine/analysis/GaussFilterBaseDotProduct.h"

#include "platform/vector/VectorMath.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Wider kernels than this are not a smoothing of a spectrum any more; the bound keeps an absurd
// setting from asking for gigabytes.
constexpr double maxKernelSize = 1 << 20;

template <typename T>
void applyKernel(const T* kernel, int k, const T* x, int n, aligned_vector<T>& scratch, aligned_vector<T>& out)
{
    out.resize(size_t(std::max(n, 0)));
    if (n <= 0)
        return;
    if (k < 3 || n < k - 1) {
        vec::copy(x, out.data(), n);
        return;
    }
    const int h = k / 2;
    scratch.resize(size_t(h + k - 1));
    T* s = scratch.data();
    // Head: x[h] .. x[1], then x[0] .. x[k-2].
    for (int i = 0; i < h; ++i)
        s[i] = x[h - i];
    std::copy(x, x + (k - 1), s + h);
    for (int j = 0; j < h; ++j)
        out[size_t(j)] = T(vec::dotProduct(kernel, s + j, k));
    for (int j = h; j < n - h; ++j)
        out[size_t(j)] = T(vec::dotProduct(kernel, x + (j - h), k));
    // Tail: x[n-k+1] .. x[n-1], then x[n-2], x[n-3] ...
    std::copy(x + (n - k + 1), x + n, s);
    for (int i = 0; i < h; ++i)
        s[k - 1 + i] = x[n - 2 - i];
    for (int j = 0; j < h; ++j)
        out[size_t(n - h + j)] = T(vec::dotProduct(kernel, s + j, k));
}

} // namespace

void generateGaussianKernel3(double sigma, int n, aligned_vector<double>& kernel)
{
    kernel.resize(size_t(std::max(n, 0)));
    if (n <= 0)
        return;
    const double centre = std::floor(n / 2.0);
    for (int i = 0; i < n; ++i) {
        const double t = (i - centre) / sigma;
        kernel[size_t(i)] = -t * t / 2.0;
    }
    vec::exp(kernel.data(), kernel.data(), n);
    vec::mulC(kernel.data(), (1.0 / sigma) * (1.0 / std::sqrt(2.0 * std::numbers::pi)), n);
    const double total = vec::sum(kernel.data(), n);
    if (total > 0.0)
        vec::mulC(kernel.data(), 1.0 / total, n);
}

void GaussFilterBaseDotProduct::setup(int newSize, double newSigma)
{
    double wanted = newSize;
    if (newSize == 0)
        wanted = 2.0 * std::ceil(3.0 * newSigma) + 1.0;
    wanted = std::clamp(wanted, 0.0, maxKernelSize);
    const int odd = int(wanted) | 1;
    if (newSigma == sigma && odd == size)
        return;
    sigma = newSigma;
    size = odd;
    if (sigma > 0.0) {
        generateGaussianKernel3(sigma, size, kernel);
        kernelFloat.resize(kernel.size());
        vec::convert(kernel.data(), kernelFloat.data(), size);
    } else {
        kernel.clear();
        kernelFloat.clear();
    }
}

void GaussFilterBaseDotProduct::apply(const float* input, int length, aligned_vector<float>& scratch, aligned_vector<float>& output) const
{
    applyKernel(kernelFloat.data(), int(kernelFloat.size()), input, length, scratch, output);
}

void GaussFilterBaseDotProduct::apply(const double* input, int length, aligned_vector<double>& scratch,
                                      aligned_vector<double>& output) const
{
    applyKernel(kernel.data(), int(kernel.size()), input, length, scratch, output);
}
