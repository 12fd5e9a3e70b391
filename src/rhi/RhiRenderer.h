#pragma once
// RhiRenderer: the per-window frame driver created by RhiViewport on the render thread.
//
// sync() (beforeSynchronizing, main thread blocked): builds the frame's RhiRenderContext, empties
// last frame's viewport queue and draw list, lets the GPU parent window fill the frame
// (RhiMdiParentWindow::synchronizeRenderThread), remembers the engine's view-update counter and
// submits the context's update batch. uploadFrame() (beforeRendering) and render() (the main
// pass, before the QML content) walk the draw list under the engine's recursive mutex, and only
// while the view-update counter still equals the one read at sync.
//
// The draw list mixes viewport switches and drawables; the switches live in a queue whose 80
// elements are reserved once and never reallocated (the draw list points into it).
//
// Before the draw list, render() binds a pipeline of its own that draws nothing: Qt 6.4's Vulkan
// backend consults the bound pipeline when a viewport is set (to set the scissor with it) and
// crashes when none is bound yet, and the draw list starts with a viewport switch.
//
// Threads: created, used and deleted on the render thread only. setWindow connects the window's
// continuousUpdateChanged (main thread) to the viewport's setEnableContinuousUpdates.
#include "rhi/RhiPassStartPipeline.h"
#include "rhi/RhiSetViewport.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <vector>

class QQuickWindow;
class QRhi;
class QRhiCommandBuffer;
class QRhiSwapChain;
class RhiDrawable;
class RhiMdiParentWindow;
class RhiViewport;

class RhiRenderer : public QObject
{
public:
    /// Capacity of the viewport-change queue.
    static constexpr int maxViewportChanges = 80;

    explicit RhiRenderer(RhiViewport* viewport);
    ~RhiRenderer() override;

    /// Stores the window (and its RhiMdiParentWindow downcast, null when it is not one) and
    /// connects its continuousUpdateChanged to the viewport once per renderer.
    void setWindow(QQuickWindow* window);
    void sync();
    void uploadFrame();
    /// Records the draw list into `cb`; `pixelSize` (the swap chain's current target) is unused.
    void render(QRhiCommandBuffer* cb, QSize pixelSize);
    /// Appends a viewport switch to the draw list; past 80 in one frame the change is dropped and
    /// "RhiRenderer::enqueueViewportChange viewport count exceeded!" logged (once per process).
    void enqueueViewportChange(const QRectF& viewport);
    /// Appends a drawable to the draw list (RhiDrawableItem::registerWith).
    void appendToDrawList(RhiDrawable* drawable) { m_drawList.push_back(drawable); }

    const std::vector<RhiDrawable*>& drawList() const { return m_drawList; }
    bool hasSynced() const { return m_synced; }

    /// The QRhi and the swap chain Qt Quick renders a window with (null when it does not use one).
    static QRhi* rhiOf(QQuickWindow* window);
    static QRhiSwapChain* swapChainOf(QQuickWindow* window);

private:
    void resetFrame();

    QQuickWindow* m_quickWindow = nullptr;
    RhiMdiParentWindow* m_window = nullptr;
    QPointer<RhiViewport> m_viewport;
    bool m_synced = false;
    bool m_windowConnected = false;
    std::vector<RhiSetViewport> m_viewportChanges;
    std::vector<RhiDrawable*> m_drawList;
    std::int64_t m_viewUpdateCounter = -1;
    RhiPassStartPipeline m_passStart;
};
