#pragma once
// ScaleWindowBase: the sizing questions the main document view asks of a scale, whether it is a
// live scale pane (ScaleWindow) or a stand-in that only measures (ScaleWindowSizeCalculator).
//
// Units: pixels across the axis (the height of a horizontal scale, the width of a vertical one).
// Threads: main thread only.

class ScaleWindowBase
{
public:
    virtual ~ScaleWindowBase() = default;

    /// The axis runs along x (true) or along y.
    virtual void setHorizontal(bool horizontal) = 0;
    /// The extent the scale would like; `force` asks for the one-line rule whatever the text
    /// direction.
    virtual int preferredExtent(bool force) = 0;
    /// The least extent that still shows the labels.
    virtual int minimumExtent(bool force) = 0;
};
