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

WaveViewState::WaveViewState(GuiControllerQt* controller_, WaveViewBase* pane_) : GuiState(controller_), view(pane_) {}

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

FileSession* WaveViewState::session() const
{
    return view->getSession();
}

int WaveViewState::timeExtent() const
{
    return view->width;
}

double WaveViewState::frameAtPixel(double pixel) const
{
    const ViewRange& r = *view->getViewRange();
    return (pixel - r.centrePixel) * r.framesPerPixel + r.centreFrame;
}

double WaveViewState::pixelOfFrame(double frame) const
{
    const ViewRange& r = *view->getViewRange();
    return (frame - r.centreFrame) * r.pixelsPerFrame + r.centrePixel;
}

double WaveViewState::framesPerPixel() const
{
    return view->getViewRange()->framesPerPixel;
}

void WaveViewState::placeCursorAt(Qt::KeyboardModifiers modifiers, int x, bool mayAnimate, bool flag)
{
    WaveViewStates::placeCursor(view, modifiers, x, mayAnimate, flag);
}

bool WaveViewState::lockSelection() const
{
    return session()->getAppEngine()->getOptions().lockSelection2;
}

int WaveViewState::minSelectionSizePx() const
{
    return session()->getAppEngine()->getOptions().minSelectionSizePx;
}

FrameRange WaveViewState::sessionSelection() const
{
    return session()->getViewData().timeSelection.selection;
}

void WaveViewState::requestSelection(int first, int end, int edge, int scrollFrames)
{
    WaveNavigation::setSelection(session(), FrameRange(first, end), edge, scrollFrames);
}

int WaveViewState::firstVisibleColumn() const
{
    return session()->getViewData().freqViewInput.getFirstVisibleColumn();
}

int WaveViewState::endVisibleColumn() const
{
    return session()->getViewData().freqViewInput.getEndVisibleColumn();
}

int WaveViewState::columnCount() const
{
    return session()->getViewData().freqViewInput.totalColumns;
}

bool WaveViewState::releaseAtFrame(int frame)
{
    FileSession* s = session();
    if (frame > s->getViewData().timeSelection.getVisibleRange().end)
        return false;
    s->placeCursor(frame, false, true, false);
    s->finishTimeGesture();
    return true;
}

int WaveViewState::scrollTimeBy(int columns)
{
    const FreqViewModelInput& input = session()->getViewData().freqViewInput;
    const int before = input.hop * input.pendingColumnRange.start;
    WaveNavigation::scrollTime(session(), -columns);
    return input.hop * input.pendingColumnRange.start - before;
}

void WaveViewState::setCursorFrame(int frame, bool clearSelection, bool seek, bool tag)
{
    session()->placeCursor(frame, clearSelection, seek, tag);
}

int WaveViewState::totalFrames() const
{
    return session()->getViewData().freqViewInput.totalFrames;
}

int WaveViewState::cursorFrame() const
{
    return session()->getViewData().timeSelection.cursorFrame;
}

void WaveViewState::finishCursorDrag()
{
    session()->finishTimeGesture();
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
    session->placeCursor(frame, clear, true, flag);
    session->finishTimeGesture();
}

void install(GuiControllerQt* controller, WaveViewBase* pane)
{
    controller->addState(waitState, new WaveViewWaitState(controller, pane));
    controller->addState(enterDragSelect, new EnterDragSelect(controller, pane, static_cast<int>(dragSelect)));
    controller->addState(dragSelect, new DragSelect(controller, pane));
    controller->addState(modifyDragSelect, new ModifyDragSelect(controller, pane));
    controller->addState(moveCursor, new MoveCursor(controller, pane));
    controller->setState(waitState);
}

} // namespace WaveViewStates
