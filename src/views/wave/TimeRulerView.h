#pragma once
// TimeRulerView: the time-ruler pane, the overview strip of a document window. It draws the
// waveform of the time model's visible window (normally the whole recording) in the timeline
// colours, the selection as a band (drawn by the document window, rangeFrameExtent), the play
// cursor, and the time range slider: the frame of the frequency views' window, which the
// time-ruler states (TimeRulerViewStates) move and resize.
//
// Slider frame (updateOutput, every drawn frame): the frequency views' window W in ruler pixels,
// at least rulerMinBracketWidth wide -- a narrower window is drawn as a small frame of
// frameHalfWidthLeft + frameHalfWidthRight around its centre (or the cursor while the views
// follow it); with the spectrum alone (no kept time range) always around the cursor; none for an
// empty window otherwise. The frame never reaches left of the wave area or right of the pane.
//
// The document's file markers are drawn over the wave (TimeRulerMarkerPainter) while the window
// layout shows markers on the timeline.
//
// Marker notices (FileMarkerListener) may come from any thread; they are handed to the main
// thread before they touch the pane.
//
// Registered, from construction to destruction, with the session's TimeRulerEventManager and the
// engine's file-marker listeners.
//
// Threads: main thread (drawing as in WaveViewBase), except the marker notices.

#include "Engine/session/FileMarkerListener.h"
#include "Engine/viewmodel/TimeRulerListener.h"
#include "core/FrameRange.h"
#include "rhi/TimeRulerMarkerPainter.h"
#include "views/wave/WaveViewBase.h"

class TimeSelectionModel;
class TimeRulerEventManager;
class WaveViewModel;

class TimeRulerView : public WaveViewBase, public TimeRulerListener, public FileMarkerListener, public WaveNoteBarSource
{
public:
    /// Measures the screen scale when not yet done (CDPI) and computes the process-wide metrics of
    /// RangedViewBase: edgeGrabDistance 4, rulerMinBracketWidth 12 and rulerMarkHalfWidth 6 logical
    /// pixels, times the UI scale, rounded.
    static void initMetrics();

    /// The session's ruler lane `paneId` in its document window `parent`.
    TimeRulerView(FileSession* session, MultiRhiWindow* parent, int paneId);
    ~TimeRulerView() override;

    void installStates(GuiControllerQt* controller) override;
    void updateGeometry() override;
    void updateOutput(bool force, WaveViewModelOutput* output) override;
    void customUIChanged() override;
    bool takesPartInSelection() override { return true; }
    int contextMenuKind() const override { return 17; }
    QString accessibleName() const override { return QCoreApplication::translate("Panes", "Time ruler"); }

    bool hasRangeFrame() const override { return true; }
    std::pair<double, double> rangeFrameExtent() const override;
    void pinchZoomKinds(int* horizontal, int* vertical) const override;
    void beginSelectionDrag(const QPoint& point, int mode) override;

    // ---- TimeRulerListener ----
    void onTimeRulerRangeChanged() override;
    void onTimeRulerChanged() override;
    void onTimeRulerCursorMoved(double seconds) override;
    // ---- FileMarkerListener (any thread) ----
    void onFileMarkersChanged() override;
    void onSingleMarkerChanged(FileMarker* marker) override;
    void onFileMarkersReset() override;

    TimeSelectionModel& getTimeModel() const { return *timeModel; }

    /// The notes of timeline sliders as bars: visibleTime over columns first .. first + count,
    /// the session's frequency axis compressed to the ruler's height (render thread).
    void drawNoteBars(FilterDrawContext& context, int first, int count) override;

    int frameHalfWidthLeft = 6;
    int frameHalfWidthRight = 6;
    int lastFrameWidth = 0;
    int dragOffset = 0;
    FrameRange lastWindow;

protected:
    WavePaneState makePaneState() override;

private:
    /// The time models are refreshed with the visible range invalidated (main thread).
    void refreshForMarkers();

    TimeRulerMarkerPainter markerPainter;   // render thread
    TimeSelectionModel* timeModel;          // not owned
    WaveViewModel* waveModel;               // not owned
    TimeRulerEventManager* eventManager;    // not owned
};
