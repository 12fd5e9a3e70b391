#include "Engine/analysis/AutoCorrelationIpp.h"

#include "platform/vector/VectorComplex.h"
#include "platform/vector/VectorOps.h"

#include <cmath>

int AutoCorrelationIpp::init(int order)
{
    plan.reset();
    halfSize = 0;
    size = 0;
    if (order < 1 || order > vec::RealFftPlan<double>::kMaxOrder)
        return 0;
    size = static_cast<int>(std::pow(2.0, order));
    halfSize = size / 2;
    timeBuffer.assign(static_cast<size_t>(size) + 2, 0.0);
    spectrumBuffer.assign(static_cast<size_t>(size) + 2, 0.0);
    // Not scaled in either direction: the final multiplication by 1/N removes the factor N.
    plan.init(order, vec::FftScaling::NoScaling);
    return halfSize;
}

double AutoCorrelationIpp::computeDouble(const double* input, double* output)
{
    if (!plan.isValid() || size == 0)
        return 0.0;
    double* time = timeBuffer.data();
    double* spectrum = spectrumBuffer.data();
    vec::copy(input, time, halfSize);
    vec::zero(time + halfSize, size - halfSize);
    plan.forwardPerm(time, spectrum);
    // Perm: the first pair is (X[0], X[N/2]), both real; then the complex bins 1 .. N/2-1.
    const double dc = spectrum[0];
    const double nyquist = spectrum[1];
    vec::powerSpectrum(spectrum, time, halfSize);
    vec::realToComplex(time, nullptr, spectrum, halfSize);
    spectrum[0] = dc * dc;
    spectrum[1] = nyquist * nyquist;
    plan.inversePerm(spectrum, time);
    const double scale = 1.0 / size;
    vec::mulC(time, scale, output, halfSize);
    return time[0] * scale;
}
