#pragma once
// AnalyzerDisplayModes::DisplayNoAnalyzer: no frequency view; the time panes stay.
// See AnalyzerDisplayMode.
//
// Threads: immutable; see AnalyzerDisplayMode.

#include "Engine/analysis/AnalyzerDisplayMode.h"

namespace AnalyzerDisplayModes {

class DisplayNoAnalyzer final : public AnalyzerDisplayMode
{
public:
    int modeId() const override { return 0; }
    bool showsAnalyzer() const override { return false; }
    bool isNoAnalyzer() const override { return true; }
    /// Nothing to snap to: the three readout flags are cleared.
    void snapHoverToCurve(AnalyzerHoverRecord& hover) const override;
    /// The input frequency.
    double peakAtCursor(const HoverCurveSource*, double frequency, double) const override { return frequency; }
    bool showsTimePanes() const override { return true; }
    bool showsTimePanesForCursor() const override { return true; }
};

} // namespace AnalyzerDisplayModes
