#pragma once
// AnalyzerDisplayModes::DisplaySpectrogram: the spectrogram alone; the waveform shares its time
// axis and the keyboard and voice-range panes sit beside it (layout bits 0 and 1).
// See AnalyzerDisplayMode.
//
// Threads: immutable; see AnalyzerDisplayMode.

#include "Engine/analysis/AnalyzerDisplayMode.h"

namespace AnalyzerDisplayModes {

class DisplaySpectrogram : public AnalyzerDisplayMode
{
public:
    int modeId() const override { return 2; }
    bool showsSpectrogram() const override { return true; }
    bool sharesWaveTimeAxis(FrameRange) const override { return true; }
    bool isSpectrumKeyboardShown(const Options::WindowLayout& layout) const override { return isKeyboardShown(layout); }
    bool isSpectrumAmbitusShown(const Options::WindowLayout& layout) const override { return isAmbitusShown(layout); }
    void toggleSpectrumKeyboard(Options::WindowLayout& layout) const override { toggleKeyboard(layout); }
    void toggleSpectrumAmbitus(Options::WindowLayout& layout) const override { toggleAmbitus(layout); }
    /// The spectrogram column at the hover frame (kind 1).
    void snapHoverToCurve(AnalyzerHoverRecord& hover) const override;
    bool showsTimePanes() const override { return true; }
    bool showsTimePanesForCursor() const override { return true; }
    bool showsSpectrogramPanes() const override { return true; }
};

} // namespace AnalyzerDisplayModes
