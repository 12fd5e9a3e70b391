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
    if (ruler->clearButtonHover())
        ruler->requestUpdate();
    ruler->setHover(-1, true, 0, true);
    ruler->endHover();
    return true;
}

int TRWaitState::hitTestFrame(const QPoint& point) const
{
    const TimeRulerMarker& frame = frameMarker(ruler);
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

int TRWaitState::grabHit(const QPoint& point) const
{
    const int hit = hitTestFrame(point);
    if (hit != inside)
        return hit;
    const FrameRange window = frameMarker(ruler).position();
    const int total = session()->getViewData().freqViewInput.totalFrames;
    return total > 0 && window.start <= 0 && window.end >= total ? none : hit;
}

int TRWaitState::updatePointerShape(const QPoint& point)
{
    int shape = WaveViewBase::pointerDefault;
    switch (grabHit(point)) {
    case inside:
        shape = WaveViewBase::pointerOpenHand;
        break;
    case leftEdge:
    case rightEdge:
        shape = keepsTimeRange(session()) ? WaveViewBase::pointerResizeHorizontal : WaveViewBase::pointerDefault;
        break;
    default:
        shape = ruler->isNearSelectionEdge(point) ? WaveViewBase::pointerSplitHorizontal : WaveViewBase::pointerDefault;
        break;
    }
    ruler->setPointerShape(shape);
    return shape;
}

bool TRWaitState::onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    if (const int button = ruler->hitTestHeader(point)) {
        ruler->pressButton(button);
        return true;
    }
    ruler->grabbedObject = nullptr;
    FileSession* s = session();
    if (modifiers & Qt::ShiftModifier) {
        const int cursor = cursorFrame();
        requestSelection(cursor, ruler->getViewRange()->pixelToFrame(point.x()));
        controller->setState(modifyDragSelect);
        return true;
    }
    const bool lock = lockSelection() && !(modifiers & Qt::ControlModifier);
    const bool keeps = keepsTimeRange(s);
    const int hit = grabHit(point);
    if (hit == inside) {
        ruler->grabbedObject = &frameMarker(ruler);
        controller->setState(moveState);
    } else if (hit == leftEdge || hit == rightEdge) {
        if (keeps) {
            ruler->grabbedObject = &frameMarker(ruler);
            controller->setState(hit == leftEdge ? resizeLeftState : resizeRightState);
        } else if (lock) {
            ruler->grabbedObject = &frameMarker(ruler);
            controller->setState(moveCursor);
        } else {
            controller->setState(enterDragSelect);
        }
    } else if (ruler->isNearSelectionEdge(point)) {
        controller->setState(modifyDragSelect);
    } else {
        controller->setState(lock ? moveCursor : enterDragSelect);
    }
    return true;
}

bool TRWaitState::onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    if (!ruler->takeButtonHandled())
        placeCursorAt(modifiers, point.x(), true, false);
    updatePointerShape(point);
    return true;
}

bool TRWaitState::onMouseMove(Qt::KeyboardModifiers, const QPoint& point)
{
    if (ruler->updateButtonHover(point))
        ruler->requestUpdate();
    if (ruler->hoveredButton != 0) {
        ruler->setPointerShape(WaveViewBase::pointerPointingHand);
        ruler->endHover();
        return true;
    }
    WaveNavigation::setZoomAnchorFrame(session(), -1);
    updatePointerShape(point);
    if (session()->getAppEngine()->getOptions().enableHoverCursor) {
        ruler->setHover(point.x(), true, 0, true);
        ruler->setCursorAtPixel(point.x());
    }
    return true;
}

bool TRWaitState::onMouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint& point)
{
    if (modifiers & Qt::ControlModifier)
        ruler->wheelZoom(modifiers, delta, point);
    else
        WaveNavigation::scrollTimeByWheel(session(), delta);
    return true;
}

bool TRWaitState::onMouseLeave()
{
    if (ruler->clearButtonHover())
        ruler->requestUpdate();
    ruler->setCursorAtPixel(-1);
    ruler->setHover(0, false, 0, true);
    ruler->requestUpdate();
    return true;
}

// ---- TRMoveState ----

bool TRMoveState::enter()
{
    ruler->setPointerShape(WaveViewBase::pointerClosedHand);
    if (ruler->grabbedObject) {
        grabOffset = controller->anchor().x() - ruler->grabbedObject->left;
        TimeSelectionModel& time = ruler->getTimeModel();
        time.freezeFrequencyRange();
        time.frameDragActive = true;
    }
    return true;
}

bool TRMoveState::onMouseMove(Qt::KeyboardModifiers, const QPoint& point)
{
    if (TimeRulerMarker* frame = ruler->grabbedObject) {
        const FrameRange p = frame->position();
        int start = roundToInt(frameAtPixel(point.x() - grabOffset));
        if (start < 1)
            start = 0;
        const int first = frame->setPosition(FrameRange(start, start + p.length()), true);
        FileSession* s = session();
        s->getAppEngine()->moveCursorTo(first, 0, 1, 0);
        ruler->getTimeModel().visibleRange.invalidate(2);
        refreshTimeModels(s);
        WaveNavigation::refreshState(s, 1);
    }
    updateAutoScroll(point);
    return true;
}

bool TRMoveState::exit(int next)
{
    FileSession* s = session();
    ruler->stopAutoScroll();
    WaveNavigation::ensureCursorVisible(s);
    TimeRulerState::exit(next);
    ruler->getTimeModel().ensurePendingRangeVisible();
    WaveNavigation::refreshState(s, 1);
    if (TimeRulerMarker* frame = ruler->grabbedObject) {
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
    ruler->setPointerShape(WaveViewBase::pointerResizeHorizontal);
    if (ruler->grabbedObject) {
        const FrameRange p = ruler->grabbedObject->position();
        fixedFrame = leftEdge ? p.end : p.start;
    }
    ruler->getTimeModel().frameDragActive = true;
    return true;
}

bool ResizeEdgeState::onMouseMove(Qt::KeyboardModifiers, const QPoint& point)
{
    TimeRulerMarker* frame = ruler->grabbedObject;
    if (!frame)
        return true;
    const double at = frameAtPixel(point.x());
    int f = leftEdge ? roundToInt(at) : static_cast<int>(at + 0.5);
    if (f < 1)
        f = 0;
    frame->setPosition(leftEdge ? FrameRange(f, fixedFrame) : FrameRange(fixedFrame, f), true);
    FileSession* s = session();
    ruler->getTimeModel().ensurePendingRangeVisible();
    refreshTimeModels(s);
    WaveNavigation::refreshState(s, 1);
    return true;
}

bool ResizeEdgeState::exit(int next)
{
    FileSession* s = session();
    WaveNavigation::ensureCursorVisible(s);
    TimeRulerState::exit(next);
    ruler->getTimeModel().ensurePendingRangeVisible();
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
    controller->addState(enterDragSelect, new EnterDragSelect(controller, pane, static_cast<int>(dragSelect)));
    controller->addState(dragSelect, new DragSelect(controller, pane));
    controller->addState(modifyDragSelect, new ModifyDragSelect(controller, pane));
    controller->addState(moveCursor, new MoveCursor(controller, pane));
    controller->setState(waitState);
}

} // namespace TimeRulerViewStates
