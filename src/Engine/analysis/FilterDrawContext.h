#pragma once
// FilterDrawContext: the drawing interface through which model code (the frequency filters, the
// note bars of the note sliders) draws rectangles, frames and lines without knowing the renderer.
// The GPU panes implement it over their sinks; tests implement it with a recorder.
//
// Coordinates are pixels of the pane being drawn (x to the right, y downward). Colours are packed
// 32-bit values with red in bits 0-7, green 8-15, blue 16-23 and alpha 24-31; component setters
// take 8-bit values (only the low 8 bits of each count).
//
// What each operation draws is the implementation's choice (a context may ignore an operation);
// the caller only states what it wants drawn.
//
// Threads: a context lives for one drawing pass on the thread that runs it (the render thread,
// while the main thread is blocked); the model it draws must not change meanwhile.

#include <cstdint>

class FilterDrawContext
{
public:
    virtual ~FilterDrawContext();

    /// A filled rectangle from (x0, y0) to (x1, y1).
    virtual void drawRect(float x0, float y0, float x1, float y1) = 0;
    /// A rectangular outline of the given line width.
    virtual void drawFrame(float x0, float y0, float x1, float y1, float width) = 0;
    virtual void drawVerticalLine(float x, float y0, float y1) = 0;
    virtual void drawHorizontalLine(float y, float x0, float x1) = 0;
    /// One packed colour for what follows.
    virtual void setColor(std::uint32_t packed) = 0;
    /// Line width in pixels.
    virtual void setLineWidth(float width) = 0;
    virtual void setFillColor(int red, int green, int blue, int alpha) = 0;
    virtual void setLineColor(int red, int green, int blue, int alpha) = 0;
};
