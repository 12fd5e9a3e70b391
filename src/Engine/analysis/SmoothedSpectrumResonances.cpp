#include "Engine/analysis/SmoothedSpectrumResonances.h"

#include "Engine/analysis/GaussFilter.h"
#include "Engine/analysis/SpectralPeakExtractor.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double tiltCorner = 50.0; // Hz: the pre-emphasis rises by 12 dB per octave above it
}

std::vector<double> smoothedSpectrumResonances(const float* levels, int bins, const FFTPointsBase& grid, double sigmaHz, int count,
                                               double minFrequency, double maxFrequency)
{
    std::vector<double> out;
    if (levels == nullptr || bins < 3 || count < 1 || !(grid.binsPerHz > 0.0))
        return out;
    aligned_vector<float> power(static_cast<size_t>(bins));
    for (int i = 0; i < bins; ++i) {
        const double ratio = i * grid.binWidth / tiltCorner;
        const double tilt = (1.0 + ratio * ratio) * (1.0 + ratio * ratio);
        const double p = std::pow(10.0, std::clamp(double(levels[i]), -300.0, 300.0) / 10.0) * tilt;
        power[size_t(i)] = float(std::min(p, 1e30));
    }
    GaussFilter filter;
    filter.setup(0, sigmaHz * grid.binsPerHz);
    aligned_vector<float> smoothed;
    filter.smooth(power.data(), bins, smoothed);
    std::vector<SpectralPeak> peaks;
    listPeaks(smoothed.data(), grid, 1, bins - 1, count, peaks, 0.0f, float(minFrequency), float(maxFrequency));
    for (const SpectralPeak& p : peaks)
        out.push_back(p.first);
    std::sort(out.begin(), out.end());
    return out;
}

double resonanceSmoothingSigma(double f0)
{
    return f0 > 0.0 ? std::max(60.0, 0.5 * f0) : 100.0;
}
