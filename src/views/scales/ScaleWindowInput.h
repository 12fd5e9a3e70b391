#pragma once
// ScaleWindowInput: the input companion of a scale pane. It owns the scale's interaction state
// machine: the controller filters the input object's events, starts in the scale's wait state, and
// gets the input's 25 ms repeat ticks (automatic scrolling while a drag is outside the band).
//
// Threads: main thread only.

#include "rhi/RhiChildWindowInput.h"
#include "views/framework/GuiControllerQt.h"

class ScaleWindow;

class ScaleWindowInput : public RhiChildWindowInput
{
    Q_OBJECT

public:
    /// Installs the scale's states and makes its wait state current.
    explicit ScaleWindowInput(ScaleWindow* scale);
    ~ScaleWindowInput() override;

    GuiControllerQt& controller() { return m_controller; }
    /// onTimer (id 0) of the current state.
    void onTimer() override;

private:
    GuiControllerQt m_controller{false};
};
