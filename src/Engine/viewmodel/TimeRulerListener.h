#pragma once
// TimeRulerListener: the time ruler's model as the view update pass reports it. Implemented by
// the time-ruler pane and the time-ruler time scale.
// Threads: main thread.

class TimeRulerListener
{
public:
    virtual ~TimeRulerListener() = default;
    /// The ruler's range changed (its level fell below 2).
    virtual void onTimeRulerRangeChanged() = 0;
    /// Something else on the ruler changed (cursor, selection, display).
    virtual void onTimeRulerChanged() = 0;
    /// The hover cursor moved (seconds; -1.0 none).
    virtual void onTimeRulerCursorMoved(double seconds) = 0;
};
