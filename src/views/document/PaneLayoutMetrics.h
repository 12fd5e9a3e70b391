#pragma once
// PaneLayoutMetrics: the layout metrics the pane layouter publishes for the panes it places
// (keyboard width, the time ruler's time-scale offsets), in device pixels for the current UI
// scale factor. Set when a layouter is built and by PaneLayouter::refreshLayoutMetrics after the
// screen's scale changed.
//
// Threads: GUI thread.

struct PaneLayoutMetrics
{
    int keyboardWidth = 70;
    int constantTwo = 2;
    int scaleFactor = 1;
    /// Offset and second value of the time ruler's time scale, for the time scales and for the
    /// rulers that align with them.
    int timeScaleOffset = 12;
    int timeScaleSecond = 2;
    int rulerTimeScaleOffset = 12;
    int rulerTimeScaleSecond = 2;

    static PaneLayoutMetrics& shared()
    {
        static PaneLayoutMetrics metrics;
        return metrics;
    }
};
