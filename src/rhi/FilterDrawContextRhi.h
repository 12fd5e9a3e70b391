#pragma once
// FilterDrawContextRhi: the GPU side of FilterDrawContext. The frequency filters and note bars
// draw their frames into a ThickFrameSinkRhi and their lines into a LineSinkRhi through it. The
// spectrum and spectrogram painters make one on the stack for each drawing pass and register the
// frame sink afterwards.
//
// Colours are packed as FilterDrawContext states (red in the lowest byte, alpha in the highest).
// setFillColor sets the colour of everything drawn next; setLineColor only keeps a second colour,
// which this context does not draw with. drawRect draws nothing.
//
// Threads: render thread, for one drawing pass while the main thread is blocked.
#include "Engine/analysis/FilterDrawContext.h"
#include "rhi/LineSinkWriter.h"

#include <cstdint>

class LineSinkRhi;
class ThickFrameSinkRhi;

class FilterDrawContextRhi : public FilterDrawContext
{
public:
    /// Binds the line writer to `lines` without clearing it, and clears `frames`.
    FilterDrawContextRhi(ThickFrameSinkRhi* frames, LineSinkRhi* lines);
    /// Leaves both sinks as they are.
    ~FilterDrawContextRhi() override;

    void drawRect(float x0, float y0, float x1, float y1) override;
    /// One frame grown by half the line width on every side, in the current colour.
    void drawFrame(float x0, float y0, float x1, float y1, float width) override;
    void drawVerticalLine(float x, float y0, float y1) override;
    void drawHorizontalLine(float y, float x0, float x1) override;
    void setColor(std::uint32_t packed) override;
    /// Half the width becomes the writer's half width.
    void setLineWidth(float width) override;
    void setFillColor(int red, int green, int blue, int alpha) override;
    void setLineColor(int red, int green, int blue, int alpha) override;

    std::uint32_t currentColor() const { return m_writer.color; }
    std::uint32_t secondColor() const { return m_secondColor; }
    float halfLineWidth() const { return m_writer.halfWidth; }

private:
    ThickFrameSinkRhi* m_frames; // not owned
    LineSinkWriter m_writer;
    std::uint32_t m_secondColor = 0;
};
