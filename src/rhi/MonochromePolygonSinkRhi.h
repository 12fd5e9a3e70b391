#pragma once
// MonochromePolygonSinkRhi: the area under a curve in one colour. Uniform block (80 bytes, vertex
// and fragment stages): the column-major matrix, then the colour (red, green, blue, alpha 0..1).
// With `blend` the fill is a gradient: its alpha fades with the level, from the colour's alpha at
// the top of the level axis to transparent at its bottom, mixed over what is beneath (shaders 10
// and 18); without, the colour replaces what is beneath (shaders 44 and 7).
//
// Threads: render thread only (see PolygonSinkRhiBase).
#include "rhi/PolygonSinkRhiBase.h"

class MonochromePolygonSinkRhi : public PolygonSinkRhiBase
{
public:
    /// The colour of colour-table entry `colorIndex` (the spectrum painter passes 12).
    MonochromePolygonSinkRhi(int colorIndex, bool blend);

    void upload(QRhiResourceUpdateBatch* batch) override;
    bool initialize(QRhi* rhi, QRhiRenderTarget* renderTarget) override;
    bool matchesMode(bool monochrome, bool blend) const override;

    /// Red, green, blue, alpha in 0..1.
    void setColor(const float color[4]);
    const float* color() const { return m_color; }
    bool blend() const { return m_blend; }

private:
    float m_color[4] = {0, 0, 0, 0};
    bool m_blend;
};
