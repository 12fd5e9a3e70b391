#include "views/scales/TimeScaleWaitState.h"

#include "views/framework/RangedViewBase.h"
#include "views/scales/ScaleWindow.h"

namespace ScaleWindowStates {

TimeScaleWaitState::TimeScaleWaitState(GuiControllerQt* controller, ScaleWindow* scale, RangedViewBase* followed)
    : SWWaitState(controller, scale), view(followed)
{
}

QPoint TimeScaleWaitState::viewPoint(const QPoint& point) const
{
    QPoint q = point;
    if (scale->isHorizontal() && scale->offsetsViewPoints())
        q.rx() -= scale->startMargin;
    return q;
}

bool TimeScaleWaitState::onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    if (RangedViewBase* v = view.data(); v != nullptr && v->isNearSelectionEdge(viewPoint(point))) {
        scale->hideCursor();
        return true;
    }
    return SWWaitState::onMouseMove(modifiers, point);
}

bool TimeScaleWaitState::onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    RangedViewBase* v = view.data();
    if (v != nullptr) {
        const QPoint q = viewPoint(point);
        int mode = -1;
        if (v->isNearSelectionEdge(q))
            mode = 2;
        else if (modifiers & Qt::ControlModifier)
            mode = 0;
        else if (modifiers & Qt::ShiftModifier)
            mode = 1;
        if (mode >= 0) {
            v->beginSelectionDrag(q, mode);
            return true;
        }
    }
    return SWWaitState::onLeftButtonDown(modifiers, point);
}

} // namespace ScaleWindowStates
