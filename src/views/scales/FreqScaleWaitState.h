#pragma once
// ScaleWindowStates::FreqScaleWaitState: the frequency scale's wait state. Over one of the
// frequency rulers (within the snap distance of the pixel its pane stored for it) the shared
// cursor is cleared and a press picks the ruler up (FreqScaleMoveRulerState, index 3); elsewhere it
// is the plain wait state.
//
// Threads: main thread only.

#include "views/scales/SWWaitState.h"

#include "Engine/settings/RulerData.h"

namespace ScaleWindowStates {

class FreqScaleWaitState : public SWWaitState
{
public:
    static constexpr int moveRulerIndex = 3;

    using SWWaitState::SWWaitState;

    bool onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;

private:
    RulerData::Entry* rulerAt(const QPoint& point) const;
};

} // namespace ScaleWindowStates
