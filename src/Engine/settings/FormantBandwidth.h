#pragma once
// Bandwidths and digital-resonator coefficients of vocal-tract resonances (formants).
//
// formantBandwidth gives the bandwidth a resonance typically has at a frequency; the tone
// generator's resonances take it as their default whenever their frequency is set.
// resonatorCoefficients gives the coefficients of the two-pole resonator of a cascade/parallel
// formant synthesiser,
//     y[n] = a x[n] + b y[n-1] + c y[n-2],
// which has unit gain at zero frequency (a + b + c = 1).
//
// Threads: pure functions, callable from any thread.

/// Bandwidth in Hz of a resonance at `frequencyHz`: f^2 / 240000 + f / 61 + 42
/// (42 Hz at 0 Hz, about 51.24 Hz at 500 Hz, 62.56 Hz at 1000 Hz, 128.68 Hz at 3000 Hz).
double formantBandwidth(double frequencyHz);

/// The same bandwidth under the name the resonance filters use for it.
inline double defaultFormantBandwidth(double frequencyHz)
{
    return formantBandwidth(frequencyHz);
}

/// Coefficients of the resonator for a frequency and a bandwidth, both divided by the sample rate
/// (cycles per sample): r = exp(-pi W), c = -r^2, b = 2 r cos(2 pi F), a = 1 - b - c.
void resonatorCoefficients(double& a, double& b, double& c, double normalizedFrequency,
                           double normalizedBandwidth);
