#include "Engine/generator/ResonanceResponse.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

// Fant's resonator: poles at -pi B +- j 2 pi F, normalised to 1 at 0 Hz (frequencies in Hz).
double fantResonator(double f, double centre, double halfBandwidth)
{
    const double b2 = halfBandwidth * halfBandwidth;
    const double below = b2 + (f - centre) * (f - centre);
    const double above = b2 + (f + centre) * (f + centre);
    return (b2 + centre * centre) / std::sqrt(below * above);
}

double fantShape(double f, double centre, double halfBandwidth)
{
    const double peak = fantResonator(centre, centre, halfBandwidth);
    const double r = fantResonator(f, centre, halfBandwidth);
    // A bandwidth so wide that the resonator barely rises: its normalised curve.
    if (peak - 1.0 < 1e-6)
        return r / peak;
    return std::max(0.0, (r - 1.0) / (peak - 1.0));
}

// The cookbook's peaking equaliser: |H(e^jw)| with A^2 = the peak height.
double peakingBiquad(double f, double centre, double bandwidth, double height, double sampleRate)
{
    // A height of 0 would divide by zero: limit it to -80 dB.
    const double a = std::sqrt(std::max(height, 1e-8));
    const double w0 = 2.0 * std::numbers::pi * centre / sampleRate;
    const double alpha = std::sin(w0) * bandwidth / (2.0 * centre);
    const double c = -2.0 * std::cos(w0);
    const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * f / sampleRate);
    const std::complex<double> z2 = z1 * z1;
    const std::complex<double> num = (1.0 + alpha * a) + c * z1 + (1.0 - alpha * a) * z2;
    const std::complex<double> den = (1.0 + alpha / a) + c * z1 + (1.0 - alpha / a) * z2;
    return std::abs(num) / std::abs(den);
}

} // namespace

double ResonanceResponse::ownPeak(double frequency, double bandwidth)
{
    if (!(frequency > 0.0) || !(bandwidth > 0.0))
        return 1.0;
    return std::max(1.0, fantResonator(frequency, frequency, bandwidth / 2.0));
}

double ResonanceResponse::factor(int model, const Options::FilterParamBase& filter, double hz, double sampleRate)
{
    const double centre = filter.frequency;
    const double bandwidth = filter.bandwidth;
    if (!(centre > 0.0) || !(bandwidth > 0.0) || !(sampleRate > 0.0) || centre >= sampleRate / 2.0)
        return 1.0;
    const double height = std::max(filter.gain, 0.0) * ownPeak(centre, bandwidth);
    const double half = bandwidth / 2.0;
    double shape = 0.0;
    switch (model) {
    case 0: shape = fantShape(hz, centre, half); break;
    case 2: {
        const double d = std::fabs(hz - centre);
        shape = d < bandwidth ? 0.5 * (1.0 + std::cos(std::numbers::pi * d / bandwidth)) : 0.0;
        break;
    }
    case 3: {
        const double x = (hz - centre) / half;
        shape = 1.0 / (1.0 + x * x);
        break;
    }
    default: return peakingBiquad(hz, centre, bandwidth, height, sampleRate);
    }
    return 1.0 + (height - 1.0) * shape;
}
