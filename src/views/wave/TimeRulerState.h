#pragma once
// TimeRulerViewStates::TimeRulerState: the base of the time ruler's interaction states. It is the
// waveform family's base (x as the time coordinate; the pane's range, here the time model's
// visible range, as the pixel mapping; the same cursor placement and selection) with the ruler's
// own drag scrolling: instead of the frequency views' edge scrolling its drags scroll the ruler's
// own window while the pointer is within 15 pixels of either end (updateAutoScroll,
// autoScrollStep, onAutoScrollTimer; ownDragStep and ownDragTimer for the shared templates).
//
// Every state of the family restores the default pointer when left, and its left release returns
// to the wait state, which then updates the pointer shape (it does not place the cursor).
//
// Threads: main thread only.

#include "views/wave/WaveViewState.h"

class TimeRulerView;

namespace TimeRulerViewStates {

class TimeRulerState : public WaveViewStates::WaveViewState
{
public:
    using Pane = TimeRulerView;

    TimeRulerState(GuiControllerQt* controller, TimeRulerView* pane);

    bool exit(int nextIndex) override;
    bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override;

    /// Starts, keeps or stops the automatic scroll for the pointer at x (pixels of the ruler).
    bool updateAutoScroll(const QPoint& point);
    /// One scroll step of the ruler's window: 7 × framesPerPixel frames for a pointer 16..99
    /// pixels deep in the zone, else max(depth / 2, 1) × framesPerPixel, at least 1 frame.
    void autoScrollStep();
    /// The 25 ms tick of a drag: a step, then the drag continues at the new window.
    bool onAutoScrollTimer();

    // ---- what the shared templates use besides the waveform family's ----
    TimeRulerView& pane() const { return *ruler; }
    void ownDragStep(Qt::KeyboardModifiers, const QPoint& point) { updateAutoScroll(point); }
    bool ownDragTimer() { return onAutoScrollTimer(); }

    bool scrolling = false;
    bool scrollRight = false;
    int scrollDistance = 0;

protected:
    TimeRulerView* ruler; // not owned
};

} // namespace TimeRulerViewStates
