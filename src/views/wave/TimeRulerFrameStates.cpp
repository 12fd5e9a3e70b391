#include "views/wave/TimeRulerFrameStates.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/viewmodel/FreqViewMarker.h"
#include "views/framework/GuiControllerQt.h"
#include "views/wave/TimeRulerView.h"
#include "views/wave/TimeRulerViewStates.h"
#include "views/wave/WaveNavigation.h"
#include "views/wave/WaveViewStates.h"

#include <cmath>
#include <cstdlib>

using NoteMath::roundToInt;

namespace TimeRulerViewStates {

namespace {
bool keepsTimeRange(FileSession* session)
{
    const AnalyzerDisplayMode* mode = session->getViewData().freqViewInput.getDisplayMode();
    return !mode || mode->keepsTimeRange();
}

TimeRulerMarker& frameMarker(TimeRulerView* pane)
{
    return *pane->getTimeModel().marker;
}

void refreshTimeModels(FileSession* session)
{
    session->getTimeRulerEventManager()->updateTimeRuler(false);
}
} // namespace

// ---- TRWaitState ----

bool TRWaitState::exit(int)
{
    if (pane->clearButtonHover())
        pane->requestUpdate();
    pane->setHover(-1, true, 0, true);
    pane->endHover();
    return true;
}

int TRWaitState::hitTestFrame(const QPoint& point) const
{
    const TimeRulerMarker& frame = frameMarker(pane);
    const int g = RangedViewBase::edgeGrabDistance;
    const int x = point.x(), y = point.y();
    if (y < frame.top || y > frame.bottom)
        return none;
    if (std::abs(x - frame.left) < g)
        return leftEdge;
    if (std::abs(x - frame.right) < g)
        return rightEdge;
    if (frame.left < x && x < frame.right) {
        const double middle = (frame.top + frame.bottom) / 2.0;
        if (std::abs(y - middle) > 3 * g && y - frame.top > 3 * g && frame.bottom - y > 3 * g)
            return none;
        return inside;
    }
    return none;
}

int TRWaitState::updatePointerShape(const QPoint& point)
{
    int shape = WaveViewBase::pointerDefault;
    switch (hitTestFrame(point)) {
    case inside:
        shape = WaveViewBase::pointerOpenHand;
        break;
    case leftEdge:
    case rightEdge:
        shape = keepsTimeRange(session()) ? WaveViewBase::pointerResizeHorizontal : WaveViewBase::pointerDefault;
        break;
    default:
        shape = pane->isNearSelectionEdge(point) ? WaveViewBase::pointerSplitHorizontal : WaveViewBase::pointerDefault;
        break;
    }
    pane->setPointerShape(shape);
    return shape;
}

bool TRWaitState::onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    if (const int button = pane->hitTestHeader(point)) {
        pane->pressButton(button);
        return true;
    }
    pane->grabbedObject = nullptr;
    FileSession* s = session();
    if (modifiers & Qt::ShiftModifier) {
        const int cursor = s->getViewData().timeSelection.cursorFrame;
        applySelection(FrameRange(cursor, pane->getViewRange()->pixelToFrame(point.x())), 0, 0);
        controller->setState(modifyDragSelect);
        return true;
    }
    const bool lock = s->getAppEngine()->getOptions().lockSelection2 && !(modifiers & Qt::ControlModifier);
    const bool keeps = keepsTimeRange(s);
    const int hit = hitTestFrame(point);
    if (hit == inside) {
        pane->grabbedObject = &frameMarker(pane);
        controller->setState(moveState);
    } else if (hit == leftEdge || hit == rightEdge) {
        if (keeps) {
            pane->grabbedObject = &frameMarker(pane);
            controller->setState(hit == leftEdge ? resizeLeftState : resizeRightState);
        } else if (lock) {
            pane->grabbedObject = &frameMarker(pane);
            controller->setState(moveCursor);
        } else {
            controller->setState(enterDragSelect);
        }
    } else if (pane->isNearSelectionEdge(point)) {
        controller->setState(modifyDragSelect);
    } else {
        controller->setState(lock ? moveCursor : enterDragSelect);
    }
    return true;
}

bool TRWaitState::onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    if (!pane->takeButtonHandled())
        WaveViewStates::placeCursor(pane, modifiers, point.x(), true, false);
    updatePointerShape(point);
    return true;
}

bool TRWaitState::onMouseMove(Qt::KeyboardModifiers, const QPoint& point)
{
    if (pane->updateButtonHover(point))
        pane->requestUpdate();
    if (pane->hoveredButton != 0) {
        pane->setPointerShape(WaveViewBase::pointerPointingHand);
        pane->endHover();
        return true;
    }
    WaveNavigation::setZoomAnchorFrame(-1);
    updatePointerShape(point);
    if (session()->getAppEngine()->getOptions().enableHoverCursor) {
        pane->setHover(point.x(), true, 0, true);
        pane->setCursorAtPixel(point.x());
    }
    return true;
}

bool TRWaitState::onMouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint& point)
{
    if (modifiers & Qt::ControlModifier)
        pane->wheelZoom(modifiers, delta, point);
    else
        WaveNavigation::scrollTimeByWheel(session(), delta);
    return true;
}

bool TRWaitState::onMouseLeave()
{
    if (pane->clearButtonHover())
        pane->requestUpdate();
    pane->setCursorAtPixel(-1);
    pane->setHover(0, false, 0, true);
    pane->requestUpdate();
    return true;
}

// ---- TRMoveState ----

bool TRMoveState::enter()
{
    pane->setPointerShape(WaveViewBase::pointerClosedHand);
    if (pane->grabbedObject) {
        grabOffset = controller->anchor().x() - pane->grabbedObject->left;
        TimeSelectionModel& time = pane->getTimeModel();
        time.freezeFrequencyRange();
        time.frameDragActive = true;
    }
    return true;
}

bool TRMoveState::onMouseMove(Qt::KeyboardModifiers, const QPoint& point)
{
    if (TimeRulerMarker* frame = pane->grabbedObject) {
        const FrameRange p = frame->position();
        int start = roundToInt(frameAtPixel(point.x() - grabOffset));
        if (start < 1)
            start = 0;
        const int first = frame->setPosition(FrameRange(start, start + p.length()), true);
        FileSession* s = session();
        s->getAppEngine()->moveCursorTo(first, 0, 1, 0);
        pane->getTimeModel().visibleRange.invalidate(2);
        refreshTimeModels(s);
        WaveNavigation::refreshState(s, 1);
    }
    updateAutoScroll(point);
    return true;
}

bool TRMoveState::exit(int next)
{
    FileSession* s = session();
    pane->stopAutoScroll();
    WaveNavigation::ensureCursorVisible(s);
    TimeRulerState::exit(next);
    pane->getTimeModel().ensurePendingRangeVisible();
    WaveNavigation::refreshState(s, 1);
    if (TimeRulerMarker* frame = pane->grabbedObject) {
        s->getAppEngine()->moveCursorTo(frame->position().start, 0, 0, 0);
        refreshTimeModels(s);
        WaveNavigation::refreshState(s, 1);
    }
    return true;
}

// ---- ResizeEdgeState ----

ResizeEdgeState::ResizeEdgeState(GuiControllerQt* controller_, TimeRulerView* pane_, bool leftEdge_)
    : TimeRulerState(controller_, pane_), leftEdge(leftEdge_)
{
}

bool ResizeEdgeState::enter()
{
    pane->setPointerShape(WaveViewBase::pointerResizeHorizontal);
    if (pane->grabbedObject) {
        const FrameRange p = pane->grabbedObject->position();
        fixedFrame = leftEdge ? p.end : p.start;
    }
    pane->getTimeModel().frameDragActive = true;
    return true;
}

bool ResizeEdgeState::onMouseMove(Qt::KeyboardModifiers, const QPoint& point)
{
    TimeRulerMarker* frame = pane->grabbedObject;
    if (!frame)
        return true;
    const double at = frameAtPixel(point.x());
    int f = leftEdge ? roundToInt(at) : static_cast<int>(at + 0.5);
    if (f < 1)
        f = 0;
    frame->setPosition(leftEdge ? FrameRange(f, fixedFrame) : FrameRange(fixedFrame, f), true);
    FileSession* s = session();
    pane->getTimeModel().ensurePendingRangeVisible();
    refreshTimeModels(s);
    WaveNavigation::refreshState(s, 1);
    return true;
}

bool ResizeEdgeState::exit(int next)
{
    FileSession* s = session();
    WaveNavigation::ensureCursorVisible(s);
    TimeRulerState::exit(next);
    pane->getTimeModel().ensurePendingRangeVisible();
    WaveNavigation::refreshState(s, 1);
    return true;
}

// ---- installation ----

void install(GuiControllerQt* controller, TimeRulerView* pane)
{
    controller->addState(waitState, new TRWaitState(controller, pane));
    controller->addState(moveState, new TRMoveState(controller, pane));
    controller->addState(resizeLeftState, new ResizeLeftState(controller, pane));
    controller->addState(resizeRightState, new ResizeRightState(controller, pane));
    controller->addState(resizeCenterState, new ResizeCenterState(controller, pane));
    controller->addState(enterDragSelect, new EnterDragSelect(static_cast<int>(dragSelect), controller, pane));
    controller->addState(dragSelect, new DragSelect(controller, pane));
    controller->addState(modifyDragSelect, new ModifyDragSelect(controller, pane));
    controller->addState(moveCursor, new MoveCursor(controller, pane));
    controller->setState(waitState);
}

} // namespace TimeRulerViewStates
