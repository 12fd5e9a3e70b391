// The spectrum model as the hover readout's curves: peaks probed by the spectrum peak finder.
#include "Engine/analysis/FreqViewModelSpectrum.h"

#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/SpectralPeakExtractor.h"
#include "Engine/analysis/SpectrumPeakFinder.h"

#include <limits>

namespace {

const aligned_vector<float>* curveOf(const SpectrumResult& result, int kind)
{
    if (kind == 1 || kind == 2)
        return &result.values;
    if (kind == 4)
        return &result.secondaryValues;
    return nullptr;
}

} // namespace

bool FreqViewModelSpectrum::hasData() const
{
    const FrequencyAnalyzer* analyzer = primaryState.getAnalyzer();
    const SpectrumResult& result = results[static_cast<size_t>(readIndex)];
    // A flat result (silence, or nothing computed yet) has no peak to snap to: its "peak" would be
    // the last bin.
    return analyzer != nullptr && analyzer->halfPoints > 0 && static_cast<int>(result.values.size()) >= analyzer->halfPoints &&
           result.minLevel < result.maxLevel;
}

void FreqViewModelSpectrum::findPeaks(int kind, int, std::vector<Peak>& out) const
{
    out.clear();
    const SpectrumResult& result = results[static_cast<size_t>(readIndex)];
    const aligned_vector<float>* values = curveOf(result, kind);
    const FrequencyAnalyzer* analyzer = primaryState.getAnalyzer();
    if (values == nullptr || analyzer == nullptr || static_cast<int>(values->size()) < analyzer->halfPoints || analyzer->halfPoints < 2)
        return;
    std::vector<SpectralPeak> peaks;
    const float lowest = -std::numeric_limits<float>::infinity();
    listPeaks(values->data(), *analyzer, 1, analyzer->halfPoints - 1, 0, peaks, lowest, 0.0f, std::numeric_limits<float>::max());
    const LinLogConverter& axis = rowMap.getAxis();
    for (const SpectralPeak& p : peaks) {
        const double pixel = axis.countedPixel(axis.frequencyToPixel(p.first));
        out.push_back({p.first, p.second, QPointF(pixel, pixel)});
    }
}

bool FreqViewModelSpectrum::peakAt(int kind, int, double frequency, bool snap, Peak& out) const
{
    const SpectrumResult& result = results[static_cast<size_t>(readIndex)];
    const aligned_vector<float>* values = curveOf(result, kind);
    const FrequencyAnalyzer* analyzer = primaryState.getAnalyzer();
    if (values == nullptr || analyzer == nullptr || analyzer->halfPoints < 1)
        return false;
    // The finder reads one value and one row per bin.
    if (static_cast<int>(values->size()) < analyzer->halfPoints || static_cast<int>(rowMap.getBinRows().size()) < analyzer->halfPoints)
        return false;
    SpectrumPeakFinder finder(values->data(), *analyzer, &rowMap.getAxis());
    double position = 0.0;
    double found = frequency;
    float level = 0.0f;
    finder.findPeak(rowMap, position, found, level, snap);
    out.frequency = found;
    out.level = level;
    out.position = QPointF(position, position);
    return true;
}
