#include "views/frequency/states/FreqViewWaitState.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/FilterControlLayout.h"
#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/settings/Line.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/SkarnelOptions.h"
#include "views/framework/GuiControllerQt.h"
#include "views/frequency/FreqViewNavigation.h"
#include "views/frequency/FrequencyView.h"
#include "views/frequency/states/FilterStates.h"

#include <QWheelEvent>

namespace FreqViewStates {

bool FreqViewWaitState::enter()
{
    if (Slider* slider = view->getHitSlider()) {
        SliderData& sliders = view->getSession()->getSliderData();
        sliders.setInteractionBit3(*slider, false);
        sliders.setInteractionBit4(*slider, false);
    }
    view->sliderHit = SliderHit();
    return true;
}

bool FreqViewWaitState::exit(int)
{
    view->hideSliderLayer(false);
    return true;
}

void FreqViewWaitState::pressOnSliderLabel(Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::ControlModifier)) {
        controller->setState(playFocusFrequencyState);
        return;
    }
    Line* line = view->sliderHit.getLine();
    if (line == nullptr)
        return;
    line->setActive(!line->active);
    if (ToneDispatcher* dispatcher = view->getToneDispatcher())
        dispatcher->updateTone(view, FrequencyView::sliderToneChannel, SliderData::getLineTone(view->sliderHit),
                               line->active, false);
}

void FreqViewWaitState::pressOnFilter(const SliderHit& hit)
{
    FrequencyFilterData& filters = filtersOf(*view);
    if (filters.indexOf(hit.filter) < 0)
        return;
    filters.setHover(hit.filter, hit.filterPart, 0);
    // Each button is one undoable edit of the bands (the solo switch changes no saved band and
    // makes none).
    view->getSession()->getFilterForEdit();
    switch (hit.filterPart) {
    case FilterControlLayout::deleteControl:
        filters.removeActive();
        break;
    case FilterControlLayout::inclusiveControl:
        filters.setInclusive(true);
        break;
    case FilterControlLayout::exclusiveControl:
        filters.setInclusive(false);
        break;
    case FilterControlLayout::enableControl:
        filters.toggleEnabled(*hit.filter);
        break;
    case FilterControlLayout::soloControl:
        filters.toggleSolo();
        break;
    case FilterControlLayout::strengthControl:
        controller->setState(filterStrengthSliderState);
        return;
    default:
        break;
    }
    view->getSession()->commitFilterEdit();
    view->scheduleFrame();
    controller->setState(modifyFrequencyFilterState);
}

bool FreqViewWaitState::onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    view->sliderHit = hitTest(point, modifiers);
    const SliderHit& hit = view->sliderHit;
    switch (hit.code) {
    case partLabel:
        pressOnSliderLabel(modifiers);
        return true;
    case partLine:
        controller->setState(moveState);
        return true;
    case partStartEdge:
    case partEndEdge:
        controller->setState(resizeSliderState);
        return true;
    case partReposition:
        controller->setState(repositionSliderState);
        return true;
    case partOvertoneLimit:
        controller->setState(moveOvertoneLimitState);
        return true;
    case partUndertoneLimit:
        controller->setState(moveUndertoneLimitState);
        return true;
    case partFilter:
        pressOnFilter(hit);
        return true;
    case partRuler:
        controller->setState(moveRulerState);
        return true;
    case partUnhandled:
    case partLabelPoint:
        return true; // no state acts on these parts
    default:
        break;
    }
    if (hit.slider != nullptr)
        return true;
    if (!view->takesPartInTimeSelections()) {
        if (view->peakCount > 0)
            controller->setState(traceSpectrumState);
        return true;
    }
    const bool command = modifiers & Qt::ControlModifier;
    if (modifiers & Qt::ShiftModifier) {
        const int cursor = cursorFrame();
        requestSelection(cursor, int(frameAtPixel(timeCoordinate(point)) + 0.5));
        controller->setState(modifyDragSelectState);
    } else if (hit.code == partSelectionEdge && !command) {
        controller->setState(modifyDragSelectState);
    } else if (command || !lockSelection()) {
        controller->setState(enterDragSelectState);
    } else {
        controller->setState(moveCursorState);
    }
    return true;
}

bool FreqViewWaitState::onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    if (!(modifiers & Qt::ControlModifier) && view->takesPartInTimeSelections())
        placeCursorAt(modifiers, timeCoordinate(point), true, false);
    hitTest(point, modifiers);
    return true;
}

bool FreqViewWaitState::onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    FreqViewNavigation::instance().setZoomAnchorFrame(-1);
    const SliderHit hit = hitTest(point, modifiers);
    view->setSliderLayerShown(true, hit.code == partNone);
    view->beginDrag();
    SliderData& sliders = view->getSession()->getSliderData();
    sliders.setDragPreview(nullptr, 0);
    FrequencyFilterData& filters = filtersOf(*view);
    if (hit.code == partFilter) {
        filters.setHover(hit.filter, hit.filterPart, 0);
        view->clearUICursor();
        view->scheduleFrame();
        return true;
    }
    if (filters.activeFilter != nullptr || filters.hoverPart != 0) {
        filters.setHover(nullptr, 0, 0);
        view->scheduleFrame();
    }
    if (resizeHighlighted && hit.code != partStartEdge && hit.code != partEndEdge) {
        sliders.clearEdgeStates();
        resizeHighlighted = false;
    }
    const int lines = cursorLinesForPart(hit.code);
    if (hit.code != partLabel) {
        if (hit.code == partStartEdge || hit.code == partEndEdge) {
            sliders.hitEdges(point, *view->getDrawingContext());
            resizeHighlighted = true;
        } else if (hit.slider != nullptr && (hit.code == partReposition || hit.code == partOvertoneLimit ||
                                             hit.code == partUndertoneLimit)) {
            const int handle = hit.code == partReposition ? 2 : (hit.code == partOvertoneLimit ? 0 : 1);
            sliders.setDragPreview(hit.slider, handle);
        }
        view->scheduleFrame();
        if (lines != 0) {
            const Options::SkarnelOptions& o = Options::SkarnelOptions::getInstance();
            const bool crosshairOff = !o.getShowTimeCursor() && !o.getShowFrequencyCursor();
            if (!(crosshairOff && view->takesPartInTimeSelections()))
                view->setUICursor(point, (lines & 1) != 0, (lines & 2) != 0, true);
            return true;
        }
    }
    view->clearUICursor();
    return true;
}

bool FreqViewWaitState::onMouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint&)
{
    if (modifiers & Qt::ShiftModifier) {
        FreqViewNavigation::instance().scrollTimeByWheel(delta);
        return true;
    }
    if (controller->currentEvent() != nullptr && controller->currentEvent()->type() == QEvent::Wheel) {
        view->onWheel(static_cast<QWheelEvent*>(controller->currentEvent()), false);
        return true;
    }
    return false;
}

bool FreqViewWaitState::onKeyDown(int key, int, Qt::KeyboardModifiers)
{
    SliderData& sliders = view->getSession()->getSliderData();
    const bool horizontal = view->isTimeAxisHorizontal();
    int sliderStep = 0;
    int lineStep = 0;
    switch (key) {
    case Qt::Key_Left: (horizontal ? sliderStep : lineStep) = -1; break;
    case Qt::Key_Right: (horizontal ? sliderStep : lineStep) = 1; break;
    case Qt::Key_Up: (horizontal ? lineStep : sliderStep) = 1; break;
    case Qt::Key_Down: (horizontal ? lineStep : sliderStep) = -1; break;
    default: return true;
    }
    if (sliderStep != 0)
        sliders.moveFocusToNeighbourSlider(sliderStep);
    else
        sliders.moveFocusLine(lineStep);
    view->startSliderTone();
    view->refresh(true);
    return true;
}

bool FreqViewWaitState::onMouseLeave()
{
    view->clearHover(true);
    view->hideSliderLayer(true);
    view->clearHoveredSliders();
    return true;
}

} // namespace FreqViewStates
