#pragma once
// RhiSetViewport: a viewport switch in the frame's draw list. Every drawable listed after it is
// drawn into its rectangle (x, y, width, height in pixels of the render target, origin at the
// bottom left, QRhiViewport's convention). Only RhiRenderer::enqueueViewportChange makes them;
// they are created initialised and always have content.
//
// Threads: render thread.
#include "rhi/RhiDrawable.h"

#include <QRectF>

class RhiSetViewport : public RhiDrawable
{
public:
    explicit RhiSetViewport(const QRectF& viewport);

    bool hasContent() const override { return true; }
    void upload(QRhiResourceUpdateBatch*) override {}
    /// Sets the command buffer's viewport to the rectangle, depth range 0 to 1.
    void render(QRhiCommandBuffer* cb) override;

    const QRectF& viewport() const { return m_viewport; }

private:
    QRectF m_viewport;
};
