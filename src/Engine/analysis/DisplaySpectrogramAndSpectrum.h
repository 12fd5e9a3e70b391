#pragma once
// AnalyzerDisplayModes::DisplaySpectrogramAndSpectrum: a spectrogram with a spectrum beside it.
// When both frequency axes run the same way, one keyboard and one voice-range view serve both
// (layout bits 0 and 1); otherwise the spectrum has its own (bits 21 and 22).
// See AnalyzerDisplayMode.
//
// Threads: immutable; see AnalyzerDisplayMode.

#include "Engine/analysis/AnalyzerDisplayMode.h"

namespace AnalyzerDisplayModes {

class DisplaySpectrogramAndSpectrum final : public AnalyzerDisplayMode
{
public:
    int modeId() const override { return 3; }
    bool showsSpectrogram() const override { return true; }
    bool sharesWaveTimeAxis(FrameRange) const override { return true; }
    bool isSpectrumKeyboardShown(const Options::WindowLayout& layout) const override;
    bool isSpectrumAmbitusShown(const Options::WindowLayout& layout) const override;
    void toggleSpectrumKeyboard(Options::WindowLayout& layout) const override;
    void toggleSpectrumAmbitus(Options::WindowLayout& layout) const override;
    /// As the spectrogram alone: the column at the hover frame.
    void snapHoverToCurve(AnalyzerHoverRecord& hover) const override;
    bool showsTimePanes() const override { return true; }
    bool showsSpectrum() const override { return true; }
    bool showsBothFrequencyViews() const override { return true; }
    bool showsTimePanesForCursor() const override { return true; }
    bool showsSpectrogramPanes() const override { return true; }
};

} // namespace AnalyzerDisplayModes
