#pragma once
// RhiRenderContext: what one frame's synchronisation hands to the windows, panes and drawables.
// Built by RhiRenderer::sync on the render thread; valid only during that synchronisation.
class QRhi;
class QRhiRenderTarget;
class QRhiResourceUpdateBatch;
class RhiMdiParentWindow;
class RhiRenderer;

struct RhiRenderContext
{
    /// Receives viewport switches and registered drawables.
    RhiRenderer* renderer = nullptr;
    QRhi* device = nullptr;
    /// The swap chain's current-frame render target; pipelines are made against its render-pass
    /// descriptor.
    QRhiRenderTarget* renderTarget = nullptr;
    /// The frame's update batch, submitted by the renderer after the synchronisation; index
    /// buffers and textures made during the synchronisation are uploaded into it.
    QRhiResourceUpdateBatch* updates = nullptr;
    /// The GPU window being synchronised (its overlays take labels and handles); null outside
    /// a window's synchronisation.
    RhiMdiParentWindow* window = nullptr;
};
