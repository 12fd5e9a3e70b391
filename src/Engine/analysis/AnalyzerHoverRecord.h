#pragma once
// AnalyzerHoverRecord: what the pointer hovers over in a frequency pane, handed to the display
// mode so that the readout can snap to the nearest spectral peak of the curves the mode shows
// (AnalyzerDisplayMode::snapHoverToCurve, reevaluateHoverCurve).
//
// In: the curves (not owned; null or without data means nothing to snap to), the display
// settings that say which spectra are drawn (not owned), the pointer in display pixels and the
// hover frame. Out: the three readout flags, the peak's frequency (Hz), level (dB) and curve kind
// (HoverCurveSource kinds; 0 none), and the readout's note label (rebuilt for the main spectrum,
// empty otherwise).
//
// Threads: main thread; a plain record of the pane that owns it.

#include <QPointF>
#include <QString>

class HoverCurveSource;

namespace Options {
class AnalyzerDisplayType;
}

struct AnalyzerHoverRecord
{
    const HoverCurveSource* curves = nullptr;
    const Options::AnalyzerDisplayType* display = nullptr;
    QPointF pointer;
    int frame = -1;

    bool showFrequency = false;
    bool showNote = false;
    bool showLevel = false;
    double frequency = -1.0;
    double level = 0.0;
    int curveKind = 0;
    QString labelText;
};
