#pragma once
// RhiMdiParentWindow: the one GPU window of the program. Every pane of every open document is
// drawn into it through QRhi, and the QML scene "qrc:///qml/main.qml" is drawn over the panes (its
// RhiViewport item draws the panes beneath everything else). The window owns the models the QML
// overlay reads, its own few drawables (the dividers of a split layout, label texts and drag
// handles), the list of document windows (MultiRhiWindow) visible in the current pane layout, and
// the frame loop that drives the engine's tick while continuous updates run.
//
// Frames: views ask through scheduleFrame / requestUpdate (nothing while continuous updates run:
// the QML FrameAnimation then renders a frame per display refresh), the 33 ms deferred request,
// or requestUpdateFromThread from other threads. While continuous updates run, each swapped frame
// emits frameSwappedQueued on the render thread; queued to the main thread it runs exactly one
// AppEngine::tick with the engine's elapsed nanoseconds, under the engine lock.
//
// The engine lock and the render thread: the synchronisation lays the panes out under the
// engine's recursive mutex. The main thread never waits for a synchronisation while it holds that
// lock (AppEngineLock::isHeldByCurrentThread): an update request or expose that arrives then
// (a nested event loop inside a locked region) is put off until the lock is released, and a grab
// asked for then yields a null image; the render thread on its part gives the lock a bounded
// wait and puts the layout off to the next frame instead of blocking.
//
// Units: device pixels of the window (logical × pixel ratio, rhiWindowPixelSize) for everything
// drawn; the QML models get logical pixels.
//
// Threads: the window, its models and timers live on the main thread. synchronizeRenderThread and
// what it calls run on the render thread while the main thread is blocked in Qt Quick's
// synchronisation; frameSwapped and the clean-up function run on the render thread.
// requestUpdateFromThread is the only frame request other threads may call.
#include "rhi/GestureHelpModel.h"
#include "rhi/LaneHeaderModel.h"
#include "rhi/LineSinkRhi.h"
#include "rhi/MdiParentWindow.h"
#include "rhi/OverlayDataModel.h"
#include "rhi/PipOverlayModel.h"
#include "rhi/RhiFrameGenerations.h"
#include "rhi/RhiCleanupHook.h"
#include "rhi/RhiListenerInterfaces.h"
#include "rhi/TexturedRectSinkRhi.h"
#include "rhi/VideoControlsModel.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPointer>
#include <QQuickView>
#include <QTimer>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class FileSession;
class MdiPaneManager;
class QWheelEvent;
namespace RhiParentWindowStates {
class Controller;
}
class MultiRhiWindow;
class RhiChildWindow;
struct RhiRenderContext;

class RhiMdiParentWindow : public QQuickView,
                           public MdiParentWindow,
                           public CustomUIListener,
                           public Options::OptionsChangeListener
{
    Q_OBJECT
    Q_INTERFACES(MdiParentWindow CustomUIListener Options::OptionsChangeListener)

public:
    /// A text a pane hands to the overlay during the synchronisation (device pixels).
    struct OverlayText
    {
        QPoint position;
        QString text;
        RhiChildWindow* pane = nullptr;
        int value = 0;
        int slot = 0;
    };
    /// One waveform lane header (device pixels); QML gets it as a map in logical pixels.
    struct LaneHeader
    {
        QRect labelRect;
        QRect badgeRect;
        bool hasLabel = false;
        bool hasBadge = false;
        int channelLabel = 0;
        int channelNumber = 0;
        QString fileName;
        bool isActive = false;
        bool hasOffset = false;
        QString offsetText;
        int slot = 0;
    };

    /// Interval of the deferred frame request (ms) and of the video menu poll.
    static constexpr int deferredFrameMs = 33;
    static constexpr int menuPollMs = 100;
    /// Nanoseconds a frame may stay unpresented before frames are started again regardless (a
    /// test lengthens it to see a mark that is never cleared).
    static inline qint64 frameInFlightLimitNs = 10'000'000'000;

    /// `paneLayout`: the engine's layout of the document area (may be null: no document is ever
    /// collected). Loads the QML scene; rendering starts disabled.
    explicit RhiMdiParentWindow(MdiPaneManager* paneLayout, QWindow* parent = nullptr);
    ~RhiMdiParentWindow() override;

    /// The process-wide GPU window (null before construction and after destruction).
    static RhiMdiParentWindow* instance();

    // ---- virtual operations (slot order) ----
    /// Render thread: both overlay sinks get the new size in device pixels.
    virtual void onResize(int width, int height);
    void setRenderingEnabled(bool enabled) override;
    virtual void requestUpdate();
    void setGeometry(const QRect& rect) override;
    void customUIChanged() override;
    void optionsChanged() override;
    /// MdiParentWindow: requestUpdate.
    void update() override { requestUpdate(); }

    bool event(QEvent* event) override;
    /// The size of `geometry`.
    QSize size() const override;

    // ---- frames (main thread) ----
    void scheduleFrame();
    /// (Re)starts the 33 ms deferred request: a burst of calls gives one frame.
    void scheduleDeferredFrame();
    /// Any thread: a frame, delivered through the main thread.
    void requestUpdateFromThread();
    /// Raises the size and overlay flags, then asks for a frame.
    void markSizeChanged();
    /// QQuickWindow::update, counted as a frame asked for when asked on the main thread (also
    /// while continuous updates run).
    void askForFrame();
    /// Switches the per-frame tick on or off (the main app's continuous rendering).
    void setContinuousUpdates(bool on);
    bool continuousUpdates() const { return m_continuousUpdates; }
    bool isRenderingEnabled() const { return m_renderingEnabled; }
    /// Frames presented since the window was made (any thread).
    quint64 presentedFrames() const { return m_frames.presentedFrames(); }
    /// Main thread: every frame the window asked for has been presented -- no request since the
    /// synchronisation of the last presented frame began, no deferred frame, no frame put off for
    /// the engine lock, no continuous updates (RhiFrameGenerations).
    bool isDrawingCurrent() const;
    /// The render thread's frame accounting (tests drive it by hand).
    RhiFrameGenerations& frameGenerations() { return m_frames; }

    // ---- geometry ----
    /// After a screen change: a changed pixel ratio raises the size and overlay flags.
    void checkDevicePixelRatio();
    double storedDevicePixelRatio() const { return m_devicePixelRatio; }
    void setPipSize(double width, double height);
    double pipWidth() const { return m_pipWidth; }
    double pipHeight() const { return m_pipHeight; }
    void forgetDocumentWindows();
    void setOverlayFont(int index, const QFont& font);

    // ---- export area, resize band, grabs (main thread) ----
    void showExportOverlay(const QRectF& devicePixels);
    void hideExportOverlay();
    void resetExportOverlay();
    void showResizeBorder(const QRect& devicePixels);
    void hideResizeBorder();
    const QRect& exportRect() const { return m_exportRect; }
    /// The window grabbed, alpha forced to 255; null while the engine lock is held (see above).
    QImage grabOpaqueImage();
    /// The export rectangle of the opaque grab without the export overlay; null when empty.
    QImage grabExportImage();

    // ---- render thread (synchronisation, main thread blocked) ----
    void synchronizeRenderThread(RhiRenderContext& ctx);
    void initialize(RhiRenderContext& ctx);
    void initializeOverlays(RhiRenderContext& ctx);
    bool layoutPanes();
    void collectDocumentWindows();
    /// Shows the initialisation-error overlay; false when there is an error.
    bool showInitErrorIfNeeded();

    // ---- overlay records and models (the per-frame overlay synchronisation) ----
    /// Empties the overlay text lists and the lane headers: the start of a frame's collection.
    void beginOverlayCollection();
    void addOverlayText(int list, QPoint position, const QString& text, RhiChildWindow* pane, int value, int slot);
    void addLaneHeader(const LaneHeader& header);
    /// The label atlas's label (kind, index) with its top left at `position`, clipped to `clip`,
    /// into the text overlay; nothing for a label the atlas does not know.
    void drawAtlasLabel(QPoint position, int kind, int index, const QRect& clip);
    /// A harmonic number: `whole`, the ruler label `number` with its bottom left at `p`; else a
    /// marker (kind 1 beside a vertical axis, kind 2 otherwise) and the digits of `number`,
    /// spaced by the atlas's two gaps.
    void drawHarmonicLabel(QPoint p, int number, bool vertical, const QRect& clip, bool whole);
    /// A quad cut from the handle atlas (source rectangle in atlas texels) with its top left at
    /// `position` (window device pixels), clipped to `clip`, into the handle overlay.
    void addHandleImageRect(int srcX, int srcY, int width, int height, QPoint position, const QRect& clip);
    /// A one-pixel line across `pane` textured with the atlas's dash column, repeated along its
    /// length: vertical at the relative x `fraction`, or horizontal at the relative y `fraction`
    /// (1 - fraction with `reverse`); clipped to `clip`. Nothing while the atlas has no texture.
    void addHandleLine(const QRect& pane, const QRect& clip, bool vertical, bool reverse, float fraction);
    /// Slot 0 or 1: the read-out's rectangle (device pixels) and visibility.
    void setCursorInfoRect(int slot, const QRect& devicePixels);
    void synchronizeOverlayModels();
    void synchronizePipOverlays();
    void synchronizeVideoControls();
    /// Main thread, when a document window goes: drops the visible list, the texts, and hides the
    /// read-outs and placeholders.
    void clearOverlays();

    // ---- video handlers (no pane of this program shows video) ----
    void seekToTime(bool interactive, double seconds);
    void skipSeconds(int direction);
    /// The video layout value (WindowLayout::videoPlacement) of the maximized video.
    static constexpr int maximizedVideoPlacement = 5;
    bool isVideoMaximized() const;
    /// Maximized and back to the layout it replaced.
    void toggleVideoMaximized();
    /// Per transport bar: hovered while `inside` and the bar is available over the position
    /// (logical pixels); a hovered bar hears pointerMoved. Nothing while a menu is open.
    void updateVideoControlsHover(QPointF position, bool inside);
    void showVideoMenu(int slot, int kind, double x, double y);

    // ---- state ----
    OverlayDataModel* overlayData(int slot) const;
    OverlayDataModel* videoPlaceholderData(int slot) const;
    PipOverlayModel* pipOverlayData(int slot) const;
    VideoControlsModel* videoControlsData(int slot) const;
    LaneHeaderModel* laneHeaderData(int slot) const;
    OverlayDataModel* exportOverlayData() const { return m_exportOverlayData; }
    OverlayDataModel* resizeBorderData() const { return m_resizeBorderData; }
    GestureHelpModel* gestureHelpData() const { return m_gestureHelpData; }
    const std::vector<MultiRhiWindow*>& visibleDocumentWindows() const { return m_visibleDocumentWindows; }
    const std::vector<OverlayText>& overlayTexts(int list) const { return m_overlayTexts[list]; }
    const std::vector<LaneHeader>& laneHeaders() const { return m_laneHeaders; }
    MdiPaneManager* paneLayout() const { return m_paneLayout; }
    LineSinkRhi& dividerSink() { return m_dividerSink; }
    TexturedRectSinkRhi& textOverlaySink() { return m_textOverlaySink; }
    TexturedRectSinkRhi& handleOverlaySink() { return m_handleOverlaySink; }
    bool hasInitializedGL() const { return m_hasInitializedGL; }
    bool sizeChangedFlag() const { return m_sizeChanged; }
    bool renderThreadInitFlag() const { return m_renderThreadInit; }
    bool staticTextureFlag() const { return m_staticTexture; }
    bool handleAtlasFlag() const { return m_handleAtlas; }
    const std::array<QPen, 3>& overlayPens() const { return m_overlayPens; }
    const std::array<QFont, 3>& overlayFonts() const { return m_overlayFonts; }
    const std::array<int, 3>& overlayLineSpacings() const { return m_overlayLineSpacings; }
    QColor pipPlaceholderColor() const { return m_pipPlaceholderColor; }

    // ---- pointer input to the documents (RhiMdiParentWindowInput.cpp, main thread) ----
    /// Routes a mouse, wheel, leave or context-menu event (device pixels) to the document window
    /// of the current session (moves: of the session under the pointer); true when handled.
    bool dispatchToPane(QEvent* event);
    /// The session under a point (device pixels): the current one when its area holds the point,
    /// else the one of the pane layout's item there, else the current one; null without any.
    FileSession* fileSessionAt(QPoint devicePixels) const;
    /// The pane under a point (device pixels): the session there (fileSessionAt) becomes the
    /// current one, and its main view names the pane; null when any step finds nothing.
    RhiChildWindow* childWindowAt(QPoint devicePixels);
    /// A point in logical pixels in device pixels (rounded, halves away from zero).
    QPoint toDevicePixels(QPoint logical) const;

    // ---- trackpad gestures (RhiMdiParentWindowGestures.cpp, main thread) ----
    RhiParentWindowStates::Controller& gestureController() { return *m_gestures; }
    /// Posts a pinch step to this window: a wheel at the cursor with angle delta (dh, dv) and the
    /// source Qt::MouseEventSynthesizedByApplication, which the panes take as a directional zoom.
    void postPinchZoom(int dh, int dv);
    /// Posts an ordinary wheel step of `d` at the cursor.
    void postUniformPinchZoom(int d);
    void hideGestureHelp();
    /// The badge of a pinch over the pane under the cursor (that pane's session becomes current).
    void showPinchHelp(bool horizontal, bool vertical, bool horizontalDominant, bool diagonalDown);
    void showUniformPinchHelp();
    /// The badge of a swipe over `pane` (nothing without one).
    void showPanHelp(RhiChildWindow* pane, int kind, bool horizontal);

    /// While set, presses, releases and moves go to this document window alone and skip the QML
    /// overlay (a pane keeps its press until the release). Null clears it.
    void setMouseGrabber(MultiRhiWindow* documentWindow);
    MultiRhiWindow* mouseGrabber() const;
    /// While set (a splitter drag), mouse events skip the QML overlay.
    void setQmlBypass(bool on) { m_qmlBypass = on; }
    bool isQmlBypass() const { return m_qmlBypass; }

private:
    bool routePointerEvent(QEvent* event, bool* handled);
    RhiChildWindow* paneUnderCursor();
    QRectF gestureTargetRect(const RhiChildWindow* pane) const;
    std::unique_ptr<RhiParentWindowStates::Controller> m_gestures;
    void changeHoverTarget(MultiRhiWindow* target);
    QPointer<QObject> m_mouseGrabber;
    QPointer<QObject> m_hoverTarget;
    bool m_qmlBypass = false;

public:

signals:
    /// The pane layout changed its size (emitted on the render thread; receive it queued).
    void resized();
    void requestUpdateFromThreadSignal();
    void continuousUpdateChanged(bool enableContinuousUpdates);
    /// One per swapped frame while continuous updates run (render thread), in nanoseconds.
    void frameSwappedQueued(qint64 timeStamp);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;

private:
    void createModels();
    void connectModels();
    void publishModels();
    /// The clean-up function of the window's hook (render thread, QRhi destroyed).
    void onGraphicsTeardown();
    void onFrameSwapped();
    /// A frame or expose that arrived while the main thread held the engine lock.
    void retryLockedFrame();
    bool heldEngineLock() const;
    /// Whether the main thread must not start a frame now: it holds the engine lock, or the render
    /// thread is still presenting the last frame (a synchronisation would wait for that).
    bool mustPutOffFrame() const;

    bool m_hasInitializedGL = false;
    bool m_renderingEnabled = false;
    bool m_continuousUpdates = false;
    bool m_firstShowDone = false;
    MdiPaneManager* m_paneLayout;
    std::atomic<bool> m_sizeChanged{true};
    std::atomic<bool> m_renderThreadInit{true};
    std::atomic<bool> m_staticTexture{false};
    std::atomic<bool> m_handleAtlas{true};
    RhiCleanupHook m_cleanupHook;
    LineSinkRhi m_dividerSink{0};
    QRect m_exportRect;
    QPointer<OverlayDataModel> m_exportOverlayData;
    QPointer<OverlayDataModel> m_resizeBorderData;
    std::array<QPen, 3> m_overlayPens;
    std::array<QFont, 3> m_overlayFonts;
    std::array<int, 3> m_overlayLineSpacings{};
    std::array<std::vector<OverlayText>, 3> m_overlayTexts;
    std::vector<LaneHeader> m_laneHeaders;
    TexturedRectSinkRhi m_textOverlaySink{false, 2};
    TexturedRectSinkRhi m_handleOverlaySink{false, 2};
    std::array<QPointer<OverlayDataModel>, 2> m_overlayData;
    std::array<QPointer<OverlayDataModel>, 2> m_videoPlaceholderData;
    std::array<QPointer<PipOverlayModel>, 2> m_pipOverlayData;
    double m_pipWidth = -1.0;
    double m_pipHeight = -1.0;
    double m_secondPipWidth = -1.0;
    double m_secondPipHeight = -1.0;
    bool m_pipResizing = false;
    int m_pipResizeMode = 0;
    std::array<QPointer<VideoControlsModel>, 2> m_videoControlsData;
    std::array<QPointer<LaneHeaderModel>, 2> m_laneHeaderData;
    QPointer<GestureHelpModel> m_gestureHelpData;
    std::array<QPointer<RhiChildWindow>, 2> m_videoPanes;
    QTimer m_menuPollTimer;
    int m_savedVideoLayout = 0;
    std::vector<MultiRhiWindow*> m_visibleDocumentWindows;
    QColor m_pipPlaceholderColor;
    double m_devicePixelRatio = 1.0;
    QTimer m_deferredFrameTimer;
    QTimer m_lockedFrameRetry;
    bool m_exposePending = false;
    /// Steady clock (ns) when the render thread began drawing a frame it has not presented yet; -1 none.
    std::atomic<qint64> m_frameInFlightSince{-1};
    /// Render thread only: between the begin and the end of a frame for the screen.
    bool m_inScreenFrame = false;
    QMetaObject::Connection m_frameSwappedConnection;
    RhiFrameGenerations m_frames;
};

/// One wheel step of an event: for a pinch step (source Qt::MouseEventSynthesizedByApplication)
/// its dominant component (x when |x| >= |y|), else the angle delta's y; 0 for no event.
int wheelEventDelta(const QWheelEvent* event);

/// The main app's continuous rendering of the GPU window (RhiMdiParentWindow::setContinuousUpdates);
/// null does nothing.
void setWindowContinuousRendering(RhiMdiParentWindow* window, bool on);
