#pragma once
// SliderMetrics: the pixel metrics of the note sliders, derived from the display scale factor s
// (ColorTable::displayScaleFactor, 1.0 until the screen is known). Rounding is half away from zero.
//
//   hitTolerance  3.5·s (pixels, double): a pointer this close hits a line or an edge; also the
//                 snapping distance. Published as noteSliderGrabDistance, which the rulers read.
//   handleGap     round(15·s): distance of a limit handle from the top or bottom label
//   handleGapOdd  handleGap with bit 0 set: the handle size the views paint
//   boxOffset     round(38·s): distance of the reposition box below the bottom line
//   labelMargin   round(8·s): gap between a slider edge and its labels
//
// They are computed when the first Slider is constructed and again by update (called by the
// screen-scale code whenever the scale changes).
//
// Threads: written on the main thread (update); read by the slider code while it draws, which
// runs on the main thread or while the main thread is blocked.

class SliderMetrics
{
public:
    double hitTolerance = 3.5;
    int handleGap = 15;
    int handleGapOdd = 15;
    int boxOffset = 38;
    int labelMargin = 8;

    /// The current metrics.
    static const SliderMetrics& get();
    /// Recomputes the metrics from the current display scale factor.
    static void update();
    /// Computes them once per process (the first slider's construction).
    static void ensureComputed();
};
