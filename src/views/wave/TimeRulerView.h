#pragma once
// TimeRulerView: the time-ruler pane. This is the pane as far as the ranged views use it today:
// the computation of the ranged views' shared pixel metrics. The waveform subsystem adds the pane.
//
// Threads: main thread only.

class TimeRulerView
{
public:
    /// Measures the screen scale when not yet done (CDPI) and computes the process-wide metrics of
    /// RangedViewBase: edgeGrabDistance 4, rulerMinBracketWidth 12 and rulerMarkHalfWidth 6 logical
    /// pixels, times the UI scale, rounded.
    static void initMetrics();
};
