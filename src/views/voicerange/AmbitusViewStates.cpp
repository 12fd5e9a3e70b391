#include "views/voicerange/AmbitusViewStates.h"

#include "Engine/generator/Tone.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/viewmodel/StatusbarHost.h"
#include "views/framework/CursorManager.h"
#include "views/framework/GuiControllerQt.h"
#include "views/voicerange/AmbitusView.h"
#include "views/voicerange/AmbitusViewControls.h"
#include "views/voicerange/AmbitusViewInput.h"

#include <cmath>

namespace AmbitusViewStates {

namespace {

constexpr unsigned pointingHand = 10;

AmbitusViewControls* controlsOf(AmbitusView* view)
{
    auto* input = dynamic_cast<AmbitusViewInput*>(view->existingInput());
    return input != nullptr ? input->schemaController() : nullptr;
}

} // namespace

Tone AVPlayActiveRangeTone::rangeTone(double hz)
{
    return Tone(0, 0, float(hz));
}

bool AmbitusViewState::onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    (void)modifiers;
    (void)point;
    controller->setState(0);
    return true;
}

bool AVWaitState::onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    (void)modifiers;
    const int cursor = view->rangeAt(point, nullptr, nullptr);
    CursorManager::setCursor(unsigned(cursor));
    if (cursor == int(pointingHand))
        controller->setState(1);
    return true;
}

bool AVWaitState::onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    (void)modifiers;
    if (AmbitusViewControls* controls = controlsOf(view)) {
        controls->showWidgets();
        controls->startPollTimer();
    }
    CursorManager::setCursor(unsigned(view->rangeAt(point, nullptr, nullptr)));
    if (StatusbarHost* host = StatusbarHost::instance())
        host->showReadout(view);
    return true;
}

bool AVPlayActiveRangeTone::enter()
{
    if (AmbitusViewControls* controls = controlsOf(view))
        controls->hideWidgets();
    double tone = 0.0;
    if (view->rangeAt(controller->lastMousePosition(), &tone, nullptr) != int(pointingHand)) {
        toneHz = 0.0;
        controller->setState(0);
        return true;
    }
    toneHz = tone;
    CursorManager::setCursor(pointingHand);
    if (ToneDispatcher* dispatcher = view->getDispatcher())
        dispatcher->addTone(view, 0, rangeTone(toneHz), true);
    return true;
}

bool AVPlayActiveRangeTone::exit(int nextIndex)
{
    (void)nextIndex;
    if (toneHz > 0.0)
        if (ToneDispatcher* dispatcher = view->getDispatcher())
            dispatcher->removeTone(view, 0, rangeTone(toneHz), true);
    toneHz = 0.0;
    return true;
}

bool AVPlayActiveRangeTone::onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    (void)modifiers;
    (void)point;
    double tone = 0.0;
    if (view->rangeAt(controller->lastMousePosition(), &tone, nullptr) != int(pointingHand)) {
        CursorManager::setCursor(0);
        return true;
    }
    CursorManager::setCursor(pointingHand);
    if (std::abs(tone - toneHz) > 0.0001) {
        if (ToneDispatcher* dispatcher = view->getDispatcher()) {
            dispatcher->removeTone(view, 0, rangeTone(toneHz), true);
            dispatcher->addTone(view, 0, rangeTone(tone), true);
        }
        toneHz = tone;
    }
    return true;
}

} // namespace AmbitusViewStates
