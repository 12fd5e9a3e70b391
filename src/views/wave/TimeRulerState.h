#pragma once
// TimeRulerViewStates::TimeRulerState: the base of the time ruler's interaction states. Like the
// waveform's family it gives the shared time-axis templates the pane, x as the time coordinate and
// the ruler's range (the time model's visible range) as the pixel mapping; instead of the
// frequency views' edge scrolling its drags scroll the ruler's own window while the pointer is
// within 15 pixels of either end (updateAutoScroll, autoScrollStep, onAutoScrollTimer).
//
// Every state of the family restores the default pointer when left, and its left release returns
// to the wait state, which then updates the pointer shape (it does not place the cursor).
//
// Threads: main thread only.

#include "core/FrameRange.h"
#include "views/framework/GuiState.h"

class FileSession;
class RangedViewBase;
class TimeRulerView;

namespace TimeRulerViewStates {

class TimeRulerState : public GuiState
{
public:
    TimeRulerState(GuiControllerQt* controller, TimeRulerView* pane);

    bool exit(int nextIndex) override;
    bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool allowsFineDrag() override { return true; }
    virtual int timeCoordinate(const QPoint& point) const { return point.x(); }

    /// Starts, keeps or stops the automatic scroll for the pointer at x (pixels of the ruler).
    bool updateAutoScroll(const QPoint& point);
    /// One scroll step of the ruler's window: 7 × framesPerPixel frames for a pointer 16..99
    /// pixels deep in the zone, else max(depth / 2, 1) × framesPerPixel, at least 1 frame.
    void autoScrollStep();
    /// The 25 ms tick of a drag: a step, then the drag continues at the new window.
    bool onAutoScrollTimer();

    // ---- what the shared templates use ----
    RangedViewBase* rangedPane() const;
    FileSession* session() const;
    int timeExtent() const;
    double frameAtPixel(double pixel) const;
    double pixelOfFrame(double frame) const;
    double framesPerPixel() const;
    void placeCursor(Qt::KeyboardModifiers modifiers, int x, bool mayAnimate, bool flag);
    void applySelection(FrameRange range, int followMode, int offset);
    void scrollColumns(int) {}
    void familyDragStep(Qt::KeyboardModifiers, const QPoint& point) { updateAutoScroll(point); }
    bool familyTimer() { return onAutoScrollTimer(); }

    bool scrolling = false;
    bool scrollRight = false;
    int scrollDistance = 0;

protected:
    TimeRulerView* pane; // not owned
};

} // namespace TimeRulerViewStates
