#pragma once
// WheelZoomAccumulator: what one axis remembers across the wheel events of one zoom gesture.
//
// The engine keeps six (frequency, intensity, amplitude, two handed out on request, time). clear()
// ends the gesture: every value 0, not valid.
//
// A level axis (intensity, amplitude) zooms through step(): consecutive steps at the same two
// reference values (the pointer's pixel and the axis extent) that find the axis where the last
// step left it add their wheel deltas and zoom from the range and anchor the gesture started
// with, by 1.1^(-summed delta / 120). Many small steps thus add no rounding, and steps back and
// forth return exactly. Anything else starts a new gesture.
//
// Units: wheel deltas in eighths of a degree (120 a notch); ranges in the axis' own units.
// Threads: main thread only.

class WheelZoomAccumulator
{
public:
    struct Range
    {
        double start;
        double end;
    };

    void clear() { *this = WheelZoomAccumulator(); }

    /// |x - y| <= max(1, |x|, |y|) x 1e-9: "nothing moved in between".
    static bool nearlyEqual(double x, double y);

    /// The new range of one wheel step on `current` around `anchor`. The caller applies it and
    /// then calls keepApplied with the range actually in force (or undoStep when it refused it).
    Range step(Range current, double anchor, double ref1, double ref2, double delta);
    /// The range in force after the step: what the next step must find to continue the gesture.
    void keepApplied(Range applied);
    /// The step was refused: its delta no longer counts.
    void undoStep(double delta) { accumulatedDelta -= delta; }

    double gestureStart = 0.0;
    double gestureEnd = 0.0;
    double anchor = 0.0;
    double reference1 = 0.0;
    double reference2 = 0.0;
    double accumulatedDelta = 0.0; ///< wheel delta summed over the gesture
    double lastStart = 0.0;        ///< last applied start
    double lastEnd = 0.0;          ///< last applied end
    bool valid = false;
    int hopAtGestureStart = 0;      ///< time axis only
    double anchorColumnOffset = 0.0; ///< time axis only: anchor's offset from the start, in columns
};
