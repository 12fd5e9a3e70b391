#pragma once
// FreqViewStates::EnterTranscribeTool: the transcribe tool waiting for its first press (the
// transcribe cursor shows). A press starts the tool's drag; a left double-click or a right
// release leaves the tool; other presses and keys are consumed.
//
// Threads: main thread only.

#include "views/frequency/states/FreqViewState.h"

namespace FreqViewStates {

class EnterTranscribeTool : public FreqViewState
{
public:
    using FreqViewState::FreqViewState;
    bool enter() override;
    bool isTranscribing() const override { return true; }
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onLeftButtonUp(Qt::KeyboardModifiers, const QPoint&) override { return true; }
    bool onLeftButtonDoubleClick(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onRightButtonDown(Qt::KeyboardModifiers, const QPoint&) override { return true; }
    bool onRightButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onKeyDown(int, int, Qt::KeyboardModifiers) override { return true; }
};

} // namespace FreqViewStates
