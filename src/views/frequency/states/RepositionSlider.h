#pragma once
// FreqViewStates::RepositionSlider: dragging a slider's reposition box. The drag first decides
// its direction (after six moves, once one distance is at least three times the other): along
// the time axis it moves the slider in time, along the frequency axis it is a move state's drag.
//
// Threads: main thread only.

#include "views/frequency/states/FreqViewMoveState.h"

namespace FreqViewStates {

class RepositionSlider : public FreqViewMoveState
{
public:
    using FreqViewMoveState::FreqViewMoveState;
    bool enter() override;
    bool exit(int nextIndex) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;

    int direction = 0; ///< 0 undecided, 1 in time, 2 in frequency
    int moveCount = 0;
    int sliderIndex = -1;
    /// The middle of the slider's relative time span at the press.
    float startCentre = 0.0f;
};

} // namespace FreqViewStates
