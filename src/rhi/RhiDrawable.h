#pragma once
// RhiDrawable: anything the renderer draws in a frame (a sink, or a viewport switch).
//
// Frame protocol, driven on the render thread by the windows that own drawables:
//   1. a drawable without resources is brought up (RhiDrawableItem::initializeAndUpload);
//   2. clear(), the owner fills it, RhiDrawableItem::registerWith(renderer);
//   3. the renderer calls upload(batch) on every listed drawable before the render pass and
//      render(cb) during it.
// The registered flag keeps a drawable listed at most once per frame; clear() resets it, and so
// does startFrame() for a drawable whose content is kept across frames (static fills, an atlas).
//
// Threads: render thread. clear, filling and registration run while the main thread is blocked
// in the synchronisation; upload and render run under the engine's recursive mutex.
class QRhiCommandBuffer;
class QRhiResourceUpdateBatch;

class RhiDrawable
{
public:
    RhiDrawable() = default;
    virtual ~RhiDrawable() = default;

    /// Starts a new frame: resets the registered flag. Overrides also empty their geometry.
    virtual void clear() { m_registered = false; }
    /// Starts a new frame keeping the content: the drawable may be registered again.
    void startFrame() { m_registered = false; }
    /// Whether there is anything to draw this frame.
    virtual bool hasContent() const = 0;
    /// Copies changed CPU data into the GPU buffers and textures.
    virtual void upload(QRhiResourceUpdateBatch* batch) = 0;
    /// Records pipeline, bindings, viewport and draw calls.
    virtual void render(QRhiCommandBuffer* cb) = 0;

    /// The drawable has GPU resources for the current device and may be drawn.
    bool isInitialized() const { return m_initialized; }
    /// The drawable is in the current frame's draw list.
    bool isRegistered() const { return m_registered; }

protected:
    bool m_initialized = false;
    bool m_registered = false;
};
