#pragma once
// HoverCurveSource: the spectral curves a frequency pane shows, as the hover readout sees them.
// The spectrum model implements it; the display modes pick the curves a hover may snap to and the
// nearest peak among them (AnalyzerDisplayMode::snapHoverToCurve).
//
// Curve kinds: 1 the spectrogram column at a frame, 2 the main spectrum, 4 the second spectrum.
// Peaks come from the spectral peak finder (the maximum of a stretch of the curve, refined by
// parabolic interpolation); `position` is the peak in the pane's display coordinates (pixels).
// A source that can probe one place of a curve (peakAt: the loudest bin drawn at the picked
// frequency's pixel, snapped to the nearest peak when asked) answers the hover and the slider
// snapping through it; others give their peak lists (findPeaks) to search.
//
// Threads: main thread; the implementation reads its published results under its own lock.

#include <QPointF>

#include <vector>

class HoverCurveSource
{
public:
    struct Peak
    {
        double frequency = 0.0; ///< Hz
        double level = 0.0;     ///< dB
        QPointF position;       ///< display pixels
    };

    virtual ~HoverCurveSource() = default;

    /// Whether a result is there to search.
    virtual bool hasData() const = 0;
    /// The peaks of curve `kind` (at `frame` for the spectrogram column), in display coordinates.
    virtual void findPeaks(int kind, int frame, std::vector<Peak>& out) const = 0;
    /// The peak under `frequency` (Hz) on curve `kind`: the loudest bin at its pixel, moved to
    /// the nearest spectral peak with snap. Its position holds the frequency-axis pixel in both
    /// coordinates. False when this source cannot probe (then findPeaks is searched).
    virtual bool peakAt(int, int, double, bool, Peak&) const { return false; }
};
