#pragma once
// ScaleWindowStates::SWMoveState: the drag of a scale's axis while the left button is held.
// Inside the drag band (15 pixels inside both axis ends) the scale follows the pointer from the
// press point (ScaleWindow::dragTo); outside it the axis scrolls every 25 ms by the pointer's
// distance from the band (ScaleWindow::autoScrollBy). Coming back inside continues the drag from
// the band edge where scrolling stopped, not from the first press.
//
// Threads: main thread only.

#include "views/scales/ScaleWindowState.h"

namespace ScaleWindowStates {

class SWMoveState : public ScaleWindowState
{
public:
    /// Pixels between each axis end and the band in which the axis follows the pointer.
    static constexpr int bandInset = 15;

    using ScaleWindowState::ScaleWindowState;

    bool enter() override;
    bool exit(int nextIndex) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onTimer(int timerId) override;

    double startValue = 0.0;
    /// Signed pixels from the pointer to the nearer band limit while outside the band.
    int autoScrollStep = 0;
    bool scrollingTowardStart = false;
    bool autoScrolling = false;
};

} // namespace ScaleWindowStates
