#include "Engine/analysis/DisplaySpectrogramAndSpectrum.h"

#include "Engine/settings/WindowLayout.h"

namespace AnalyzerDisplayModes {

namespace DisplaySpectrogramAndSpectrumDetail {

// One keyboard and one voice-range view serve both panes only when their frequency axes agree.
bool sameOrientation(const Options::WindowLayout& layout)
{
    return layout.spectrogramFrequencyVertical == layout.spectrumFrequencyVertical;
}

} // namespace DisplaySpectrogramAndSpectrumDetail

using DisplaySpectrogramAndSpectrumDetail::sameOrientation;

bool DisplaySpectrogramAndSpectrum::isSpectrumKeyboardShown(const Options::WindowLayout& layout) const
{
    return sameOrientation(layout) ? isKeyboardShown(layout) : AnalyzerDisplayMode::isSpectrumKeyboardShown(layout);
}

bool DisplaySpectrogramAndSpectrum::isSpectrumAmbitusShown(const Options::WindowLayout& layout) const
{
    return sameOrientation(layout) ? isAmbitusShown(layout) : AnalyzerDisplayMode::isSpectrumAmbitusShown(layout);
}

void DisplaySpectrogramAndSpectrum::toggleSpectrumKeyboard(Options::WindowLayout& layout) const
{
    if (sameOrientation(layout))
        toggleKeyboard(layout);
    else
        AnalyzerDisplayMode::toggleSpectrumKeyboard(layout);
}

void DisplaySpectrogramAndSpectrum::toggleSpectrumAmbitus(Options::WindowLayout& layout) const
{
    if (sameOrientation(layout))
        toggleAmbitus(layout);
    else
        AnalyzerDisplayMode::toggleSpectrumAmbitus(layout);
}

void DisplaySpectrogramAndSpectrum::snapHoverToCurve(AnalyzerHoverRecord& hover) const
{
    const int column = 1;
    snapToNearestPeak(hover, &column, 1);
}

} // namespace AnalyzerDisplayModes
