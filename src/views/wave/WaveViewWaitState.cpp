#include "views/wave/WaveViewWaitState.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/ViewRange.h"
#include "Engine/settings/SkarnelOptions.h"
#include "views/framework/GuiControllerQt.h"
#include "views/wave/WaveNavigation.h"
#include "views/wave/WaveViewBase.h"
#include "views/wave/WaveViewStates.h"

namespace WaveViewStates {

bool WaveViewWaitState::exit(int)
{
    if (pane->clearButtonHover())
        pane->requestUpdate();
    pane->setHover(-1, true, 0, true);
    pane->endHover();
    return true;
}

bool WaveViewWaitState::onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    if (const int button = pane->hitTestHeader(point)) {
        pane->pressButton(button);
        return true;
    }
    if (!pane->takesPartInSelection())
        return true;
    if (modifiers & Qt::ShiftModifier) {
        const int cursor = session()->getViewData().timeSelection.cursorFrame;
        applySelection(FrameRange(cursor, pane->getViewRange()->pixelToFrame(point.x())), 0, 0);
        controller->setState(modifyDragSelect);
        return true;
    }
    if (pane->isNearSelectionEdge(point)) {
        controller->setState(modifyDragSelect);
        pane->setPointerShape(WaveViewBase::pointerSplitHorizontal);
        return true;
    }
    const bool select = (modifiers & Qt::ControlModifier) || !session()->getAppEngine()->getOptions().lockSelection2;
    controller->setState(select ? enterDragSelect : moveCursor);
    return true;
}

bool WaveViewWaitState::onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    if (pane->takeButtonHandled())
        return true;
    if (pane->takesPartInSelection())
        WaveViewStates::placeCursor(pane, modifiers, point.x(), true, false);
    return true;
}

bool WaveViewWaitState::onMouseMove(Qt::KeyboardModifiers, const QPoint& point)
{
    if (pane->updateButtonHover(point))
        pane->requestUpdate();
    if (pane->hoveredButton != 0) {
        pane->setPointerShape(WaveViewBase::pointerPointingHand);
    } else if (pane->isNearSelectionEdge(point)) {
        pane->setPointerShape(WaveViewBase::pointerSplitHorizontal);
    } else {
        if (session()->getAppEngine()->getOptions().enableHoverCursor) {
            WaveNavigation::setZoomAnchorFrame(-1);
            const int k = pane->setHover(point.x(), true, point.y(), true);
            pane->beginDrag();
            pane->broadcastUICursor();
            pane->setCursorAtPixel(k);
        }
        pane->setPointerShape(WaveViewBase::pointerDefault);
        return true;
    }
    pane->endHover();
    pane->clearUICursor();
    return true;
}

bool WaveViewWaitState::onMouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint& point)
{
    return pane->wheelZoom(modifiers, delta, point);
}

bool WaveViewWaitState::onMouseLeave()
{
    if (pane->clearButtonHover())
        pane->requestUpdate();
    pane->setHover(-1, false, -1, true);
    pane->broadcastUICursor();
    pane->setCursorAtPixel(-1);
    return true;
}

} // namespace WaveViewStates
