#include "views/scales/SWWaitState.h"

#include "Engine/settings/SkarnelOptions.h"
#include "views/framework/GuiControllerQt.h"
#include "views/scales/ScaleWindow.h"

namespace ScaleWindowStates {

bool SWWaitState::exit(int nextIndex)
{
    (void)nextIndex;
    scale->hideCursor();
    return true;
}

bool SWWaitState::onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    (void)modifiers;
    if (!scale->isInsideAxis(point))
        return false;
    scale->pixelToValue(point);
    const bool crosshairOff = !Options::SkarnelOptions::getInstance().enableHoverCursor;
    if (!(scale->hoverNeedsCrosshair() && crosshairOff)) {
        scale->showReadout();
        scale->showCursorAt(point);
        scale->broadcastUICursor();
    }
    scale->afterHover();
    return true;
}

bool SWWaitState::onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    (void)modifiers;
    (void)point;
    if (scale->isDraggable())
        controller->setState(1);
    return true;
}

bool SWWaitState::onMouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint& point)
{
    (void)point;
    const QPoint last = controller->lastMousePosition();
    const QRect pane = scale->localRect();
    int coordinate = 0;
    if (scale->isHorizontal()) {
        coordinate = last.x();
        if (!(scale->startMargin < coordinate && coordinate < pane.right()))
            return false;
    } else {
        coordinate = last.y();
        if (!(pane.top() < coordinate && coordinate < scale->verticalExtent()))
            return false;
    }
    scale->wheelZoom(modifiers, delta, coordinate);
    return true;
}

bool SWWaitState::onMouseLeave()
{
    scale->hideCursor();
    scale->clearUICursor();
    ScaleWindow::clearReadout();
    return true;
}

} // namespace ScaleWindowStates
