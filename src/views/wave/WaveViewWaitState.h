#pragma once
// WaveViewStates::WaveViewWaitState: the waveform pane at rest. Hovering shows the readout (with
// enableHoverCursor), the button tooltips and the pointer shapes; a press goes to a track button,
// extends the selection (Shift), grabs a selection edge, or starts a selection or a cursor drag
// (lockSelection2 decides which, Ctrl the other); the release places the cursor; the wheel zooms
// the time axis around the pointer. Key presses and releases are consumed and do nothing.
//
// Threads: main thread only.

#include "views/framework/WaitStateTempl.h"
#include "views/wave/WaveViewState.h"

namespace WaveViewStates {

class WaveViewWaitState : public WaitStateTempl<WaveViewState>
{
public:
    using WaitStateTempl<WaveViewState>::WaitStateTempl;

    bool enter() override { return true; }
    bool exit(int nextIndex) override;
    bool onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onLeftButtonDoubleClick(Qt::KeyboardModifiers, const QPoint&) override { return true; }
    bool onRightButtonUp(Qt::KeyboardModifiers, const QPoint&) override { return true; }
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onMouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint& point) override;
    bool onKeyDown(int, int, Qt::KeyboardModifiers) override { return true; }
    bool onKeyUp(int, int, Qt::KeyboardModifiers) override { return true; }
    bool onMouseLeave() override;
};

} // namespace WaveViewStates
