#pragma once
// WheelZoomAccumulator: what one axis remembers across the wheel events of one zoom gesture.
//
// The engine keeps six (frequency, intensity, amplitude, two handed out on request, time). clear()
// ends the gesture: every value 0, not valid.
//
// Threads: main thread only.

class WheelZoomAccumulator
{
public:
    void clear() { *this = WheelZoomAccumulator(); }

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
