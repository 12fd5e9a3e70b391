#pragma once
// MultiRhiWindow: the GPU side of one open document, laid over the GPU window (a QQuickWindow,
// normally the RhiMdiParentWindow). It owns the document's panes (RhiChildWindow) and, on the
// render thread, brings their drawables up for each device and lets each drawing pane register
// them under its own viewport.
//
// Least form: the panes, the points' mapping to global coordinates, the continuous-rendering
// switch of the GPU window, and the render-thread initialise/synchronise steps for panes that
// draw with drawables. Background fills, the bitmap atlas and the frequency rulers come with the
// document pane window itself.
//
// Threads: construction, destruction, the panes and the mapping run on the main thread;
// initialize and synchronizeRenderThread on the render thread while the main thread is blocked;
// the clean-up hook runs on the render thread when the QRhi is destroyed.
#include "rhi/RhiCleanupHook.h"

#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <vector>

class QQuickWindow;
class RhiChildWindow;
struct RhiRenderContext;

class MultiRhiWindow : public QObject
{
    Q_OBJECT

public:
    /// Registers with `parentWindow` when it is an RhiMdiParentWindow.
    explicit MultiRhiWindow(QQuickWindow* parentWindow);
    /// Deletes the remaining panes (after clearing their owner reference) and detaches the hook.
    ~MultiRhiWindow() override;

    /// The GPU window (may be null).
    QQuickWindow* window() const;

    /// Maps a point of the GPU window to global coordinates; `devicePixels` says the point is in
    /// device pixels (divided by the pixel ratio, rounded, mapped in floating point and rounded
    /// back). Without a GPU window the point is returned unchanged.
    QPoint mapToGlobal(const QPoint& point, bool devicePixels) const;

    bool continuousRendering() const { return m_continuous; }

    /// Appends the pane unless it is a child already.
    void addChildWindow(RhiChildWindow* child);
    /// Removes the first occurrence, keeping the order.
    void removeChildWindow(RhiChildWindow* child);
    const std::vector<RhiChildWindow*>& childWindows() const { return m_children; }

    // ---- render thread ----
    /// Attaches the clean-up hook; when not initialised, lets every pane initialise its graphics
    /// and becomes initialised unless the device is lost.
    void initialize(RhiRenderContext& ctx);
    /// Initialises when needed, abandons the frame when the device died, then for each pane that
    /// draws with drawables: its viewport, synchronizeGraphics and registerDrawables.
    void synchronizeRenderThread(RhiRenderContext& ctx);
    bool hasInitializedGL() const { return m_hasInitializedGL; }

private:
    friend void setWindowContinuousRendering(MultiRhiWindow* window, bool on);

    QPointer<QQuickWindow> m_parentWindow;
    std::vector<RhiChildWindow*> m_children;
    bool m_hasInitializedGL = false;
    RhiCleanupHook m_cleanupHook;
    bool m_continuous = false;
    QMetaObject::Connection m_redrawConnection;
};

/// Continuous rendering of the GPU window: stores the flag; when on, every swapped frame of the
/// document window's GPU window requests another update (and one is requested now); when off,
/// that connection is removed. Null does nothing.
void setWindowContinuousRendering(MultiRhiWindow* window, bool on);
