#pragma once
// FreqViewStates::FreqViewMoveRulerState: dragging a tone ruler along the frequency axis,
// snapped by the snap mode (1 tempered note, 2 the spectral peak near the pointer). A ruler of a
// tone-generator resonance moves that resonance of the selected node with it; every engine
// listener hears of each step and, at the release, of the changed tone generator.
//
// Threads: main thread only.

#include "views/frequency/states/FreqViewState.h"

namespace FreqViewStates {

class FreqViewMoveRulerState : public FreqViewState
{
public:
    using FreqViewState::FreqViewState;
    bool enter() override;
    bool exit(int nextIndex) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
};

} // namespace FreqViewStates
