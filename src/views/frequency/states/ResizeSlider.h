#pragma once
// FreqViewStates::ResizeSlider: dragging the start or end edge of a note slider along the time
// axis.
//
// Threads: main thread only.

#include "views/frequency/states/FreqViewState.h"

namespace FreqViewStates {

class ResizeSlider : public FreqViewState
{
public:
    using FreqViewState::FreqViewState;
    bool enter() override;
    bool exit(int nextIndex) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
};

} // namespace FreqViewStates
