#pragma once
// TimeRulerMarker: the interface of a mark drawn on a time ruler (a file marker, or the frequency
// views' window shown on the ruler).
//
// The base keeps the mark's rectangle on the ruler in pane pixels: left, top, right, bottom, all 0
// after construction. top and bottom are the band the mark occupies, which the time-ruler pane sets
// with setBand. Everything else is the derived class's business.
//
// Threads: a mark belongs to its session; it is read and changed on the main thread.

#include "core/FrameRange.h"

class TimeRulerMarker
{
public:
    TimeRulerMarker() = default;
    TimeRulerMarker(const TimeRulerMarker&) = default;
    TimeRulerMarker& operator=(const TimeRulerMarker&) = default;
    virtual ~TimeRulerMarker() = default;

    /// Moves the mark to `range` (frames). `recompute` lets a mark adjust the range to what it can
    /// show. Returns a frame the caller may take as the new cursor.
    virtual int setPosition(const FrameRange& range, bool recompute) = 0;
    /// The user picked the mark on the ruler.
    virtual void select() = 0;
    /// The frames the mark covers.
    virtual FrameRange position() const = 0;
    /// A second range shown with the mark (for example a pending one); (0, 0) when none.
    virtual FrameRange secondaryRange() const = 0;
    /// Asks whatever the mark stands for to bring its views up to date; `level` is the caller's
    /// update level, passed on unchanged.
    virtual void updateView(int level) = 0;

    /// Sets the band (top and bottom pixel rows) of the mark on the ruler.
    void setBand(int bandTop, int bandBottom)
    {
        top = bandTop;
        bottom = bandBottom;
    }

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
