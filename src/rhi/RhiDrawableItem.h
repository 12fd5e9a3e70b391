#pragma once
// RhiDrawableItem: base of every sink. It owns GPU resources made for one device, keeps its CPU
// data (geometry, uniforms, colours, sizes) across frames and devices, and drops its resources
// when that device's QRhi is destroyed (through its clean-up hook), so that it can be rebuilt for
// the next device without its owner refilling it.
//
// initializeAndUpload(ctx): initialize() on the context's device and render target; false from it
// sets rhiInitializationFailed. A device that reports itself lost right after initialize() rolls
// the drawable back (not initialised, retried next frame). Otherwise the static index buffer goes
// into the frame's update batch, the drawable becomes initialised and its hook is attached.
//
// Threads: render thread (see RhiDrawable). The hook's release runs on the render thread when the
// QRhi is destroyed. Destroy drawables on the render thread or while it is blocked.
#include "rhi/RhiCleanupHook.h"
#include "rhi/RhiDrawable.h"

class QRhi;
class QRhiRenderTarget;
class RhiRenderer;
struct RhiRenderContext;

class RhiDrawableItem : public RhiDrawable
{
public:
    RhiDrawableItem() = default;
    ~RhiDrawableItem() override = default;

    /// Forgets every GPU resource. Overrides release their own buffers, bindings, pipelines and
    /// textures first and then call this base, which advances the graphics generation when the
    /// drawable had a device, forgets the device and clears the initialised flag.
    virtual void releaseGraphicsResources();
    /// Creates and uploads the static index buffer once per device.
    virtual void uploadIndexBuffer(QRhiResourceUpdateBatch* batch) = 0;
    /// The target size in device pixels changed.
    virtual void onResize(int width, int height, double devicePixelRatio) = 0;
    /// Creates or grows the dynamic vertex (instance) buffer to the current CPU data size.
    virtual void ensureVertexBuffer() = 0;
    /// Creates bindings, takes shaders and creates the pipeline against the render target's
    /// render-pass descriptor; false when the pipeline cannot be created.
    virtual bool initialize(QRhi* rhi, QRhiRenderTarget* renderTarget) = 0;

    bool initializeAndUpload(RhiRenderContext& ctx);
    /// Adds the drawable to the frame's draw list when it is initialised, not yet registered and
    /// has content; then marks it registered. Otherwise nothing happens.
    void registerWith(RhiRenderer& renderer);

    /// The device the resources were made for (null when there are none).
    QRhi* device() const { return m_device; }

protected:
    QRhi* m_device = nullptr;
    RhiCleanupHook m_cleanupHook;
};
