#pragma once
// RhiPassStartPipeline: a pipeline that the renderer binds at the start of its drawing, without
// drawing anything with it. Qt 6.4's Vulkan backend reads the bound pipeline's flags whenever a
// viewport is set (it sets the scissor to the viewport unless the pipeline scissors itself), so
// setting the first pane's viewport before any sink has bound its pipeline would dereference a
// null pipeline. Binding this one first keeps the draw list's order (viewport, then drawables)
// valid on every backend. Made like a sink (shaders 45 and 0, no bindings) once per device.
//
// Threads: render thread (owned by RhiRenderer).
#include "rhi/RhiDrawableItem.h"
#include "rhi/RhiSinkResources.h"

class RhiPassStartPipeline : public RhiDrawableItem
{
public:
    RhiPassStartPipeline() = default;
    ~RhiPassStartPipeline() override;

    bool hasContent() const override { return false; }
    void upload(QRhiResourceUpdateBatch*) override {}
    /// Binds the pipeline (nothing is drawn).
    void render(QRhiCommandBuffer* cb) override;
    void releaseGraphicsResources() override;
    void uploadIndexBuffer(QRhiResourceUpdateBatch*) override {}
    void onResize(int, int, double) override {}
    void ensureVertexBuffer() override {}
    bool initialize(QRhi* rhi, QRhiRenderTarget* renderTarget) override;

private:
    RhiSinkResources::Owned<QRhiGraphicsPipeline> m_pipeline;
    RhiSinkResources::Owned<QRhiShaderResourceBindings> m_srb;
};
