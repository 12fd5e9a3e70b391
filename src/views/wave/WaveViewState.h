#pragma once
// WaveViewStates::WaveViewState: the base of the waveform pane's interaction states. It supplies
// what the shared time-axis state templates need of a pane family: the pane, its time coordinate
// (x), the pixel mapping of the pane's range, cursor placement and selection through
// WaveNavigation, the frequency views' columns (their window is what an edge drag scrolls) and the
// release of a drag. It gives every state of the family its release behaviour: back to the wait
// state, which then handles the same release.
//
// The waveform panes show no drag marker: usesHoverCursor answers false, setDragMarker does nothing.
//
// Units: pixels along the pane's x axis; frames of the session's audio; columns of the frequency
// views. Threads: main thread only.

#include "core/FrameRange.h"
#include "views/framework/GuiState.h"

class FileSession;
class WaveViewBase;

namespace WaveViewStates {

class WaveViewState : public GuiState
{
public:
    using Pane = WaveViewBase;

    WaveViewState(GuiControllerQt* controller, WaveViewBase* pane);

    bool exit(int nextIndex) override;
    bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool allowsFineDrag() override { return true; }
    virtual int timeCoordinate(const QPoint& point) const { return point.x(); }

    FileSession* session() const;

    // ---- what the shared templates use ----
    WaveViewBase& pane() const { return *view; }
    int timeExtent() const;
    /// The frame at a pixel of the pane's range (unrounded) and back.
    double frameAtPixel(double pixel) const;
    double pixelOfFrame(double frame) const;
    double framesPerPixel() const;
    void placeCursorAt(Qt::KeyboardModifiers modifiers, int x, bool mayAnimate, bool flag);
    /// A click that ends without a drag places the cursor as the wait state's release does: a
    /// frame outside the frequency views' window carries the window there.
    static constexpr bool clickMayAnimate = true;
    bool lockSelection() const;
    int minSelectionSizePx() const;
    FrameRange sessionSelection() const;
    /// WaveNavigation::setSelection with the drag's edge and scroll step.
    /// The selection of the pane's document (FileSession::selectFrames).
    void requestSelection(int first, int end, int edge = 0, int scrollFrames = 0);
    int firstVisibleColumn() const;
    int endVisibleColumn() const;
    int columnCount() const;
    bool usesHoverCursor() const { return false; }
    void setDragMarker(int) {}
    /// The end of a selection drag at `frame`: the cursor goes there and the selection is
    /// finished. False (nothing done) beyond the end of the time model's visible range.
    bool releaseAtFrame(int frame);
    /// Scrolls the frequency views' window by n columns (positive: towards the end); answers the
    /// frames its first column moved by.
    int scrollTimeBy(int columns);
    /// The cursor of the pane's document (FileSession::placeCursor).
    void setCursorFrame(int frame, bool clearSelection, bool seek, bool tag);
    int totalFrames() const;
    int cursorFrame() const;
    /// The end of a cursor move on the pane's document (FileSession::finishTimeGesture).
    void finishCursorDrag();

protected:
    WaveViewBase* view; // not owned
};

} // namespace WaveViewStates
