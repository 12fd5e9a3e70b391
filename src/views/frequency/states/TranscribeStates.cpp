#include "views/frequency/states/EnterTranscribeTool.h"
#include "views/frequency/states/TraceSpectrum.h"
#include "views/frequency/states/TranscribeTool.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/MainView.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/NoteMath.h"
#include "rhi/RhiLiveEngine.h"
#include "views/framework/GuiControllerQt.h"
#include "views/frequency/FrequencyView.h"

#include <algorithm>
#include <cstdio>

namespace FreqViewStates {

bool TraceSpectrum::onMouseMove(Qt::KeyboardModifiers, const QPoint& point)
{
    view->traceCursorAt(point, true, true);
    return true;
}

bool EnterTranscribeTool::enter()
{
    view->setCursorType(12);
    view->clearHoveredSliders();
    return true;
}

bool EnterTranscribeTool::onMouseMove(Qt::KeyboardModifiers, const QPoint&)
{
    view->setCursorType(12);
    return true;
}

bool EnterTranscribeTool::onLeftButtonDown(Qt::KeyboardModifiers, const QPoint&)
{
    controller->setState(transcribeToolState);
    return true;
}

bool EnterTranscribeTool::onLeftButtonDoubleClick(Qt::KeyboardModifiers, const QPoint&)
{
    controller->setState(waitState);
    view->setCursorType(0);
    return true;
}

bool EnterTranscribeTool::onRightButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    return onLeftButtonDoubleClick(modifiers, point);
}

void TranscribeTool::startDrag()
{
    DragSelect::enter();
    view->clearHoveredSliders();
    SliderData& sliders = view->getSession()->getSliderData();
    if (!sliders.isTemporal())
        sliders.setTemporal(true);
    startFrame = NoteMath::roundToInt(frameAtPixel(timeCoordinate(controller->lastMousePosition())));
    setCursorFrame(startFrame, true, true, false);
}

bool TranscribeTool::enter()
{
    std::puts("enter transcribe tool");
    startDrag();
    return true;
}

bool TranscribeTool::onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    view->setCursorType(12);
    return DragSelect::onMouseMove(modifiers, point);
}

bool TranscribeTool::onLeftButtonDown(Qt::KeyboardModifiers, const QPoint& point)
{
    SliderData& sliders = view->getSession()->getSliderData();
    if (!sliders.isTemporal())
        sliders.setTemporal(true);
    const FrameRange s = sessionSelection();
    if (s.end > s.start) {
        const FreqViewModelInput& input = *view->getModelInput();
        const double seconds = input.secondsPerFrame;
        sliders.insertSlider(0, s.start * seconds, s.end * seconds, float(view->cursorFrequency > 0 ? view->cursorFrequency : 220.0));
    }
    setCursorFrame(NoteMath::roundToInt(frameAtPixel(timeCoordinate(point))), true, true, false);
    startDrag();
    return true;
}

bool TranscribeTool::onLeftButtonDoubleClick(Qt::KeyboardModifiers, const QPoint&)
{
    controller->setState(waitState);
    view->setCursorType(0);
    return true;
}

bool TranscribeTool::onRightButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    return onLeftButtonDoubleClick(modifiers, point);
}

bool TranscribeTool::exit(int next)
{
    DragSelect::exit(next);
    const int last = NoteMath::roundToInt(frameAtPixel(timeCoordinate(controller->lastMousePosition())));
    requestSelection(std::min(startFrame, last), std::max(startFrame, last));
    setCursorFrame(std::min(startFrame, last), false, true, false);
    if (MainView* main = view->getSession()->getMainView())
        main->onTranscribeToolEnded();
    std::puts("exit transcribe tool");
    return true;
}

} // namespace FreqViewStates
