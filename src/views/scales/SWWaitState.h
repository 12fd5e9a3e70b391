#pragma once
// ScaleWindowStates::SWWaitState: a scale pane while no button is held. Moving inside the axis
// band shows the value under the pointer (cursor line and shared cursor); a press on a draggable
// scale starts the drag state (index 1); the wheel zooms the axis at the last pointer position;
// leaving the pane hides the cursor everywhere.
//
// Threads: main thread only.

#include "views/scales/ScaleWindowState.h"

namespace ScaleWindowStates {

class SWWaitState : public ScaleWindowState
{
public:
    using ScaleWindowState::ScaleWindowState;

    bool enter() override { return true; }
    /// Hides the scale's cursor line (a drag is about to begin).
    bool exit(int nextIndex) override;
    bool onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onMouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint& point) override;
    bool onMouseLeave() override;
    bool allowsFineDrag() override { return false; }
};

} // namespace ScaleWindowStates
