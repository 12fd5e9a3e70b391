#pragma once
// ScaleWindowStates::ScaleWindowState: the base of the interaction states of a scale pane. A
// release of the left button always returns to the scale's wait state; Shift fine dragging is
// allowed unless a state says otherwise.
//
// Threads: main thread only.

#include "views/framework/GuiState.h"

class ScaleWindow;

namespace ScaleWindowStates {

class ScaleWindowState : public GuiState
{
public:
    ScaleWindowState(GuiControllerQt* controller, ScaleWindow* scale) : GuiState(controller), scale(scale) {}

    bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool allowsFineDrag() override { return true; }

protected:
    ScaleWindow* scale; // not owned
};

} // namespace ScaleWindowStates
