// The note-slider and ruler drag states of a frequency pane.
#include "views/frequency/states/FreqViewMoveRulerState.h"
#include "views/frequency/states/FreqViewMoveState.h"
#include "views/frequency/states/LimitDragState.h"
#include "views/frequency/states/PlayFocusFrequency.h"
#include "views/frequency/states/RepositionSlider.h"
#include "views/frequency/states/ResizeSlider.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/NoteSliderHighlight.h"
#include "Engine/session/SliderCommand.h"
#include "Engine/session/Slider.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/RulerData.h"
#include "rhi/RhiLiveEngine.h"
#include "views/framework/CDPI.h"
#include "views/framework/GuiControllerQt.h"
#include "views/frequency/FrequencyView.h"

#include <algorithm>
#include <cmath>

namespace FreqViewStates {

namespace {

SliderData& slidersOf(FrequencyView* view)
{
    return view->getSession()->getSliderData();
}

void notifySliders()
{
    if (AppEngine* engine = rhiLiveEngine())
        engine->notifySlidersChanged();
}

// The frequency at a point after the snap mode: 2 the spectral peak near it (below 1 Hz ignored).
// `tempered` tells the caller to snap to the tempered scale (mode 1).
double snappedFrequency(FrequencyView* view, Qt::KeyboardModifiers modifiers, const QPoint& point, bool* tempered)
{
    const double f = view->frequencyAt(point);
    const int mode = effectiveSnapMode(modifiers);
    *tempered = mode == 1;
    if (mode == 2 && view->getDisplayMode() != nullptr) {
        const double peak = view->getDisplayMode()->peakAtCursor(&view->getSession()->getViewData().spectrum, f, view->pixelToSeconds(view->timeCoordinate(point)));
        if (peak >= 1.0)
            return peak;
    }
    return f;
}

} // namespace

// ---- move ----

bool FreqViewMoveState::enter()
{
    startFrequency = SliderData::getLineFrequency(view->sliderHit);
    view->getSession()->getSliderForEdit();
    return true;
}

bool FreqViewMoveState::exit(int)
{
    view->getSession()->commitSliderEdit(FileManagerCommands::SliderCommand::frequencyKind);
    return true;
}

void FreqViewMoveState::moveLineTo(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    SliderData& sliders = slidersOf(view);
    const SliderHit& hit = view->sliderHit;
    if (hit.slider == nullptr)
        return;
    bool tempered = false;
    double f = view->frequencyAt(point);
    if (modifiers & Qt::ControlModifier) {
        // Another slider's nearest line: with two sliders the other one, else the one before.
        int index = -1;
        const bool preferPrevious = (modifiers & Qt::AltModifier) || sliders.sliders.size() > 2;
        if (Slider* other = sliders.neighbourSlider(hit.slider, preferPrevious, &index)) {
            const SliderHit near = other->nearestLine(index, *view->getDrawingContext(), view->frequencyCoordinate(point));
            if (near.getLine() != nullptr)
                f = SliderData::getLineFrequency(near);
        }
    } else {
        f = snappedFrequency(view, modifiers, point, &tempered);
    }
    if (std::abs(SliderData::getLineFrequency(hit) - f) >= 1e-6) {
        sliders.setLineFrequency(hit, tempered, float(f));
        if (ToneDispatcher* dispatcher = view->getToneDispatcher(); dispatcher != nullptr && sliders.focusPlaying)
            dispatcher->setTones(view, FrequencyView::sliderToneChannel, view->getSession()->getImplementation());
        view->scheduleFrame();
    }
    notifySliders();
}

bool FreqViewMoveState::onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    moveLineTo(modifiers, point);
    return true;
}

// ---- overtone and undertone limits ----

LimitDragState::LimitDragState(GuiControllerQt* c, FrequencyView* v, bool over)
    : FreqViewState(c, v),
      overtone(over)
{
}

bool LimitDragState::enter()
{
    view->setCursorType(view->isTimeAxisHorizontal() ? 1 : 2);
    view->getSession()->getSliderForEdit();
    if (Slider* slider = view->getHitSlider()) {
        limit = overtone ? slider->topLineFrequency() : slider->bottomLineFrequency();
        overtone ? slidersOf(view).setInteractionBit3(*slider, true) : slidersOf(view).setInteractionBit4(*slider, true);
    }
    view->scheduleFrame();
    return true;
}

bool LimitDragState::onMouseMove(Qt::KeyboardModifiers, const QPoint& point)
{
    Slider* slider = view->getHitSlider();
    if (slider == nullptr)
        return true;
    const int h = CDPI::scaled(15.0);
    const bool horizontal = view->isTimeAxisHorizontal();
    // The handle sits one handle size beyond the limit line; the pointer holds the handle.
    QPoint at = point;
    if (overtone)
        horizontal ? at.ry() += h : at.rx() -= h;
    else
        horizontal ? at.ry() -= h : at.rx() += h;
    const float f = float(view->frequencyAt(at));
    limit = overtone ? std::max(f, slider->fundamental) : std::min(f, slider->fundamental);
    SliderData& sliders = slidersOf(view);
    overtone ? sliders.setOvertoneLimit(*slider, limit) : sliders.setUndertoneLimit(*slider, limit);
    sliders.limitPreview = limit;
    view->updateLayout(false);
    view->scheduleFrame();
    return true;
}

bool LimitDragState::exit(int)
{
    view->setCursorType(0);
    if (Slider* slider = view->getHitSlider())
        overtone ? slidersOf(view).setInteractionBit3(*slider, false) : slidersOf(view).setInteractionBit4(*slider, false);
    slidersOf(view).limitPreview = 0.0f;
    view->getSession()->commitSliderEdit(overtone ? FileManagerCommands::SliderCommand::overtonesKind
                                                  : FileManagerCommands::SliderCommand::undertonesKind);
    return true;
}

// ---- play focus frequency ----

void PlayFocusFrequency::play(const SliderHit& hit, bool on)
{
    SliderData& sliders = slidersOf(view);
    Tone first;
    Tone second = secondTone;
    if (!sliders.playTopLabels) {
        if (on) {
            first = SliderData::getLineTone(hit);
            if (hit.lineNumber == 0)
                first.flags = 1;
        }
    } else {
        const int generation = ++noteSliderHighlightStamp;
        second = Tone();
        if (on && hit.lineNumber != 0) {
            second = SliderData::getLineTone(hit);
        } else if (on) {
            first = SliderData::getLineTone(hit);
            first.flags = 1;
            // The fundamental sounds with the slider's top line, as the labels show them.
            if (hit.slider != nullptr && hit.slider->numOvertones > 0) {
                SliderHit top = hit;
                top.initTopLine(hit.slider, hit.sliderIndex);
                if (Line* line = top.getLine()) {
                    second = SliderData::getLineTone(top);
                    line->highlightStamp = generation;
                }
            }
        }
    }
    ToneDispatcher* dispatcher = view->getToneDispatcher();
    if (dispatcher == nullptr) {
        tone = first;
        secondTone = second;
        return;
    }
    if (tone.key >= 0 && tone.key != first.key)
        dispatcher->removeTone(view, FrequencyView::sliderToneChannel, tone, false);
    if (secondTone.key >= 0 && secondTone.key != second.key)
        dispatcher->removeTone(view, FrequencyView::sliderToneChannel, secondTone, false);
    tone = first;
    secondTone = second;
    if (tone.key >= 0)
        dispatcher->addTone(view, FrequencyView::sliderToneChannel, tone, true);
    if (secondTone.key >= 0)
        dispatcher->addTone(view, FrequencyView::sliderToneChannel, secondTone, true);
    dispatcher->setVolume(view, 0);
}

bool PlayFocusFrequency::enter()
{
    slidersOf(view).setFocus(view->sliderHit);
    slidersOf(view).setFocusPlaying(true);
    play(view->sliderHit, true);
    view->refresh(true);
    notifySliders();
    return true;
}

bool PlayFocusFrequency::onMouseMove(Qt::KeyboardModifiers, const QPoint& point)
{
    SliderData& sliders = slidersOf(view);
    const SliderHit hit = sliders.hitTest(point, *view->getDrawingContext());
    if (hit.code != partLabel)
        return true;
    const bool changed = hit.slider != view->sliderHit.slider || hit.lineNumber != view->sliderHit.lineNumber;
    if (changed) {
        view->sliderHit = hit;
        sliders.setFocus(hit);
        view->refresh(false);
        play(hit, true);
    }
    return true;
}

bool PlayFocusFrequency::exit(int)
{
    slidersOf(view).setFocusPlaying(false);
    ++noteSliderHighlightStamp;
    if (ToneDispatcher* dispatcher = view->getToneDispatcher()) {
        if (tone.key >= 0)
            dispatcher->removeTone(view, FrequencyView::sliderToneChannel, tone, false);
        if (secondTone.key >= 0)
            dispatcher->removeTone(view, FrequencyView::sliderToneChannel, secondTone, false);
        dispatcher->setVolume(view, 0);
    }
    tone = Tone();
    secondTone = Tone();
    view->refresh(true);
    return true;
}

// ---- resize in time ----

bool ResizeSlider::enter()
{
    view->getSession()->getSliderForEdit();
    return true;
}

bool ResizeSlider::onMouseMove(Qt::KeyboardModifiers, const QPoint& point)
{
    slidersOf(view).dragEdges(false, *view->getDrawingContext(), float(view->relativeTimePosition(point)));
    view->scheduleFrame();
    return true;
}

bool ResizeSlider::exit(int)
{
    view->getSession()->commitSliderEdit(FileManagerCommands::SliderCommand::resizeKind);
    slidersOf(view).clearEdgeStates();
    return true;
}

// ---- reposition ----

bool RepositionSlider::enter()
{
    FreqViewMoveState::enter();
    direction = 0;
    moveCount = 0;
    sliderIndex = view->sliderHit.sliderIndex;
    if (Slider* slider = view->getHitSlider()) {
        startCentre = (slider->left + slider->right) / 2.0f;
        slider->interactionFlags |= 1u << 2;
    }
    view->scheduleFrame();
    return true;
}

bool RepositionSlider::onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    const QPoint anchor = controller->anchor();
    const int dt = std::abs(timeCoordinate(point) - timeCoordinate(anchor));
    const int df = std::abs(view->frequencyCoordinate(point) - view->frequencyCoordinate(anchor));
    if (direction == 0) {
        ++moveCount;
        if (moveCount < 6 || (dt < 3 * df && df < 3 * dt) || (dt == 0 && df == 0))
            return true;
        direction = dt >= df ? 1 : 2;
    }
    if (direction == 1) {
        slidersOf(view).moveSlider(view->sliderHit, false, *view->getDrawingContext(),
                                   float(view->relativeTimePosition(point)));
        view->scheduleFrame();
        return true;
    }
    const int lift = CDPI::scaled(38.0);
    QPoint moved = point;
    view->isTimeAxisHorizontal() ? moved.ry() -= lift : moved.rx() += lift;
    moveLineTo(modifiers, moved);
    return true;
}

bool RepositionSlider::exit(int)
{
    if (Slider* slider = view->getHitSlider())
        slider->interactionFlags &= ~(1u << 2);
    // Not the move state's exit: the kind follows the direction the drag took.
    view->getSession()->commitSliderEdit(direction == 1 ? FileManagerCommands::SliderCommand::moveKind
                                                        : FileManagerCommands::SliderCommand::frequencyKind);
    view->scheduleFrame();
    return true;
}

// ---- tone rulers ----

bool FreqViewMoveRulerState::enter()
{
    view->setCursorType(2 - (view->isTimeAxisHorizontal() ? 1 : 0));
    return true;
}

bool FreqViewMoveRulerState::onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    AppEngine* engine = rhiLiveEngine();
    if (engine == nullptr)
        return true;
    bool tempered = false;
    double f = snappedFrequency(view, modifiers, point, &tempered);
    if (tempered)
        f = FrequencyConverter::getInstance().roundToNoteFrequency(f);
    RulerData& rulers = engine->getRulerData(view->getSession());
    if (rulers.activeRuler == nullptr)
        rulers.activeRuler = rulers.findNearestRuler(view->frequencyCoordinate(controller->anchor()), view->isSide() ? 1 : 0);
    RulerData::Entry* ruler = rulers.activeRuler;
    if (ruler != nullptr) {
        ruler->value = float(f);
        const int pixel = NoteMath::roundToInt(view->frequencyPixelOf(f));
        (view->isSide() ? ruler->pixelB : ruler->pixelA) = pixel;
    }
    engine->moveRulerResonance(ruler != nullptr ? ruler->index : -1, f);
    return true;
}

bool FreqViewMoveRulerState::exit(int)
{
    if (AppEngine* engine = rhiLiveEngine()) {
        engine->getRulerData(view->getSession()).activeRuler = nullptr;
        engine->notifyToneGeneratorChanged(nullptr, true);
    }
    return true;
}

} // namespace FreqViewStates
