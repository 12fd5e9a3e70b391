#pragma once
// The time ruler's own states: the wait state, and the drags of the time range slider (the frame
// of the frequency views' window) -- moving the whole frame or one of its edges. While the frame
// is dragged the time model's frameDragActive flag keeps the update pass off the ruler's model.
//
// Threads: main thread only.

#include "views/framework/WaitStateTempl.h"
#include "views/wave/TimeRulerState.h"

namespace TimeRulerViewStates {

/// The ruler at rest: hover, track buttons, presses on the frame, its edges or elsewhere, the wheel;
/// key presses and releases are consumed and do nothing.
class TRWaitState : public WaitStateTempl<TimeRulerState>
{
public:
    using WaitStateTempl<TimeRulerState>::WaitStateTempl;

    /// What the point hits of the frame.
    enum FrameHit { none = 0, inside = 1, leftEdge = 2, rightEdge = 3 };

    bool enter() override { return true; }
    bool exit(int nextIndex) override;
    bool onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onRightButtonUp(Qt::KeyboardModifiers, const QPoint&) override { return true; }
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onMouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint& point) override;
    bool onKeyDown(int, int, Qt::KeyboardModifiers) override { return true; }
    bool onKeyUp(int, int, Qt::KeyboardModifiers) override { return true; }
    bool onMouseLeave() override;

    /// The frame's rectangle is the frequency views' mark on the ruler (left, 0, right, height - 2).
    int hitTestFrame(const QPoint& point) const;
    /// hitTestFrame, but the interior of a frame whose window already shows the whole file counts
    /// as none: such a frame has nowhere to move within the file, and the ruler under it is where
    /// a press selects or places the cursor.
    int grabHit(const QPoint& point) const;
    /// Sets and answers the pointer shape for the point.
    int updatePointerShape(const QPoint& point);
};

/// Drags the whole frame; the cursor follows the window's first analysed frame.
class TRMoveState : public TimeRulerState
{
public:
    using TimeRulerState::TimeRulerState;
    bool enter() override;
    bool exit(int nextIndex) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onTimer(int) override { return onAutoScrollTimer(); }

    int grabOffset = 0;
};

/// Drags one edge of the frame; the other stays (the mark orders the ends).
class ResizeEdgeState : public TimeRulerState
{
public:
    ResizeEdgeState(GuiControllerQt* controller, TimeRulerView* pane, bool leftEdge);
    bool enter() override;
    bool exit(int nextIndex) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;

    bool leftEdge;
    /// fixedEnd of the left-edge drag, fixedStart of the right-edge drag.
    int fixedFrame = 0;
};

class ResizeLeftState : public ResizeEdgeState
{
public:
    ResizeLeftState(GuiControllerQt* controller, TimeRulerView* pane) : ResizeEdgeState(controller, pane, true) {}
};

class ResizeRightState : public ResizeEdgeState
{
public:
    ResizeRightState(GuiControllerQt* controller, TimeRulerView* pane) : ResizeEdgeState(controller, pane, false) {}
};

/// Holds its index; nothing enters it.
class ResizeCenterState : public TimeRulerState
{
public:
    using TimeRulerState::TimeRulerState;
    bool enter() override { return true; }
};

} // namespace TimeRulerViewStates
