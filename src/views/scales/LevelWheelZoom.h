#pragma once
// LevelWheelZoom: one step of a wheel zoom of a level axis (dB or amplitude) around an anchor
// value, accumulated over a gesture in a WheelZoomAccumulator that the engine keeps. Consecutive
// steps at the same pixel and extent, finding the axis where the last step left it, add their
// deltas and zoom from the range the gesture started with (factor 1.1^(-t/120) for the summed
// delta t), so many small steps add no rounding. Anything else starts a new gesture.
//
// Threads: main thread only.

class WheelZoomAccumulator;

namespace LevelWheelZoom {

struct Range
{
    double low;
    double high;
};

/// The new range for this step; the accumulator keeps the gesture start, pixel, extent and summed
/// delta. The caller then calls keepApplied with the range it actually stored, or undoStep when
/// it refused the step.
Range step(WheelZoomAccumulator& z, double pixel, double extent, Range current, double anchor, double delta);
/// The range that is in force after the step (what the next step must find to continue).
void keepApplied(WheelZoomAccumulator& z, Range applied);
/// The step was refused: its delta no longer counts.
void undoStep(WheelZoomAccumulator& z, double delta);

} // namespace LevelWheelZoom
