#include "views/scales/SWMoveState.h"

#include "views/framework/GuiControllerQt.h"
#include "views/scales/ScaleWindow.h"

namespace ScaleWindowStates {

bool SWMoveState::enter()
{
    autoScrolling = false;
    startValue = scale->dragStartValue();
    scale->dragging = true;
    scale->beginDrag();
    return true;
}

bool SWMoveState::exit(int nextIndex)
{
    (void)nextIndex;
    scale->endDrag();
    scale->stopAutoScroll();
    scale->dragging = false;
    return true;
}

bool SWMoveState::onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    const QRect pane = scale->localRect();
    const bool horizontal = scale->isHorizontal();
    const int v = horizontal ? point.x() : point.y();
    const int lo = (horizontal ? scale->startMargin : pane.top()) + bandInset;
    const int hi = (horizontal ? pane.right() : scale->verticalExtent()) - bandInset;

    if (lo < v && v < hi) {
        if (autoScrolling) {
            // Continue from the edge the axis scrolled at: the distance from the first press no
            // longer says where the pointer's value is.
            if (scrollingTowardStart)
                controller->setMousePosition(QPoint(scale->startMargin, pane.top()));
            else
                controller->setMousePosition(QPoint(pane.right(), scale->verticalExtent()));
            startValue = scale->dragStartValue();
        }
        autoScrolling = false;
        scale->dragTo(modifiers, v, startValue);
        return true;
    }
    if (scale->allowsAutoScroll()) {
        scrollingTowardStart = v <= lo;
        autoScrollStep = scrollingTowardStart ? lo - v : hi - v;
        if (!autoScrolling)
            scale->startAutoScroll();
        autoScrolling = true;
    }
    return true;
}

bool SWMoveState::onTimer(int timerId)
{
    (void)timerId;
    if (autoScrolling)
        scale->autoScrollBy(autoScrollStep);
    else
        scale->stopAutoScroll();
    return true;
}

} // namespace ScaleWindowStates
