#include "views/wave/WaveViewWaitState.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/ViewRange.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/viewmodel/StatusbarHost.h"
#include "views/framework/GuiControllerQt.h"
#include "views/wave/WaveNavigation.h"
#include "views/wave/WaveViewBase.h"
#include "views/wave/WaveViewStates.h"

namespace WaveViewStates {

bool WaveViewWaitState::exit(int)
{
    if (view->clearButtonHover())
        view->requestUpdate();
    view->setHover(-1, true, 0, true);
    view->endHover();
    return true;
}

bool WaveViewWaitState::onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    if (const int button = view->hitTestHeader(point)) {
        view->pressButton(button);
        return true;
    }
    if (!view->takesPartInSelection())
        return true;
    if (modifiers & Qt::ShiftModifier) {
        const int cursor = cursorFrame();
        requestSelection(cursor, view->getViewRange()->pixelToFrame(point.x()));
        controller->setState(modifyDragSelect);
        return true;
    }
    if (view->isNearSelectionEdge(point)) {
        controller->setState(modifyDragSelect);
        view->setPointerShape(WaveViewBase::pointerSplitHorizontal);
        return true;
    }
    const bool select = (modifiers & Qt::ControlModifier) || !lockSelection();
    controller->setState(select ? enterDragSelect : moveCursor);
    return true;
}

bool WaveViewWaitState::onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    if (view->takeButtonHandled())
        return true;
    if (view->takesPartInSelection())
        placeCursorAt(modifiers, point.x(), true, false);
    return true;
}

bool WaveViewWaitState::onMouseMove(Qt::KeyboardModifiers, const QPoint& point)
{
    if (view->updateButtonHover(point))
        view->requestUpdate();
    if (view->hoveredButton != 0) {
        view->setPointerShape(WaveViewBase::pointerPointingHand);
    } else if (view->isNearSelectionEdge(point)) {
        view->setPointerShape(WaveViewBase::pointerSplitHorizontal);
    } else {
        if (session()->getAppEngine()->getOptions().enableHoverCursor) {
            WaveNavigation::setZoomAnchorFrame(session(), -1);
            const int k = view->setHover(point.x(), true, point.y(), true);
            view->beginDrag();
            view->broadcastUICursor();
            view->setCursorAtPixel(k);
        }
        view->setPointerShape(WaveViewBase::pointerDefault);
        return true;
    }
    view->endHover();
    view->clearUICursor();
    return true;
}

bool WaveViewWaitState::onMouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint& point)
{
    return view->wheelZoom(modifiers, delta, point);
}

bool WaveViewWaitState::onMouseLeave()
{
    if (view->clearButtonHover())
        view->requestUpdate();
    view->setHover(-1, false, -1, true);
    view->broadcastUICursor();
    view->setCursorAtPixel(-1);
    if (StatusbarHost* host = StatusbarHost::instance())
        host->clearReadout(false);
    return true;
}

} // namespace WaveViewStates
