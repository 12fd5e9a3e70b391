#pragma once
// FreqViewStates::FreqViewMoveState: dragging a note slider along the frequency axis so that the
// line pressed on follows the pointer, snapped by the snap mode (1 tempered note, 2 the spectral
// peak near the pointer; Alt swaps 0<->2 and 1<->3) or, with Command, to the nearest line of
// another slider.
//
// Threads: main thread only.

#include "views/frequency/states/FreqViewState.h"

namespace FreqViewStates {

class FreqViewMoveState : public FreqViewState
{
public:
    using FreqViewState::FreqViewState;
    bool enter() override;
    /// The drag becomes one undoable edit: "Change note slider frequency".
    bool exit(int nextIndex) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;

    float startFrequency = 0.0f;

protected:
    /// The hit line moved to the frequency at the point (snapped as above).
    void moveLineTo(Qt::KeyboardModifiers modifiers, const QPoint& point);
};

} // namespace FreqViewStates
