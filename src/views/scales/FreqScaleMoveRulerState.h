#pragma once
// ScaleWindowStates::FreqScaleMoveRulerState: a frequency ruler follows the pointer along the
// frequency scale, in whole hertz, and the status bar reads out its frequency and note. A ruler of
// a tone-generator resonance moves that resonance of the selected node with it. A free ruler released outside the axis band is deleted; a ruler
// that belongs to a resonance of the tone generator is never deleted. Deleting or moving a free
// ruler marks the document modified; at the end every engine listener redraws the rulers.
//
// Threads: main thread only.

#include "views/scales/ScaleWindowState.h"

class RulerData;

namespace ScaleWindowStates {

class FreqScaleMoveRulerState : public ScaleWindowState
{
public:
    using ScaleWindowState::ScaleWindowState;

    bool enter() override;
    bool exit(int nextIndex) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;

    RulerData* rulerData = nullptr; // not owned
    bool removePending = false;
    double startValue = 0.0;
};

} // namespace ScaleWindowStates
