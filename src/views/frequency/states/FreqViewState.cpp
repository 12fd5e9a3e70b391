#include "views/frequency/states/FreqViewState.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/FilterControlLayout.h"
#include "Engine/analysis/FilterDrawEnvironment.h"
#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/Slider.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/RulerData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "views/framework/CDPI.h"
#include "views/framework/GuiControllerQt.h"
#include "views/frequency/FreqViewNavigation.h"
#include "views/frequency/FrequencyView.h"
#include "views/frequency/states/FilterStates.h"

#include <algorithm>
#include <cmath>

namespace FreqViewStates {

namespace {

Options::SkarnelOptions& stateOptions()
{
    return Options::SkarnelOptions::getInstance();
}

// The engine of the pane's document, once it started (its selection checks go through its current
// state).
AppEngine* runningEngineOf(const FrequencyView& view)
{
    AppEngine* engine = view.getSession()->getAppEngine();
    return engine != nullptr && engine->hasImplementation() && engine->getCurrentState() != nullptr ? engine
                                                                                                     : nullptr;
}

} // namespace

bool isNoteSliderPart(int part)
{
    return part == partLabel || part == partLine || part == partReposition || part == partOvertoneLimit ||
           part == partUndertoneLimit;
}

int cursorLinesForPart(int part)
{
    switch (part) {
    case partNone:
    case 1:
    case partLabelPoint:
        return 3;
    case partRuler:
        return 2;
    case partUnhandled:
        return 1;
    default:
        return 0;
    }
}

int effectiveSnapMode(Qt::KeyboardModifiers modifiers)
{
    const int mode = stateOptions().snapMode;
    if (!(modifiers & Qt::AltModifier))
        return mode;
    static constexpr int partner[4] = {2, 3, 0, 1};
    return mode >= 0 && mode <= 3 ? partner[mode] : mode;
}

void placeCursor(FrequencyView& view, Qt::KeyboardModifiers modifiers, int coordinate, bool animate, bool flag)
{
    FreqViewModelInput& input = *view.getModelInput();
    const double frameAt = (coordinate - input.centrePixel) * input.framesPerPixel + input.centreFrame;
    const int frame = std::clamp(NoteMath::roundToInt(frameAt), 0, std::max(0, input.getTotalFrames()));
    const bool clearing = !stateOptions().lockSelection2 || (modifiers & Qt::ControlModifier);
    const int hop = input.getHop();
    const int firstVisible = input.getFirstVisibleColumn() * hop;
    const int lastVisible = input.getEndVisibleColumn() * hop;
    if (frame < firstVisible || frame > lastVisible) {
        AppEngine* engine = runningEngineOf(view);
        if (animate && engine != nullptr && engine->canEditSelection()) {
            FreqViewNavigation::instance().animateVisibleRange(frame, clearing);
            return;
        }
        input.requestCenterOnFrame(frame);
    }
    FileSession& session = *view.getSession();
    session.placeCursor(frame, clearing, true, flag);
    session.finishTimeGesture();
}

FreqViewState::FreqViewState(GuiControllerQt* c, FrequencyView* v)
    : GuiState(c),
      view(v)
{
}

int FreqViewState::timeCoordinate(const QPoint& point) const
{
    return view->isTimeAxisHorizontal() ? point.x() : point.y();
}

void FreqViewState::enterTranscribeTool()
{
    controller->setState(transcribeToolState);
}

SliderHit FreqViewState::hitTest(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    view->updateHoveredSliders(point);
    const double r = 3.5 * CDPI::uiScaleFactor();
    SliderHit hit;

    const int label = view->findHitPoint(point, int(r * 2));
    if (label >= 0) {
        hit.code = partLabelPoint;
        hit.sliderIndex = label;
        view->setCursorType(11);
        return hit;
    }
    const int t = timeCoordinate(point);
    if (t <= r || t >= view->timeExtent() - r) {
        view->setCursorType(0);
        return hit;
    }
    if (view->slidersActive())
        hit = view->getSession()->getSliderData().hitTest(point, *view->getDrawingContext());
    const bool horizontal = view->isTimeAxisHorizontal();
    const bool command = modifiers & Qt::ControlModifier;
    if (hit.slider == nullptr) {
        hit = SliderHit();
        if (hitTestFilters(point, hit))
            return hit;
        if (AppEngine* engine = view->getSession()->getAppEngine(); engine != nullptr && engine->hasImplementation()) {
            // Tone rulers sit at their stored pixel along the frequency axis.
            RulerData& rulers = engine->getRulerData(view->getSession());
            int distance = 10000;
            if (rulers.findNearestRuler(view->frequencyCoordinate(point), view->isSide() ? 1 : 0, &distance) !=
                nullptr) {
                hit.code = partRuler;
                hit.distance = distance;
                view->setCursorType(horizontal ? 1 : 2);
                return hit;
            }
        }
        if (!command && view->isNearSelectionEdge(point)) {
            hit.code = partSelectionEdge;
            view->setCursorType(4 + (horizontal ? 1 : 0));
        } else {
            view->setCursorType(0);
        }
        return hit;
    }
    switch (hit.code) {
    case partLabel:
        view->setCursorType(10);
        break;
    case partReposition:
        view->setCursorType(11);
        break;
    case partStartEdge:
    case partEndEdge:
        if (command) {
            hit = SliderHit();
            view->setCursorType(0);
        } else {
            view->setCursorType(horizontal ? 2 : 1);
        }
        break;
    case partLine:
    case partOvertoneLimit:
    case partUndertoneLimit:
        view->setCursorType(horizontal ? 1 : 2);
        break;
    default:
        view->setCursorType(0);
        break;
    }
    return hit;
}

bool FreqViewState::hitTestFilters(const QPoint& point, SliderHit& hit)
{
    FrequencyFilterData& filters = filtersOf(*view);
    if (!filters.hasFilters())
        return false;
    const FilterDrawEnvironment pane = filterEnvironment(*view);
    const double handle = filterHandleSize(pane);
    FrequencyFilter* filter = nullptr;
    int part = 0;
    // The controls are drawn with the slider layer only; what is not drawn is not pressed.
    if (!filters.hitTest(pane, handle, view->slidersVisible(), point.x(), point.y(), &filter, &part))
        return false;
    hit.code = partFilter;
    hit.setFilterHit(partFilter, filter, part);
    switch (part) {
    case FilterControlLayout::lowerEdge:
    case FilterControlLayout::upperEdge:
        view->setCursorType(view->isTimeAxisHorizontal() ? 1 : 2);
        break;
    case FilterControlLayout::moveHandleControl:
        view->setCursorType(11);
        break;
    default:
        view->setCursorType(10);
        break;
    }
    return true;
}

bool FreqViewState::onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    controller->setState(waitState);
    hitTest(point, modifiers);
    return true;
}

bool FreqViewState::onLeftButtonDoubleClick(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    const double frequency = view->frequencyAt(point);
    const double position = view->relativeTimePosition(point);
    SliderData& sliders = view->getSession()->getSliderData();
    SliderHit hit = sliders.hitTest(point, *view->getDrawingContext());
    if (hit.slider != nullptr) {
        view->sliderHit = hit;
        switch (hit.code) {
        case partLabel:
            if (!(modifiers & Qt::ControlModifier))
                controller->setState(playFocusFrequencyState);
            break;
        case partLine:
            controller->setState(moveState);
            break;
        case partOvertoneLimit:
            sliders.clearOvertones(*hit.slider);
            break;
        case partUndertoneLimit:
            sliders.clearUndertones(*hit.slider);
            break;
        default:
            break;
        }
    } else if (!(modifiers & Qt::ControlModifier)) {
        for (int i = std::max(0, sliders.firstVisible); i < int(sliders.sliders.size()); ++i) {
            Slider& slider = sliders.sliders[std::size_t(i)];
            if (slider.left <= position && position <= slider.right) {
                sliders.setSliderFrequency(slider, stateOptions().snapMode == 1, float(std::max(1.0, frequency)));
                break;
            }
        }
    }
    view->scheduleFrame();
    return true;
}

int FreqViewState::timeExtent() const
{
    return view->timeExtent();
}

double FreqViewState::frameAtPixel(double pixel) const
{
    const FreqViewModelInput& input = *view->getModelInput();
    return (pixel - input.centrePixel) * input.framesPerPixel + input.centreFrame;
}

double FreqViewState::pixelOfFrame(double frame) const
{
    const FreqViewModelInput& input = *view->getModelInput();
    return (frame - input.centreFrame) * input.pixelsPerFrame + input.centrePixel;
}

double FreqViewState::framesPerPixel() const
{
    return view->getModelInput()->framesPerPixel;
}

void FreqViewState::placeCursorAt(Qt::KeyboardModifiers modifiers, int coordinate, bool animate, bool flag)
{
    placeCursor(*view, modifiers, coordinate, animate, flag);
}

bool FreqViewState::lockSelection() const
{
    return stateOptions().lockSelection2;
}

int FreqViewState::minSelectionSizePx() const
{
    return stateOptions().minSelectionSizePx;
}

FrameRange FreqViewState::sessionSelection() const
{
    return view->getSession()->getTimeSelection().getSelection();
}

void FreqViewState::requestSelection(int first, int end, int edge, int scrollFrames)
{
    view->getSession()->selectFrames(first, end, edge, scrollFrames);
}

int FreqViewState::firstVisibleColumn() const
{
    return view->getModelInput()->getFirstVisibleColumn();
}

int FreqViewState::endVisibleColumn() const
{
    return view->getModelInput()->getEndVisibleColumn();
}

int FreqViewState::columnCount() const
{
    return view->getModelInput()->totalColumns;
}

bool FreqViewState::usesHoverCursor() const
{
    return view->getModelInput()->getUseHoverCursor();
}

void FreqViewState::setDragMarker(int marker)
{
    (void)marker; // the analysis input keeps no drag marker yet
}

bool FreqViewState::releaseAtFrame(int frame)
{
    FreqViewModelInput& input = *view->getModelInput();
    if (frame > input.getEndVisibleColumn() * input.getHop() && input.getHop() > 0 &&
        input.getEndVisibleColumn() > 0)
        return false;
    input.requestCenterOnFrame(frame);
    FileSession& session = *view->getSession();
    session.placeCursor(frame, false, true, false);
    session.finishTimeGesture();
    return true;
}

int FreqViewState::scrollTimeBy(int pixels)
{
    const FrameRange before = view->getModelInput()->getFrameRange();
    FreqViewNavigation::instance().scrollTime(pixels);
    return view->getModelInput()->getFrameRange().start - before.start;
}

void FreqViewState::setCursorFrame(int frame, bool clearSelection, bool seek, bool tag)
{
    view->getSession()->placeCursor(frame, clearSelection, seek, tag);
}

void FreqViewState::finishCursorDrag()
{
    view->getSession()->finishTimeGesture();
}

int FreqViewState::cursorFrame() const
{
    return view->getSession()->getTimeSelection().publishedCursor;
}

int FreqViewState::totalFrames() const
{
    return view->getModelInput()->getTotalFrames();
}

} // namespace FreqViewStates
