#pragma once
// ScaleWindowStates::AmplitudeScaleWaitState: the amplitude scale's wait state. Over one of the
// document's amplitude rulers (within the snap distance of the pixel the waveform stored for it) a
// press picks the ruler up (AmplitudeScaleMoveRulerState, index 8); elsewhere it is the plain
// wait state.
//
// Threads: main thread only.

#include "views/scales/SWWaitState.h"

#include "Engine/settings/RulerData.h"

namespace ScaleWindowStates {

class AmplitudeScaleWaitState : public SWWaitState
{
public:
    static constexpr int moveRulerIndex = 8;

    using SWWaitState::SWWaitState;

    bool onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;

private:
    RulerData::Entry* rulerAt(const QPoint& point) const;
};

} // namespace ScaleWindowStates
