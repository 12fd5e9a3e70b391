#include "views/wave/WaveViewStates.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/ViewRange.h"
#include "Engine/settings/SkarnelOptions.h"
#include "views/framework/GuiControllerQt.h"
#include "views/wave/WaveNavigation.h"
#include "views/wave/WaveViewBase.h"

#include <algorithm>

namespace WaveViewStates {

WaveViewState::WaveViewState(GuiControllerQt* controller_, WaveViewBase* pane_) : GuiState(controller_), pane(pane_) {}

bool WaveViewState::exit(int)
{
    return true;
}

bool WaveViewState::onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    controller->setState(waitState);
    if (GuiState* wait = controller->stateAt(waitState))
        wait->onLeftButtonUp(modifiers, point);
    return true;
}

RangedViewBase* WaveViewState::rangedPane() const
{
    return pane;
}

FileSession* WaveViewState::session() const
{
    return pane->getSession();
}

int WaveViewState::timeExtent() const
{
    return pane->width;
}

double WaveViewState::frameAtPixel(double pixel) const
{
    const ViewRange& r = *pane->getViewRange();
    return (pixel - r.centrePixel) * r.framesPerPixel + r.centreFrame;
}

double WaveViewState::pixelOfFrame(double frame) const
{
    const ViewRange& r = *pane->getViewRange();
    return (frame - r.centreFrame) * r.pixelsPerFrame + r.centrePixel;
}

double WaveViewState::framesPerPixel() const
{
    return pane->getViewRange()->framesPerPixel;
}

void WaveViewState::placeCursor(Qt::KeyboardModifiers modifiers, int x, bool mayAnimate, bool flag)
{
    WaveViewStates::placeCursor(pane, modifiers, x, mayAnimate, flag);
}

void WaveViewState::applySelection(FrameRange range, int followMode, int offset)
{
    WaveNavigation::setSelection(session(), range, followMode, offset);
}

void WaveViewState::scrollColumns(int columns)
{
    WaveNavigation::scrollTime(session(), columns);
}

void placeCursor(WaveViewBase* pane, Qt::KeyboardModifiers modifiers, int x, bool mayAnimate, bool flag)
{
    FileSession* session = pane->getSession();
    FileSessionViewData& view = session->getViewData();
    AppEngine* engine = session->getAppEngine();
    const FreqViewModelInput& input = view.freqViewInput;
    const int frame = std::clamp(pane->getViewRange()->pixelToFrame(x), 0, std::max(input.totalFrames, 0));
    const bool clear = (modifiers & Qt::ControlModifier) || !engine->getOptions().lockSelection2;
    const FrameRange shown(input.hop * input.visibleColumnRange.start, input.hop * input.visibleColumnRange.end);
    if (frame < shown.start || frame >= shown.end) {
        if (mayAnimate && engine->canEditSelection()) {
            WaveNavigation::showFrame(session, frame, clear);
            return;
        }
        view.freqViewInput.requestCenterOnFrame(frame);
    }
    engine->setCursorFrame(frame, clear, true, flag);
    engine->finishSelection(true);
}

void install(GuiControllerQt* controller, WaveViewBase* pane)
{
    controller->addState(waitState, new WaveViewWaitState(controller, pane));
    controller->addState(enterDragSelect, new EnterDragSelect(static_cast<int>(dragSelect), controller, pane));
    controller->addState(dragSelect, new DragSelect(controller, pane));
    controller->addState(modifyDragSelect, new ModifyDragSelect(controller, pane));
    controller->addState(moveCursor, new MoveCursor(controller, pane));
    controller->setState(waitState);
}

} // namespace WaveViewStates
