#include "Engine/analysis/WindowGenerator.h"

#include "Engine/analysis/ComplexFFT_d.h"
#include "Engine/analysis/WindowFunction.h"
#include "platform/vector/VectorMath.h"
#include "platform/vector/VectorOps.h"
#include "platform/vector/VectorWindows.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace WindowGeneratorImpl {

// The index whose value stands for sample k: windows are computed on the first half only, so
// that they are exactly symmetric.
inline int mirrored(int k, int n)
{
    return std::min(k, n - 1 - k);
}

// Copies w[0 .. n/2) onto the second half in reverse; the middle of an odd length stays.
inline void mirrorFirstHalf(float* w, int n)
{
    const int m = n / 2;
    vec::flip(w, w + (n - m), m);
}

} // namespace WindowGeneratorImpl


WindowGenerator::WindowGenerator() = default;
WindowGenerator::~WindowGenerator() = default;

void WindowGenerator::generate(int number, aligned_vector<float>& out)
{
    const int n = static_cast<int>(out.size());
    float* w = out.data();
    vec::set(1.0f, w, n);
    if (n <= 1)
        return;

    switch (number) {
    case WindowFunction::Hamming: vec::winHamming(w, n); break;
    case WindowFunction::Hann: vec::winHann(w, n); break;
    case WindowFunction::BlackmanOptimal: vec::winBlackmanOpt(w, n); break;
    case WindowFunction::Bartlett: vec::winBartlett(w, n); break;
    case WindowFunction::Nuttall: cosineSum(w, n, 0.355768, 0.487396, 0.144232, 0.012604); break;
    case WindowFunction::BlackmanNuttall:
        cosineSum(w, n, 0.3635819, 0.4891775, 0.1365995, 0.0106411);
        break;
    case WindowFunction::BlackmanHarris: cosineSum(w, n, 0.35875, 0.48829, 0.14128, 0.01168); break;
    case WindowFunction::DolphChebyshev: dolphChebyshev(w, n); break;
    case WindowFunction::FlatTop: flatTop(w, n); break;
    case WindowFunction::HannPoisson: hannPoisson(w, n); break;
    case WindowFunction::Gaussian: gaussian(w, n); break;
    default: break; // rectangular: the ones stay
    }
}

void WindowGenerator::cosineSum(float* w, int n, double a0, double a1, double a2, double a3)
{
    const float h = static_cast<float>(2.0 * std::numbers::pi / (n - 1));
    if (n % 2 != 0 || n < 4) {
        // Per sample: cosines of float angles, the sum in double.
        for (int k = 0; k < n; ++k) {
            const float x = static_cast<float>(WindowGeneratorImpl::mirrored(k, n)) * h;
            const double sum = a0 + (-a1) * std::cos(x) + a2 * std::cos(2.0f * x) + (-a3) * std::cos(3.0f * x);
            w[k] = static_cast<float>(sum);
        }
        return;
    }
    // Even lengths: the first half from c = cos(kh) with cos 2x = 2c^2 - 1 and
    // cos 3x = (4c^2 - 3) c, in single precision, then mirrored.
    const int m = n / 2;
    floatScratch.resize(static_cast<size_t>(m));
    float* c = floatScratch.data();
    vec::vectorSlope(c, m, 0.0, h);
    vec::cos(c, c, m);
    const float fa0 = static_cast<float>(a0);
    const float fa1 = static_cast<float>(-a1);
    const float fa2 = static_cast<float>(a2);
    const float fa3 = static_cast<float>(-a3);
    for (int k = 0; k < m; ++k) {
        const float c2 = c[k] * c[k];
        float v = fa0;
        v += fa1 * c[k];
        v += fa2 * (2.0f * c2 - 1.0f);
        if (a3 != 0.0)
            v += fa3 * ((4.0f * c2 - 3.0f) * c[k]);
        w[k] = v;
    }
    WindowGeneratorImpl::mirrorFirstHalf(w, n);
}

void WindowGenerator::flatTop(float* w, int n)
{
    constexpr float a0 = 0.21557894f;
    constexpr float a1 = 0.41663158f;
    constexpr float a2 = 0.27726316f;
    constexpr float a3 = 0.083578944f;
    constexpr float a4 = 0.006947368f;
    const float h = static_cast<float>(2.0 * std::numbers::pi / (n - 1));
    for (int k = 0; k < n; ++k) {
        const float angle = static_cast<float>(WindowGeneratorImpl::mirrored(k, n)) * h;
        w[k] = a0 + (-a1) * std::cos(angle) + a2 * std::cos(2.0f * angle) + (-a3) * std::cos(3.0f * angle)
            + a4 * std::cos(4.0f * angle);
    }
}

void WindowGenerator::hannPoisson(float* w, int n)
{
    constexpr float alpha = 2.0f;
    const float c = static_cast<float>(n - 1) * 0.5f;
    const float invC = 1.0f / c;
    const float step = 6.2831855f / static_cast<float>(n - 1);
    const int m = n / 2;
    for (int k = 0; k < m; ++k) {
        const float r = static_cast<float>(k) * step;
        const float hann = 0.5f * (1.0f - std::cos(r));
        const float poisson = std::exp(-alpha * std::fabs(static_cast<float>(k) - c) * invC);
        w[k] = hann * poisson;
    }
    WindowGeneratorImpl::mirrorFirstHalf(w, n);
    if (n % 2 != 0)
        w[m] = 1.0f;
}

void WindowGenerator::gaussian(float* w, int n)
{
    const float c = static_cast<float>(n - 1) * 0.5f;
    const float sigma = 0.1f * c;
    const float e = 2.0f * sigma * sigma;
    const int m = (n + 1) / 2; // the first half and, for odd n, the middle
    floatScratch.resize(static_cast<size_t>(m));
    float* t = floatScratch.data();
    vec::vectorSlope(t, m, -static_cast<double>(c), 1.0);
    vec::sqr(t, t, m);
    vec::mulC(t, -1.0f / e, m);
    vec::exp(t, w, m);
    WindowGeneratorImpl::mirrorFirstHalf(w, n);
}

void WindowGenerator::dolphChebyshev(float* w, int n)
{
    const double order = n - 1;
    const double ripple = std::pow(10.0, std::fabs(chebyshevAttenuation) / 20.0);
    const double beta = std::cosh(std::acosh(ripple) / order);

    // p[k]: the Chebyshev polynomial of degree n-1 at beta cos(pi k / n).
    doubleScratch.resize(static_cast<size_t>(n));
    double* p = doubleScratch.data();
    for (int k = 0; k < n; ++k) {
        const double y = beta * std::cos(std::numbers::pi * k / n);
        if (y > 1.0)
            p[k] = std::cosh(order * std::acosh(y));
        else if (y < -1.0)
            p[k] = ((n - 1) % 2 == 0 ? 1.0 : -1.0) * std::cosh(order * std::acosh(-y));
        else
            p[k] = std::cos(order * std::acos(y));
    }

    complexIn.resize(static_cast<size_t>(n));
    complexOut.resize(static_cast<size_t>(n));
    if (n % 2 == 0) {
        // Even lengths: a half-sample shift, e^(i pi k / n), centres the window between two bins.
        for (int k = 0; k < n; ++k)
            complexIn[k] = p[k] * std::polar(1.0, std::numbers::pi * k / n);
    } else {
        for (int k = 0; k < n; ++k)
            complexIn[k] = {p[k], 0.0};
    }

    if (!chebyshevTransform || chebyshevLength != n) {
        if (!chebyshevTransform)
            chebyshevTransform = createComplexFFT_d(0, 0, false);
        if (chebyshevTransform)
            chebyshevTransform->init(n, false);
        chebyshevLength = n;
    }
    if (!chebyshevTransform || chebyshevTransform->getSize() != n)
        return; // no transform: the window stays rectangular (the failure was logged)
    chebyshevTransform->forward(complexIn.data(), complexOut.data());

    // The window is the real part of the spectrum, read outwards from the middle.
    double* v = doubleScratch.data();
    if (n % 2 == 0) {
        const int m = n / 2;
        for (int j = 0; j < m; ++j) {
            v[j] = complexOut[m - j].real();
            v[n - 1 - j] = v[j];
        }
    } else {
        const int m = (n - 1) / 2;
        for (int j = 0; j < m; ++j) {
            v[j] = complexOut[m - j].real();
            v[n - 1 - j] = v[j];
        }
        v[m] = complexOut[0].real();
    }
    // Divided (not multiplied by the reciprocal) so that the peak becomes exactly 1.
    const double peak = vec::max(v, n);
    if (peak > 0.0 && std::isfinite(peak)) {
        for (int k = 0; k < n; ++k)
            v[k] /= peak;
    }
    vec::convert(v, w, n);
}
