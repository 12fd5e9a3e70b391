#pragma once
// FilterControlLayout: where the controls of a frequency filter band lie along the band's edges in
// one frequency view, filled by FrequencyFilterMetrics::layout whenever the view's extent or
// orientation changes. The painters place the filter handles from it and the view's wait state
// hit-tests against it, so both always agree.
//
// Units: pixels along a band edge, i.e. across the frequency axis (x when the frequency axis is
// vertical, y when it is horizontal), counted from the pane's edge. Each control is a span
// [start, end] of one handle size s (the move handle two).
//
// Orientation: with `frequencyVertical` every control lies along the band's upper-frequency edge;
// without it the inclusive/exclusive buttons and the strength slider lie along the lower-frequency
// edge and the rest along the upper-frequency edge.
//
// Threads: a plain value; written and read on the thread that lays out and draws the view (the
// render thread reads it while the main thread is blocked).
#include "Engine/settings/LinLogConverter.h"

class FilterControlLayout
{
public:
    /// A control's extent along the edge, pixels.
    struct Span
    {
        double start = 0.0;
        double end = 0.0;
    };

    /// Control codes of a band (the frequency view's interaction states use the same numbers).
    enum Control : int {
        lowerEdge = 3,
        upperEdge = 4,
        moveHandleControl = 5,
        deleteControl = 6,
        inclusiveControl = 7,
        exclusiveControl = 8,
        enableControl = 9,
        strengthControl = 10,
        soloControl = 11,
    };

    /// True when the edge was long enough for a strength slider (sliderStart < sliderEnd).
    bool hasSlider() const { return sliderEnd > sliderStart; }

    double margin = 0.0;
    double farMargin = 0.0;
    Span inclusiveButton;
    Span exclusiveButton;
    Span moveHandle;
    Span enableToggle;
    Span soloToggle;
    Span deleteButton;
    int sliderStart = 0; ///< first pixel of the strength slider; 0 with sliderEnd 0: no slider
    int sliderEnd = 0;
    /// The pixel of strength 1.0 on the slider.
    int unityPixel = 0;
    /// Logarithmic scale of the slider value 1 + 16.3493515729 · strength over [1, 301], with
    /// sliderEnd - sliderStart pixels counted from sliderStart.
    LinLogConverter sliderScale{1.0};
    /// Higher strengths toward smaller pixels (the horizontal frequency axis layout).
    bool sliderReversed = false;
    /// Handle size s the layout was made with (pixels).
    int handleSize = 0;
    /// Edge length the layout was made for (pixels).
    int length = 0;
    bool frequencyVertical = true;
};
