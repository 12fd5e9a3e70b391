#include "views/wave/WaveViewInput.h"

#include "views/framework/GuiControllerQt.h"
#include "views/framework/GuiState.h"
#include "views/wave/WaveViewBase.h"

WaveViewInput::WaveViewInput(WaveViewBase* pane)
    : RhiChildWindowInput(pane), m_controller(std::make_unique<GuiControllerQt>(false))
{
    pane->installStates(m_controller.get());
    installEventFilter(m_controller.get());
}

WaveViewInput::~WaveViewInput()
{
    removeEventFilter(m_controller.get());
}

void WaveViewInput::onTimer()
{
    if (GuiState* state = m_controller->currentState())
        state->onTimer(0);
}
