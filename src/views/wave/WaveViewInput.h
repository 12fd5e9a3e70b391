#pragma once
// WaveViewInput: the input companion of a waveform or time-ruler pane. It owns the pane's
// interaction state machine (GuiControllerQt, with the states the pane installs) and routes its
// own mouse, wheel, key and leave events through it; its 25 ms repeat timer ticks the current
// state (timer id 0).
//
// Threads: main thread only.

#include "rhi/RhiChildWindowInput.h"

#include <memory>

class GuiControllerQt;
class WaveViewBase;

class WaveViewInput : public RhiChildWindowInput
{
    Q_OBJECT

public:
    explicit WaveViewInput(WaveViewBase* pane);
    ~WaveViewInput() override;

    void onTimer() override;
    GuiControllerQt* controller() const { return m_controller.get(); }

private:
    std::unique_ptr<GuiControllerQt> m_controller;
};
