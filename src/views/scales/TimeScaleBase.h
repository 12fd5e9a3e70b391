#pragma once
// TimeScaleBase: the time axis (seconds) under or beside a pane that shows a stretch of time. It
// draws the selection band and edges and the playback position on the axis, turns the pointer
// into a time (the hover time and the spectrum's frame), moves the analysed range with a drag
// from the press point, scrolls it automatically outside the band, and hands presses near a
// selection edge (or with Ctrl or Shift) to the followed view so that the selection can be changed
// from the scale (TimeScaleWaitState).
//
// Frames are frames of the document's audio; the frequency view model input gives the hop and
// the visible columns; the wave view model gives the selection and the seconds per frame.
//
// Threads: main thread only.

#include "Engine/viewmodel/PlaybackCursorListener.h"
#include "views/scales/ScaleWindow.h"

#include <QCoreApplication>
#include <QPointer>

class RangedViewBase;

class TimeScaleBase : public ScaleWindow, public PlaybackCursorListener
{
    Q_OBJECT

public:
    /// Automatic-scroll steps of more than this many pixels (up to tameLimit) scroll by this much.
    static constexpr int tamedStep = 15;
    /// From this many pixels on a step is used as it is.
    static constexpr int tameLimit = 100;

    /// `followedView` (not owned, may be null) is the pane whose selection and playback position
    /// the scale shows and edits.
    TimeScaleBase(FileSession* session, LinLogConverter* converter, RangedViewBase* followedView,
                  MultiRhiWindow* parent, int paneId);
    ~TimeScaleBase() override;

    int gestureKind() const override { return horizontal ? 2 : 3; }
    void pinchZoomKinds(int* h, int* v) const override;
    void gestureHelpKinds(int* h, int* v) const override;

    void installStates(GuiControllerQt* controller) override;
    void updateFromOptions() override;
    /// Moves the spectrum to the hovered time's frame; the cursor line follows through the views.
    void showCursorAt(QPoint point) override;
    void hideCursor() override {}
    bool isDraggable() override { return true; }
    bool hoverNeedsCrosshair() override { return true; }
    double pixelToValue(QPoint point) override;
    /// The hover time, with its text in the document's time unit when it is 0 or later.
    void fillStatusbarInfo(StatusbarInfo* info) override;
    void beginDrag() override;
    void dragTo(Qt::KeyboardModifiers modifiers, int coordinate, double startValue) override;
    void autoScrollBy(int pixels) override;
    /// The engine zooms the time axis around the time at `coordinate` (AppEngine::zoomTimeAxis);
    /// freeZoomWith tells whether the modifiers ask for the free (span) zoom.
    void wheelZoom(Qt::KeyboardModifiers modifiers, int delta, int coordinate) override;
    /// Free zoom while Ctrl is held.
    virtual bool freeZoomWith(Qt::KeyboardModifiers modifiers) const { return (modifiers & Qt::ControlModifier) != 0; }
    /// The frame under the press point.
    double dragStartValue() override;
    bool drawBackground(QPainter* painter) override;
    void onPlaybackCursorMoved() override { requestUpdate(); }
    QString accessibleName() const override { return QCoreApplication::translate("Panes", "Time scale"); }
    /// Time axis as the scale last drew it.
    void accessibleFacts(PaneFacts& facts) const override;

    /// A view's hover cursor moved (seconds; negative: none).
    void onCursorMovedTo(double seconds);
    /// Steps from 16 to 99 pixels are tamed to 15, keeping the sign.
    static int tameStep(int pixels);
    RangedViewBase* getFollowedView() const;

    /// The playback line is drawn startMargin further along (the spectrogram's scale).
    bool playbackOffsetByMargin = false;
    QPen playbackPen;
    int selectionFrames[2] = {0, 0};
    double secondsPerFrame = 0.0;
    double hoverTime = -1.0;

protected:
    /// Selection and frame duration from the wave view model.
    void readSelection();
    /// The analysed range becomes frames (start, end); the axis range follows it.
    void moveFrameRange(int start, int end);
    /// After the range moved: paints at once, so that the next pointer move is measured with the
    /// new mapping, and leaves the bitmap invalid for the views' next frame.
    void repaintNow();

    QPointer<RangedViewBase> followedView;
};
