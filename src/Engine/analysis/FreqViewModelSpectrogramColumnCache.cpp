// FreqViewModelSpectrogram::ColumnCache: the bin layout, the axis and the row table built from them.
#include "Engine/analysis/FreqViewModelSpectrogram.h"

#include <cmath>

FreqViewModelSpectrogram::ColumnCache::ColumnCache() = default;

void FreqViewModelSpectrogram::ColumnCache::setAnalysisInput(WaveViewModelDataSource* source,
                                                           WaveViewModelDataSource* second)
{
    analysisInput = source;
    secondInput = second;
}

void FreqViewModelSpectrogram::ColumnCache::setBinLayout(int bins, double rate)
{
    binCount = bins;
    sampleRate = rate;
    rebuild();
}

void FreqViewModelSpectrogram::ColumnCache::setConverter(const LinLogConverter& axis)
{
    converter = axis;
    rebuild();
}

void FreqViewModelSpectrogram::ColumnCache::buildTable(int extent, FrequencyRowMap& out) const
{
    out.setup(extent, binCount, sampleRate, converter, 0, 0);
}

void FreqViewModelSpectrogram::ColumnCache::rebuild()
{
    currentExtent = static_cast<int>(std::lround(converter.getPixelLength()));
    buildTable(currentExtent, currentTable);
}
