#pragma once
// ScaleWindowStates::AmplitudeScaleMoveRulerState: an amplitude ruler follows the pointer along
// the amplitude scale (its value and its pixel in the scale's ruler column). Released outside the
// axis band, the ruler is deleted; otherwise the free rulers are put back in order. Either change
// marks the document modified.
//
// Threads: main thread only.

#include "views/scales/ScaleWindowState.h"

namespace ScaleWindowStates {

class AmplitudeScaleMoveRulerState : public ScaleWindowState
{
public:
    using ScaleWindowState::ScaleWindowState;

    bool enter() override;
    bool exit(int nextIndex) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;

    bool removePending = false;
    double startValue = 0.0;
};

} // namespace ScaleWindowStates
