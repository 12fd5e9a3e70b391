// The options root's analyzer display mode: which panes are shown, and the rules that keep a
// shown pane from being empty (the pitch is on the spectrogram for displayPitch 2 and 3, on the
// spectrum for 1 and 3).
#include "Engine/settings/SkarnelOptions.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/settings/AnalyzerDisplayType.h"

namespace Options {

const AnalyzerDisplayMode* SkarnelOptions::getAnalyzerDisplayMode() const
{
    return AnalyzerDisplayMode::get(static_cast<int>(analyzerDisplayMode));
}

void SkarnelOptions::ensureLongTermContent()
{
    if (!analyzerDisplayType->displaySpectrogram && !analyzerDisplayType->isPitchOnSpectrogram())
        analyzerDisplayType->displaySpectrogram = true;
}

void SkarnelOptions::ensureShortTermContent()
{
    if (!analyzerDisplayType->displaySpectrum && !analyzerDisplayType->isPitchOnSpectrum())
        analyzerDisplayType->displaySpectrum = true;
}

void SkarnelOptions::repairDisplayMode()
{
    if ((analyzerDisplayMode & 3u) == 0) {
        analyzerDisplayMode = 2;
        ensureLongTermContent();
    }
}

void SkarnelOptions::setAnalyzerDisplayMode(unsigned int mode)
{
    analyzerDisplayMode = mode;
    repairDisplayMode();
}

void SkarnelOptions::toggleAnalyzerDisplayModeBit0()
{
    analyzerDisplayMode ^= 1u;
    if ((analyzerDisplayMode & 3u) == 0) {
        analyzerDisplayMode = 2;
        ensureLongTermContent();
    }
}

void SkarnelOptions::toggleAnalyzerDisplayModeBit1()
{
    analyzerDisplayMode ^= 2u;
    if ((analyzerDisplayMode & 3u) == 0) {
        analyzerDisplayMode = 1;
        ensureShortTermContent();
    }
}

void SkarnelOptions::setAnalyzerDisplayModeIfUnset(unsigned int mode)
{
    if ((analyzerDisplayMode & 3u) != 0)
        return;
    analyzerDisplayMode = mode;
    if (mode == 1)
        ensureShortTermContent();
    else if (mode == 2)
        ensureLongTermContent();
}

void SkarnelOptions::applyDisplayTypeChange(const AnalyzerDisplayType& old)
{
    const AnalyzerDisplayType& current = *analyzerDisplayType;
    const unsigned int before = analyzerDisplayMode;

    const bool spectrogramGainedContent = (!old.displaySpectrogram && current.displaySpectrogram)
        || (!old.isPitchOnSpectrogram() && current.isPitchOnSpectrogram());
    if (spectrogramGainedContent && (before & 2u) == 0)
        analyzerDisplayMode |= 2u;

    const bool spectrumGainedContent = (!old.displaySpectrum && current.displaySpectrum)
        || (!old.isPitchOnSpectrum() && current.isPitchOnSpectrum());
    if (spectrumGainedContent && (before & 1u) == 0)
        analyzerDisplayMode |= 1u;

    if ((before & 1u) == 0 && (analyzerDisplayMode & 1u) != 0)
        ensureShortTermContent();
}

void SkarnelOptions::toggleDisplaySpectrogram()
{
    const AnalyzerDisplayType old = *analyzerDisplayType;
    analyzerDisplayType->displaySpectrogram = !analyzerDisplayType->displaySpectrogram;
    applyDisplayTypeChange(old);
}

void SkarnelOptions::togglePitchOnSpectrogram()
{
    const AnalyzerDisplayType old = *analyzerDisplayType;
    analyzerDisplayType->displayPitch ^= 2;
    applyDisplayTypeChange(old);
}

void SkarnelOptions::toggleDisplaySpectrum()
{
    const AnalyzerDisplayType old = *analyzerDisplayType;
    analyzerDisplayType->displaySpectrum = !analyzerDisplayType->displaySpectrum;
    applyDisplayTypeChange(old);
}

void SkarnelOptions::togglePitchOnSpectrum()
{
    const AnalyzerDisplayType old = *analyzerDisplayType;
    analyzerDisplayType->displayPitch ^= 1;
    applyDisplayTypeChange(old);
}

void SkarnelOptions::showAverageSpectrum()
{
    const AnalyzerDisplayType old = *analyzerDisplayType;
    analyzerDisplayType->displayAverageSpectrum = true;
    applyDisplayTypeChange(old);
}

void SkarnelOptions::showUnfilteredSpectrum()
{
    const AnalyzerDisplayType old = *analyzerDisplayType;
    analyzerDisplayType->unfilteredSpectrum = true;
    applyDisplayTypeChange(old);
}

} // namespace Options
