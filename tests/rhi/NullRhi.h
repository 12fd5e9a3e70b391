#pragma once
// A QRhi on the Null backend (no display, nothing rasterised) with a texture render target, a
// renderer and a frame context: enough to make, upload and release the sinks' resources. Creating
// and destroying the QRhi from the test drives the clean-up paths that a scene-graph teardown
// drives in the program.
#include "rhi/RhiPrivateApi.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiRenderer.h"

#include <memory>

class NullRhi
{
public:
    NullRhi()
    {
        QRhiNullInitParams params;
        rhi.reset(QRhi::create(QRhi::Null, &params));
        texture.reset(rhi->newTexture(QRhiTexture::RGBA8, QSize(64, 64), 1, QRhiTexture::RenderTarget));
        texture->create();
        target.reset(rhi->newTextureRenderTarget({QRhiColorAttachment(texture.get())}));
        passDescriptor.reset(target->newCompatibleRenderPassDescriptor());
        target->setRenderPassDescriptor(passDescriptor.get());
        target->create();
        nextFrame();
    }

    ~NullRhi() { destroy(); }

    /// A fresh context for the next frame (a new update batch; the previous one is released).
    RhiRenderContext& nextFrame()
    {
        if (context.updates != nullptr)
            context.updates->release();
        context = RhiRenderContext{&renderer, rhi.get(), target.get(), rhi->nextResourceUpdateBatch()};
        return context;
    }

    /// Destroys the QRhi (its clean-up callbacks run); the render target goes first.
    void destroy()
    {
        if (!rhi)
            return;
        if (context.updates != nullptr)
            context.updates->release();
        context = RhiRenderContext{};
        target.reset();
        passDescriptor.reset();
        texture.reset();
        rhi.reset();
    }

    std::unique_ptr<QRhi> rhi;
    std::unique_ptr<QRhiTexture> texture;
    std::unique_ptr<QRhiTextureRenderTarget> target;
    std::unique_ptr<QRhiRenderPassDescriptor> passDescriptor;
    RhiRenderer renderer{nullptr};
    RhiRenderContext context;
};
