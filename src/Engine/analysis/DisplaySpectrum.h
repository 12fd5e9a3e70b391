#pragma once
// AnalyzerDisplayModes::DisplaySpectrum: the spectrum alone. The view shows one column of one
// window length (the hop is the window), pages instead of scrolling, and its keyboard and
// voice-range panes are those beside the spectrum (layout bits 21 and 22). See AnalyzerDisplayMode.
//
// Threads: immutable; see AnalyzerDisplayMode.

#include "Engine/analysis/AnalyzerDisplayMode.h"

namespace AnalyzerDisplayModes {

class DisplaySpectrum final : public AnalyzerDisplayMode
{
public:
    int modeId() const override { return 1; }
    bool hasTimeAxis() const override { return false; }
    /// h: one column.
    int framesPerScreen(const FreqViewModelInput& model) const override;
    bool isSingleColumn(const FreqViewModelInput&) const override { return true; }
    /// C = 1 and pending [c0, c0 + 1).
    void refit(FreqViewModelInput& model) const override;
    /// The hop stays, covered = N.
    void computeHop(const FreqViewModelInput& model, int frames, int* covered, int* hop) const override;
    /// Keeps the analysed range of the spectrogram modes.
    void commitTimeRange(FreqViewModelInput&) const override {}
    /// hop = N, pending [f, f + 1) with f = round(T.start / s) / h.
    void fitTimeRange(FreqViewModelInput& model) const override;
    /// W = 1, C = 1, h = N.
    void resetColumnCount(FreqViewModelInput& model) const override;
    /// C = 1, hop N, the column of the given frame (else of T.start) pending and its frames as
    /// the time range.
    void enter(FreqViewModelInput& model, const AnalyzerDisplayMode* previous, bool applyPending,
               int frame) const override;
    /// The page before the one that holds the frame.
    int followFrame(FreqViewModelInput& model, int frame) const override;
    /// The page that holds the frame.
    void centreOnFrame(FreqViewModelInput& model, int frame) const override;
    /// The page that holds the frame.
    void followCursor(FreqViewModelInput& model, int frame) const override { centreOnFrame(model, frame); }
    bool isKeyboardShown(const Options::WindowLayout& layout) const override { return isSpectrumKeyboardShown(layout); }
    bool isAmbitusShown(const Options::WindowLayout& layout) const override { return isSpectrumAmbitusShown(layout); }
    void toggleKeyboard(Options::WindowLayout& layout) const override { toggleSpectrumKeyboard(layout); }
    void toggleAmbitus(Options::WindowLayout& layout) const override { toggleSpectrumAmbitus(layout); }
    /// The main spectrum (kind 2) when drawn and the second spectrum (kind 4) when drawn.
    void snapHoverToCurve(AnalyzerHoverRecord& hover) const override;
    double reevaluateHoverCurve(AnalyzerHoverRecord& hover, double x) const override;
    bool spectrumOnlyQuery() const override { return true; }
    bool isSpectrumOnly() const override { return true; }
    bool keepsTimeRange() const override { return false; }
    bool showsSpectrum() const override { return true; }
};

} // namespace AnalyzerDisplayModes
