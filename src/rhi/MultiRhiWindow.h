#pragma once
// MultiRhiWindow: the GPU side of one open document (one file session) in the GPU window. The
// document's main view creates it at its first layout and keeps it for its own life. It owns the
// document's panes (RhiChildWindow), sorts them into per-purpose lists, keeps the document's area
// inside the GPU window, and on the render thread synchronises and registers the panes' drawing
// for each frame. It draws three things of its own: a line sink of background fills and
// visible-range frames, a textured-rectangle sink over the bitmap atlas (one texture into which
// every bitmap pane of the document is copied, each at its own drawing rectangle), and a line
// sink of frequency rulers.
//
// Drawing order of one document: fills and range frames, the bitmap atlas, the GPU-drawn panes,
// the background-filled panes, the rulers; final-pass panes come after the GPU window's own
// overlays (registerFinalPassPanes).
//
// Units: device pixels of the GPU window, inclusive corners; viewports have their origin at the
// bottom left of the framebuffer.
//
// Threads: construction, destruction, the panes, setArea, setPaneIndex and the listener
// operations run on the main thread. initialize, resizeGLInner, rebuildRectTables,
// synchronizeRenderThread and registerFinalPassPanes run on the render thread while the main
// thread is blocked in the synchronisation, so the panes and lists never change while in use. The
// clean-up hook runs on the render thread when the QRhi is destroyed.
#include "rhi/LineSinkRhi.h"
#include "rhi/RhiCleanupHook.h"
#include "rhi/RhiListenerInterfaces.h"
#include "rhi/TexturedRectSinkRhi.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QQuickWindow>
#include <QRect>

#include <vector>

class FileSession;

class QRhiResourceUpdateBatch;
class RhiBitmapChildWindow;
class RhiChildWindow;
class RhiMdiParentWindow;
class RulerData;
struct RhiRenderContext;

class MultiRhiWindow : public QObject, public AppEngineListener
{
    Q_OBJECT
    Q_INTERFACES(AppEngineListener)

public:
    /// What the owning document view implements (main thread, except cursorInfoRect and
    /// refreshLabelAtlas, which the collection step also calls during the synchronisation).
    class MultiOpenGLParentView
    {
    public:
        virtual ~MultiOpenGLParentView() = default;
        /// A pointer, wheel, leave or context-menu event for the view's interaction; true when
        /// handled.
        virtual bool handleEvent(QEvent* event)
        {
            (void)event;
            return false;
        }
        virtual void deferToChildView(QObject* child) { (void)child; }
        virtual void reserved() {}
        /// The waveform overview pane's rectangle (empty: none).
        virtual QRect overviewRect() { return QRect(); }
        /// The rectangle of the pane that shows the cursor read-out, or (0, 0, -1, -1).
        virtual QRect cursorInfoRect() { return QRect(); }
        /// Lets the label atlas render the view's labels again.
        virtual void refreshLabelAtlas() {}
    };

    /// `parentWindow` is the GPU window (an RhiMdiParentWindow in the program); the view and the
    /// session may be null (a document window of no document: nothing reads a session then, and
    /// the area is the one given to setArea).
    MultiRhiWindow(QQuickWindow* parentWindow, MultiOpenGLParentView* parentView = nullptr,
                   FileSession* session = nullptr);
    /// Drops the GPU window's overlays, deletes the panes (after clearing their owner reference)
    /// and detaches the hook.
    ~MultiRhiWindow() override;

    QQuickWindow* window() const { return m_parentWindow.data(); }
    RhiMdiParentWindow* parentWindow() const;
    FileSession* session() const { return m_session; }
    MultiOpenGLParentView* parentView() const { return m_parentView; }

    // ---- panes and area (main thread) ----
    /// Stores a changed area (device pixels), raising the atlas re-creation and the table rebuild.
    void setArea(const QRect& area);
    const QRect& area() const { return m_area; }
    /// Appends the pane unless present; raises the table rebuild either way.
    void addChildWindow(RhiChildWindow* child);
    /// Removes the first occurrence, keeping the order; raises the table rebuild.
    void removeChildWindow(RhiChildWindow* child);
    /// By pane id, ascending.
    void sortChildWindows();
    RhiChildWindow* childWindowById(int id) const;
    /// The first pane that covers the whole document area, or null.
    RhiChildWindow* fillingChild() const;
    const std::vector<RhiChildWindow*>& childWindows() const { return m_children; }
    void raiseRebuildRectTables() { m_needToRebuildRectTables = true; }
    bool needsToRebuildRectTables() const { return m_needToRebuildRectTables; }
    bool sizeHasChanged() const { return m_sizeHasChanged; }

    /// The pane slot (0 or 1) of the document layout that shows this document; gives the GPU
    /// window the view's cursor read-out rectangle and, for slot 0, refreshes the label atlas.
    void setPaneIndex(int index);
    int paneIndex() const { return m_paneIndex; }
    void onCurrentFileSessionChanged(FileSession* session) override;
    /// Rulers must be drawn again; asks for a frame.
    void onToneGeneratorChanged(bool flag) override;
    void invalidateRulers() { onToneGeneratorChanged(false); }

    void setViewportOrigin(QPoint origin) { m_viewportOrigin = origin; }
    /// x and bottom-up y of the pane viewport last set (framebuffer pixels).
    QPoint viewportOrigin() const { return m_viewportOrigin; }
    /// A GPU-window point in global coordinates; with devicePixels the point is in device pixels.
    QPoint mapToGlobal(const QPoint& point, bool devicePixels) const;
    QPoint mapFromGlobal(const QPoint& point) const;

    // ---- forwarded to the GPU window ----
    void scheduleDeferredFrame();
    void setOverlayFont(int index, const QFont& font);
    void showExportOverlay(const QRectF& devicePixels);
    void resetExportOverlay();
    /// Render thread: a label of the label atlas (kind, index) as a quad of the GPU window's text
    /// overlay, its top-left at `position` (window device pixels), clipped to `clip`. A label the
    /// atlas does not have is not drawn.
    void drawAtlasLabel(QPoint position, int kind, int index, const QRect& clip);
    /// Render thread: with rulerLabel the ruler label `index` at the point; otherwise a marker bar
    /// (horizontal with orientation, else vertical) and the harmonic number `index` beside it.
    void drawHarmonicLabel(const QPoint& point, int index, bool orientation, const QRect& clip, bool rulerLabel);
    /// Render thread: a text for the GPU window's overlay text list, with this window's slot.
    void addOverlayText(int list, QPoint position, const QString& text, RhiChildWindow* pane, int value);

    /// Pointer, wheel, leave and context-menu events go to the view's handleEvent.
    bool event(QEvent* event) override;

    // ---- render thread ----
    void initialize(RhiRenderContext& ctx);
    void resizeGLInner(int width, int height, RhiRenderContext& ctx);
    void rebuildRectTables(int offsetX, int offsetY, QRhiResourceUpdateBatch* batch);
    void drawRangeFrames(int offsetX, int offsetY);
    void drawRulers(int offsetX, int offsetY, RulerData& rulers);
    void synchronizeRenderThread(RhiRenderContext& ctx);
    void registerFinalPassPanes(RhiRenderContext& ctx);
    bool hasInitializedGL() const { return m_hasInitializedGL; }

    // ---- state for the GPU window and tests ----
    const std::vector<RhiChildWindow*>& rangeFramePanes() const { return m_rangeFramePanes; }
    const std::vector<RhiChildWindow*>& drawablePanes() const { return m_drawablePanes; }
    const std::vector<RhiChildWindow*>& fillPanes() const { return m_fillPanes; }
    const std::vector<RhiChildWindow*>& frequencyPanes() const { return m_frequencyPanes; }
    const std::vector<RhiChildWindow*>& frameSyncPanes() const { return m_frameSyncPanes; }
    const std::vector<RhiChildWindow*>& finalPassPanes() const { return m_finalPassPanes; }
    const std::vector<RhiBitmapChildWindow*>& bitmapPanes() const { return m_bitmapPanes; }
    LineSinkRhi& fillSink() { return m_fillSink; }
    LineSinkRhi& rulerSink() { return m_rulerSink; }
    TexturedRectSinkRhi& atlasSink() { return m_atlasSink; }
    int staticRectCount() const { return m_staticRectCount; }
    bool isCovered() const { return m_covered; }
    QPoint sessionOffset() const { return m_sessionOffset; }
    /// The document's area as this frame's synchronisation read it.
    QRect documentRect() const { return QRect(m_sessionOffset, QPoint(m_areaRight, m_areaBottom)); }

private:
    /// The document's area for this frame: the session's layout rectangle, else the stored area.
    QRect currentArea() const;
    /// A pane's viewport (x, bottom-up y, width, height) in a framebuffer of height H.
    static QRectF paneViewport(const QRect& geometry, int windowHeight);
    void enqueuePaneViewport(RhiRenderContext& ctx, const QRect& geometry, int windowHeight);
    void uploadBitmapPanes(RhiRenderContext& ctx);

    std::vector<RhiChildWindow*> m_children; // owned
    std::vector<RhiChildWindow*> m_rangeFramePanes;
    std::vector<RhiChildWindow*> m_drawablePanes;
    std::vector<RhiChildWindow*> m_fillPanes;
    std::vector<RhiChildWindow*> m_frequencyPanes;
    std::vector<RhiChildWindow*> m_frameSyncPanes;
    std::vector<RhiChildWindow*> m_finalPassPanes;
    std::vector<RhiBitmapChildWindow*> m_bitmapPanes;
    QPointer<QQuickWindow> m_parentWindow;
    MultiOpenGLParentView* m_parentView;
    bool m_hasInitializedGL = false;
    RhiCleanupHook m_cleanupHook;
    bool m_sizeHasChanged = false;
    bool m_needToRebuildRectTables = true;
    int m_lastLoggedWanted = -1;
    int m_lastLoggedUploaded = -1;
    bool m_rulersDirty = true;
    bool m_covered = false;
    LineSinkRhi m_fillSink{0};
    int m_staticRectCount = 0;
    LineSinkRhi m_rulerSink{1};
    TexturedRectSinkRhi m_atlasSink{true, 0};
    FileSession* m_session;
    QPoint m_viewportOrigin;
    QRect m_area;
    QPoint m_sessionOffset;
    int m_areaRight = -1;
    int m_areaBottom = -1;
    int m_paneIndex = 0;
};
