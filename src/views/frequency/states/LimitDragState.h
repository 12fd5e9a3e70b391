#pragma once
// FreqViewStates::LimitDragState: dragging a note slider's overtone limit (the highest overtone
// line) or its undertone limit. The limit follows the pointer one handle size away from it and
// never crosses the fundamental.
//
// Threads: main thread only.

#include "views/frequency/states/FreqViewState.h"

namespace FreqViewStates {

class LimitDragState : public FreqViewState
{
public:
    LimitDragState(GuiControllerQt* controller, FrequencyView* view, bool overtone);
    bool enter() override;
    bool exit(int nextIndex) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;

    const bool overtone;
    float limit = 0.0f;
};

} // namespace FreqViewStates
