#pragma once
// RhiChildWindow: one pane of a document drawn into the GPU window (spectrogram, spectrum,
// waveform, time ruler, scales, keyboard, charts, filler corners), owned by the document's
// MultiRhiWindow. The class is an interface with default behaviour: a pane either registers GPU
// drawables each frame, or (RhiBitmapChildWindow) paints a QImage that the document window copies
// into its bitmap atlas. Its input companion (RhiChildWindowInput) carries the mouse interaction
// state and an auto-repeat timer.
//
// Rectangles are in device pixels of the GPU window with inclusive corners; the empty rectangle is
// (0, 0, -1, -1) and width = right - left + 1. The id is the document view's child id; the
// context menus read it as the view's type number (viewType).
//
// Threads: construction, destruction, setGeometry, requestUpdate and the input belong to the main
// thread. synchronizeGraphics, initializeGraphics, registerDrawables, frameSync, paintBitmap and
// setViewport run on the render thread during the frame synchronisation (main thread blocked).
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRgb>

#include <utility>

class MultiRhiWindow;
class PaneFacts;
class QContextMenuEvent;
class RhiChildWindowInput;
struct RhiRenderContext;

class RhiChildWindow : public QObject
{
    Q_OBJECT

public:
    /// Adds itself to the owner's panes (once) and raises the owner's table rebuild. Null owner:
    /// a pane of no document.
    RhiChildWindow(MultiRhiWindow* owner, int id);
    /// Cancels and releases the input (deleted later on its own thread), then leaves the owner
    /// unless the owner is gone or is deleting it.
    ~RhiChildWindow() override;

    int id() const { return m_id; }
    /// The view's type number, which is its child id.
    int viewType() const { return m_id; }
    /// The document window (null when it is gone).
    MultiRhiWindow* window() const;

    const QRect& geometry() const { return m_geometry; }
    const QRect& drawingRect() const { return m_drawingRect; }
    const QRect& localRect() const { return m_localRect; }
    const QRect& clipRect() const { return m_clipRect; }
    void setDrawingRect(const QRect& r) { m_drawingRect = r; }
    /// Geometry, drawing and clip rectangle become r and the local rectangle follows, without
    /// onResize (the GPU window places a floating video pane this way each frame).
    void setRectangles(const QRect& r);
    void setClipRect(const QRect& r) { m_clipRect = r; }
    /// Drawn after the GPU window's own overlays.
    bool isFinalPass() const { return m_finalPass; }
    void setFinalPass(bool on) { m_finalPass = on; }
    /// Covers its whole document area: the rest of the document is not drawn.
    bool coversArea() const { return m_coversArea; }
    void setCoversArea(bool on) { m_coversArea = on; }

    bool event(QEvent* event) override;

    // ---- pane operations (defaults) ----
    virtual bool rendersWithDrawables() const { return false; }
    virtual bool hasRangeFrame() const { return false; }
    /// Start and end of the visible-range frame, pixels from the pane's left edge.
    virtual std::pair<double, double> rangeFrameExtent() const { return {0.0, 0.0}; }
    virtual bool needsBackgroundFill() const { return true; }
    virtual void setVideoOverlaySize(bool resizing, int mode);
    /// (the floating video frame is shown, the value handed to allowsVideoControls).
    virtual std::pair<bool, bool> placeVideoControls(double value);
    virtual bool allowsVideoControls(bool placed);
    virtual bool isVideoPane() const { return false; }
    virtual void stepVideo(int frames);
    virtual void videoNotify() {}
    /// True and the colour when the pane wants its rectangle filled.
    /// The colour is in the colour table's packing (ColorTable::getRgb: red in the lowest byte),
    /// which the fill sink takes as it is.
    virtual bool getBackgroundColor(QRgb* out);
    virtual bool isBitmapVisible() const { return false; }
    virtual bool wantsFrameSync() const { return false; }
    /// Which cursor read-out (0 or 1) belongs to the pane; -1 none.
    virtual int overlayTextIndex() const { return -1; }
    virtual int gestureKind() const { return 0; }
    virtual void scrollByPixels(double dx, double dy);
    virtual void pinchZoomKinds(int* horizontal, int* vertical) const;
    /// The vertical kind of pinchZoomKinds unless overridden.
    virtual int pinchAxisLock() const;
    virtual int pinchAxisMode(int horizontal, int vertical) const;
    virtual int choosePinchAxis(double dx, double dy) const;
    virtual void gestureHelpKinds(int* horizontal, int* vertical) const;
    /// Geometry, drawing and clip rectangle become r, the local rectangle (0, 0, w - 1, h - 1);
    /// then onResize(w, h).
    virtual void setGeometry(const QRect& r);
    virtual void synchronizeGraphics(RhiRenderContext& ctx);
    virtual void initializeGraphics(RhiRenderContext& ctx);
    virtual void registerDrawables(RhiRenderContext& ctx);
    virtual void frameSync() {}
    /// The GPU window's frame request (nothing while continuous updates run).
    virtual void requestUpdate();
    virtual RhiChildWindowInput* createInput();
    virtual void onResize(int width, int height);
    virtual void contextMenuEvent(QContextMenuEvent* event);

    /// The input companion, made by createInput on first use (main thread).
    RhiChildWindowInput* input();
    /// The input companion when it was made already, else null (never makes one).
    RhiChildWindowInput* existingInput() const { return m_input; }
    /// Enqueues the pane's viewport: x = left, y = H - 1 - bottom (H the GPU window's height in
    /// device pixels), the geometry's width and height; the owner keeps (x, y) as its origin.
    void setViewport(RhiRenderContext& ctx);
    /// A point of the pane (device pixels) in global coordinates.
    QPoint mapToGlobal(QPoint point, bool devicePixels) const;
    /// A global point in the pane's coordinates.
    QPoint mapFromGlobal(QPoint point) const;
    /// Hands a text at a point of the pane to the GPU window's overlay text list (render thread).
    void addOverlayText(int list, QPoint point, const QString& text, int value);

    // ---- accessibility (main thread; RhiPaneAccessible reads these) ----
    /// The pane's kind as a screen reader names it ("Spectrogram", "Time scale", ...), translated;
    /// empty (the default) for a pane that shows nothing of its own, which the accessibility tree
    /// leaves out.
    virtual QString accessibleName() const { return QString(); }
    /// What the pane shows, with the mapping it last drew with (the keys of PaneFacts); nothing
    /// by default.
    virtual void accessibleFacts(PaneFacts& facts) const { (void)facts; }
    /// The pane's rectangle on the screen in logical pixels; its GPU-window rectangle without a
    /// document window.
    QRect screenRect() const;

private:
    friend class MultiRhiWindow;
    void clearOwner() { m_ownerRef.clear(); }

    int m_id;
    QRect m_geometry;
    QRect m_drawingRect;
    QRect m_localRect;
    QRect m_clipRect;
    bool m_finalPass = false;
    bool m_coversArea = false;
    RhiChildWindowInput* m_input = nullptr;
    QPointer<MultiRhiWindow> m_ownerRef;
};
