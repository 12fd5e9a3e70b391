#pragma once
// ScaleWindowStates::TimeScaleWaitState: the wait state of a time scale. Over a selection edge of
// the followed view it offers the edge (no zoom anchor, no hover line); a press near an edge, or
// with Ctrl (a new selection) or Shift (extend it), starts the followed view's selection drag at
// the point. Anything else, or a press once the view is gone, is the plain wait state's (a drag of
// the time axis).
//
// Threads: main thread only.

#include "views/scales/SWWaitState.h"

#include <QPointer>

class RangedViewBase;

namespace ScaleWindowStates {

class TimeScaleWaitState : public SWWaitState
{
public:
    TimeScaleWaitState(GuiControllerQt* controller, ScaleWindow* scale, RangedViewBase* view);

    bool onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;

private:
    /// The point in the followed view's coordinates.
    QPoint viewPoint(const QPoint& point) const;

    QPointer<RangedViewBase> view;
};

} // namespace ScaleWindowStates
