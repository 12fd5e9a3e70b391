#include "Engine/analysis/AnalyzerDisplayMode.h"

namespace AnalyzerDisplayModeImpl {

const AnalyzerDisplayModes::DisplaySpectrum spectrum;
const AnalyzerDisplayModes::DisplaySpectrogram spectrogram;
const AnalyzerDisplayModes::DisplaySpectrogramAndSpectrum spectrogramAndSpectrum;
const AnalyzerDisplayModes::DisplayNoAnalyzer noAnalyzer;

} // namespace AnalyzerDisplayModeImpl

const AnalyzerDisplayMode* AnalyzerDisplayMode::get(int mode)
{
    switch (mode) {
    case 1:
        return &AnalyzerDisplayModeImpl::spectrum;
    case 2:
        return &AnalyzerDisplayModeImpl::spectrogram;
    case 3:
        return &AnalyzerDisplayModeImpl::spectrogramAndSpectrum;
    default:
        return &AnalyzerDisplayModeImpl::noAnalyzer;
    }
}
