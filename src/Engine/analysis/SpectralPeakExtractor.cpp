#include "Engine/analysis/SpectralPeakExtractor.h"

#include "Engine/settings/AnalyzerData.h"

#include <algorithm>

void listPeaks(const float* values, const FFTPointsBase& grid, int first, int end, int maxCount, std::vector<SpectralPeak>& peaks,
               float minLevel, float minFrequency, float maxFrequency)
{
    int i = std::max(first, 0);
    while (i < end) {
        while (i < end && values[i] <= minLevel)
            ++i;
        if (i >= end)
            break;
        // Climb while the next value does not fall: a plateau on top reports its last bin.
        while (i < end && values[i + 1] >= values[i])
            ++i;
        const int k = i;
        // Descend while the values do not rise and stay above the minimum.
        while (i < end && values[i + 1] <= values[i] && values[i + 1] > minLevel)
            ++i;
        double refined = k;
        double level = values[k];
        if (k > 0 && k < grid.halfPoints - 2 && k < end) {
            const double a = values[k - 1];
            const double b = values[k];
            const double c = values[k + 1];
            const double d = a + c - 2.0 * b;
            if (d != 0.0) {
                refined = k + (a - c) / (2.0 * d);
                level = b + (a - c) * (a - c) / (-8.0 * d);
            }
        }
        const float frequency = float(refined * grid.binWidth);
        if (frequency >= minFrequency && frequency <= maxFrequency)
            peaks.emplace_back(frequency, float(level));
        ++i;
    }
    std::stable_sort(peaks.begin(), peaks.end(), [](const SpectralPeak& a, const SpectralPeak& b) { return a.second > b.second; });
    if (maxCount >= 1 && int(peaks.size()) > maxCount)
        peaks.resize(size_t(maxCount));
}

SpectralPeakExtractor::SpectralPeakExtractor(const FFTPointsBase& transformGrid, LevelToSpectrum toSpectrum, LevelToOutput toOutput,
                                             WidthSource width)
    : grid(transformGrid),
      levelToSpectrum(std::move(toSpectrum)),
      levelToOutput(std::move(toOutput)),
      widthSource(std::move(width))
{
}

void SpectralPeakExtractor::configure(const Options::AnalyzerData& settings)
{
    maxPeaks = std::max(settings.numSpectrogramPeaks, 0);
    minLevel = levelToSpectrum ? levelToSpectrum(settings.minPeakIntensity) : float(settings.minPeakIntensity);
    minFrequency = float(settings.minPeakFrequency);
    maxFrequency = float(settings.maxPeakFrequency);
    smooth = settings.useSmoothedCurvesForPeaks;
    // The settings offer no dynamic radius for peaks.
    dynamicRadius = false;
    radius = float(settings.dynamicSmoothingRadius ? settings.smoothedCurveRadiusHz : settings.smoothedCurveRadiusPercent);
    if (!dynamicRadius)
        filter.setup(0, radius * grid.binsPerHz);
}

void SpectralPeakExtractor::findPeaks(const float* spectrum, int count, int centreFrame, float* output, int outputPairs)
{
    // A column holds the pairs its store reserved room for; a count raised since then in the
    // settings must not write past them.
    const int pairs = std::min(maxPeaks, outputPairs);
    if (pairs <= 0 || count < 64 || spectrum == nullptr || output == nullptr)
        return;
    peaks.clear();
    const float* values = spectrum;
    if (smooth) {
        if (dynamicRadius && widthSource)
            filter.setup(0, widthSource(centreFrame) * radius * grid.binsPerHz);
        filter.smooth(spectrum, count, smoothed);
        values = smoothed.data();
    }
    listPeaks(values, grid, 1, count - 1, maxPeaks, peaks, minLevel, minFrequency, maxFrequency);
    const int found = std::min(int(peaks.size()), pairs);
    for (int i = 0; i < found; ++i) {
        output[2 * i] = peaks[size_t(i)].first;
        output[2 * i + 1] = levelToOutput ? levelToOutput(peaks[size_t(i)].second) : peaks[size_t(i)].second;
    }
    std::fill(output + 2 * found, output + 2 * pairs, 0.0f);
}
