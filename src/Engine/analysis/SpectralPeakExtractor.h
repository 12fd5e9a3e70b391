#pragma once
// SpectralPeakExtractor: the strongest peaks of one spectrum column as (frequency, level) pairs,
// optionally found on the Gaussian-smoothed spectrum. A peak is a local maximum above the minimum
// level, refined by the parabola through its neighbours, kept when its frequency lies in the band;
// the strongest maxPeaks are written, the rest of the output zero-filled.
//
// The creator supplies the level conversions (the settings' minimum level in dB to the units of
// the spectrum it passes, and a peak's level to the units written out) and, for a dynamic radius,
// the base width of the smoothing. The frequency analyzer calls findPeaks for each spectrogram
// column whose context carries an extractor.
//
// Threads: one thread at a time (the analysis thread of the column store that owns it).

#include "Engine/analysis/FFTPointsBase.h"
#include "Engine/analysis/GaussFilter.h"
#include "platform/vector/aligned_allocator.h"

#include <functional>
#include <utility>
#include <vector>

namespace Options {
class AnalyzerData;
}

using SpectralPeak = std::pair<float, float>; ///< (frequency in Hz, level)

/// Scans values[first .. end) for peaks above minLevel (a climb may end on values[end]), keeps those
/// with minFrequency <= frequency <= maxFrequency, sorts them by level (highest first) and keeps at
/// most maxCount when maxCount >= 1. values must hold at least end + 1 entries.
void listPeaks(const float* values, const FFTPointsBase& grid, int first, int end, int maxCount, std::vector<SpectralPeak>& peaks,
               float minLevel, float minFrequency, float maxFrequency);

class SpectralPeakExtractor
{
public:
    /// dB -> spectrum units for the minimum level; spectrum units -> output units for the peaks.
    using LevelToSpectrum = std::function<float(double)>;
    using LevelToOutput = std::function<float(float)>;
    /// The smoothing base width at a frame, for a dynamic radius.
    using WidthSource = std::function<double(int)>;

    SpectralPeakExtractor(const FFTPointsBase& grid, LevelToSpectrum toSpectrum, LevelToOutput toOutput, WidthSource width = {});

    /// Takes the peak settings (count, minimum level, band, smoothing) and sets up the filter.
    void configure(const Options::AnalyzerData& settings);

    /// Finds the peaks of spectrum (count values) and writes min(maxPeaks, outputPairs) pairs to
    /// output; pairs beyond the peaks found are 0. Nothing is written when maxPeaks or outputPairs
    /// is 0 or the spectrum has fewer than 64 values. centreFrame: the column's centre frame.
    void findPeaks(const float* spectrum, int count, int centreFrame, float* output, int outputPairs);

    int getMaxPeaks() const { return maxPeaks; }
    const std::vector<SpectralPeak>& getPeaks() const { return peaks; }
    const aligned_vector<float>& getSmoothed() const { return smoothed; }

    // Settings as configure sets them (public for the creator and the tests).
    int maxPeaks = 0;
    float minLevel = -60.0f;
    float minFrequency = 50.0f;
    float maxFrequency = 5000.0f;
    bool smooth = false;
    bool dynamicRadius = false;
    float radius = 0.8f;

private:
    FFTPointsBase grid;
    LevelToSpectrum levelToSpectrum;
    LevelToOutput levelToOutput;
    WidthSource widthSource;
    GaussFilter filter;
    aligned_vector<float> smoothed;
    std::vector<SpectralPeak> peaks;
};
