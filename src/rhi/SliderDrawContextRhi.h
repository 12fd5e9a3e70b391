#pragma once
// SliderDrawContextRhi: the drawing context through which the note-slider code draws the note bars
// of the time-ruler view into a line sink of the wave view painter. Only filled rectangles are
// drawn, in the colour last given to setLineColor (transparent black before any); frames, lines
// and the other colour and width setters are ignored.
//
// Pass: clear the line sink, make a context over it, let the view draw its note bars, register the
// sink.
//
// Colours are packed as FilterDrawContext states (red in the lowest byte, alpha in the highest).
//
// Threads: render thread, for one drawing pass while the main thread is blocked.
#include "Engine/analysis/FilterDrawContext.h"

#include <cstdint>

class LineSinkRhi;

class SliderDrawContextRhi : public FilterDrawContext
{
public:
    /// Draws into `lines` (not owned, not cleared) in colour 0.
    explicit SliderDrawContextRhi(LineSinkRhi* lines);
    ~SliderDrawContextRhi() override;

    /// The rectangle from (x0, y0) to (x1, y1), pixels of the pane, in the current colour.
    void drawRect(float x0, float y0, float x1, float y1) override;
    void drawFrame(float x0, float y0, float x1, float y1, float width) override;
    void drawVerticalLine(float x, float y0, float y1) override;
    void drawHorizontalLine(float y, float x0, float x1) override;
    void setColor(std::uint32_t packed) override;
    void setLineWidth(float width) override;
    void setFillColor(int red, int green, int blue, int alpha) override;
    /// The colour of the rectangles that follow (each component's low 8 bits).
    void setLineColor(int red, int green, int blue, int alpha) override;

    std::uint32_t currentColor() const { return m_color; }

private:
    LineSinkRhi* m_lines; // not owned
    std::uint32_t m_color = 0;
};
