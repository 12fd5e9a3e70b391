#include "views/wave/TimeRulerState.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/NoteMath.h"
#include "views/framework/GuiControllerQt.h"
#include "views/wave/TimeRulerFrameStates.h"
#include "views/wave/TimeRulerView.h"
#include "views/wave/WaveNavigation.h"
#include "views/wave/WaveViewStates.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>

using NoteMath::roundToInt;

namespace TimeRulerViewStates {

TimeRulerState::TimeRulerState(GuiControllerQt* controller_, TimeRulerView* pane_)
    : WaveViewState(controller_, pane_), ruler(pane_)
{
}

bool TimeRulerState::exit(int)
{
    ruler->setPointerShape(WaveViewBase::pointerDefault);
    return true;
}

bool TimeRulerState::onLeftButtonUp(Qt::KeyboardModifiers, const QPoint& point)
{
    controller->setState(0);
    if (auto* wait = dynamic_cast<TRWaitState*>(controller->currentState()))
        wait->updatePointerShape(point);
    return true;
}

bool TimeRulerState::updateAutoScroll(const QPoint& point)
{
    const int x = point.x();
    const int width = ruler->width;
    const bool was = scrolling;
    scrolling = false;
    if (width <= 30)
        return false;
    const FrameRange visible = ruler->getTimeModel().visibleRange.range;
    const int frames = session()->getViewData().freqViewInput.totalFrames;
    if (x < 15 && visible.start > 0) {
        scrolling = true;
        scrollRight = false;
        scrollDistance = x - 15;
    } else if (x > width - 15 && visible.end < frames) {
        scrolling = true;
        scrollRight = true;
        scrollDistance = (width - 15) - x;
    }
    if (scrolling && !was)
        ruler->startAutoScroll();
    return scrolling;
}

void TimeRulerState::autoScrollStep()
{
    TimeSelectionModel& time = ruler->getTimeModel();
    const FrameRange visible = time.visibleRange.range;
    const int frames = session()->getViewData().freqViewInput.totalFrames;
    if (scrollRight ? visible.end >= frames : visible.start <= 0)
        return;
    const int m = std::abs(scrollDistance);
    const int factor = (m >= 16 && m < 100) ? 7 : std::max(m / 2, 1);
    const int step = std::max(roundToInt(time.visibleRange.framesPerPixel * factor), 1);
    const int shift = scrollRight ? step : -step;
    time.setVisibleRange(FrameRange(visible.start + shift, visible.end + shift));
    WaveNavigation::refreshState(session(), 1);
}

bool TimeRulerState::onAutoScrollTimer()
{
    if (!scrolling) {
        ruler->stopAutoScroll();
        return true;
    }
    autoScrollStep();
    onMouseMove(QGuiApplication::keyboardModifiers(), controller->lastMousePosition());
    return true;
}

} // namespace TimeRulerViewStates
