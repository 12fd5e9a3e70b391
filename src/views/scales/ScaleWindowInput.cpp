#include "views/scales/ScaleWindowInput.h"

#include "views/framework/GuiState.h"
#include "views/scales/ScaleWindow.h"

ScaleWindowInput::ScaleWindowInput(ScaleWindow* scale) : RhiChildWindowInput(scale)
{
    scale->installStates(&m_controller);
    m_controller.setState(static_cast<unsigned>(scale->waitStateIndex));
    installEventFilter(&m_controller);
}

ScaleWindowInput::~ScaleWindowInput()
{
    removeEventFilter(&m_controller);
}

void ScaleWindowInput::onTimer()
{
    if (GuiState* state = m_controller.currentState())
        state->onTimer(0);
}
