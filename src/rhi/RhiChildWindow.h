#pragma once
// RhiChildWindow: one pane drawn into the GPU window (a waveform, spectrogram, keyboard, ...),
// owned by its document window (MultiRhiWindow). It carries its view-type number (the context
// menus test 23, 41 and 42), its rectangle in device pixels of the GPU window (inclusive corners;
// (0, 0, -1, -1) until placed), and the render-thread entries through which a pane that draws
// with drawables brings them up, fills and registers them each frame.
//
// Threads: construction, destruction and setGeometry on the main thread; initializeGraphics,
// synchronizeGraphics, registerDrawables and setViewport on the render thread while the main
// thread is blocked.
#include <QPointer>
#include <QRect>

class MultiRhiWindow;
struct RhiRenderContext;

class RhiChildWindow
{
public:
    /// Appends itself to the document window's panes (when there is one).
    RhiChildWindow(int viewType, MultiRhiWindow* window);
    /// Removes itself from the document window, unless that window is gone or is deleting it.
    virtual ~RhiChildWindow();
    RhiChildWindow(const RhiChildWindow&) = delete;
    RhiChildWindow& operator=(const RhiChildWindow&) = delete;

    /// The view-type number.
    int viewType() const { return m_viewType; }
    /// The document window the pane belongs to (may be null).
    MultiRhiWindow* window() const;
    /// The pane's rectangle in device pixels of the GPU window.
    const QRect& geometry() const { return m_geometry; }
    /// (0, 0, width - 1, height - 1).
    const QRect& localRect() const { return m_localRect; }

    /// The pane registers drawables of its own each frame.
    virtual bool rendersWithDrawables() const { return false; }
    /// Places the pane: geometry becomes r, the local rectangle (0, 0, w - 1, h - 1), then
    /// onResize(w, h) with w = right - left + 1 and h = bottom - top + 1.
    virtual void setGeometry(const QRect& r);
    virtual void synchronizeGraphics(RhiRenderContext&) {}
    /// Brings the pane's drawables up for the context's device (after a device change too).
    virtual void initializeGraphics(RhiRenderContext&) {}
    virtual void registerDrawables(RhiRenderContext&) {}
    /// The pane's size in device pixels changed.
    virtual void onResize(int width, int height) { (void)width, (void)height; }

    /// Enqueues the pane's viewport with the frame's renderer: x = left, y = H - 1 - bottom
    /// (H the GPU window's height in device pixels, truncated), the pane's width and height.
    void setViewport(RhiRenderContext& ctx);

private:
    friend class MultiRhiWindow;
    void clearOwner() { m_owner.clear(); }

    int m_viewType;
    QPointer<MultiRhiWindow> m_owner;
    QRect m_geometry;
    QRect m_localRect;
};
