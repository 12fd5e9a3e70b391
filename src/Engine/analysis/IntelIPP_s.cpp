#include "Engine/analysis/IntelIPP_s.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

IntelIPP_s::IntelIPP_s() = default;
IntelIPP_s::~IntelIPP_s() = default;

void IntelIPP_s::setup(int transformPoints, double sampleRate)
{
    fft.reset();
    spectrum.clear();
    harmonicProbe.reset();
    points = transformPoints;
    // Implementation 0 (the fast algorithm choice), forward transform not scaled.
    fft = createFFT_s(points, 0, false);
    spectrum.assign(static_cast<size_t>(points) + 4, 0.0f);
    dBReference = 0.0;
    // The probe turns frequencies into bin indices: a sample rate that is not a positive finite
    // number would give negative or undefined indices, so the probe then maps every frequency to
    // bin 0.
    const bool usableRate = sampleRate > 0.0 && std::isfinite(sampleRate);
    harmonicProbe.set(usableRate ? points / sampleRate : 0.0, points / 2, spectrum.data());
}

double IntelIPP_s::toPower(double dB) const
{
    return std::exp((dB - dBReference) / dBPerNeper);
}

double IntelIPP_s::toDecibels(double power) const
{
    return dBPerNeper * std::log(std::max(power, static_cast<double>(FLT_MIN))) + dBReference;
}

double IntelIPP_s::toLevel(double power) const
{
    return std::log(std::max(power, static_cast<double>(FLT_MIN))) * levelScale + levelOffset;
}
