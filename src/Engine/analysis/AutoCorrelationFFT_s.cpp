#include "Engine/analysis/AutoCorrelationFFT_s.h"

#include "platform/vector/VectorOps.h"

#include <cmath>

int AutoCorrelationFFT_s::init(int order)
{
    fft.reset();
    halfSize = 0;
    size = 0;
    // 2^27 is the largest transform the FFT layer plans; beyond it N would not fit an int anyway.
    if (order < 1 || order > 27)
        return 0;
    size = static_cast<int>(std::pow(2.0, order));
    halfSize = size / 2;
    timeBuffer.assign(static_cast<size_t>(size) + 2, 0.0f);
    spectrumBuffer.assign(static_cast<size_t>(size) + 2, 0.0f);
    // Implementation 0, not scaled: the final multiplication by 1/N removes the factor N.
    fft = createFFT_s(size, 0, false);
    return halfSize;
}

float AutoCorrelationFFT_s::computeFloat(const float* input, float* output)
{
    if (!fft || fft->getSize() != size || size == 0)
        return 0.0f;
    float* time = timeBuffer.data();
    float* spectrum = spectrumBuffer.data();
    vec::copy(input, time, halfSize);
    vec::zero(time + halfSize, size - halfSize);
    fft->forward(time, spectrum);
    // Bins 0 .. N/2 become (power, 0); the Nyquist bin enters the inverse as its power too.
    // One pass over the pairs (the power and the zero written in place).
    const int bins = halfSize + 1;
    for (int k = 0; k < bins; ++k) {
        const float re = spectrum[2 * k];
        const float im = spectrum[2 * k + 1];
        spectrum[2 * k] = re * re + im * im;
        spectrum[2 * k + 1] = 0.0f;
    }
    return inverseOfPower(output);
}

float AutoCorrelationFFT_s::computeFromPower(const float* power, float* output)
{
    if (!fft || fft->getSize() != size || size == 0)
        return 0.0f;
    float* spectrum = spectrumBuffer.data();
    const int bins = halfSize + 1;
    for (int k = 0; k < bins; ++k) {
        spectrum[2 * k] = power[k];
        spectrum[2 * k + 1] = 0.0f;
    }
    return inverseOfPower(output);
}

float AutoCorrelationFFT_s::inverseOfPower(float* output)
{
    float* time = timeBuffer.data();
    fft->inverse(spectrumBuffer.data(), time);
    const double scale = 1.0 / size;
    vec::mulC(time, static_cast<float>(scale), output, halfSize);
    return static_cast<float>(time[0] * scale);
}
