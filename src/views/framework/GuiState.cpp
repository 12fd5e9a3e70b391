#include "views/framework/GuiState.h"

GuiState::GuiState(GuiControllerQt* controller_) : controller(controller_) {}

GuiState::~GuiState() = default;

bool GuiState::onLeftButtonDown(Qt::KeyboardModifiers, const QPoint&)
{
    return false;
}

bool GuiState::onLeftButtonUp(Qt::KeyboardModifiers, const QPoint&)
{
    return false;
}

bool GuiState::onLeftButtonDoubleClick(Qt::KeyboardModifiers, const QPoint&)
{
    return false;
}

bool GuiState::onRightButtonDown(Qt::KeyboardModifiers, const QPoint&)
{
    return false;
}

bool GuiState::onRightButtonUp(Qt::KeyboardModifiers, const QPoint&)
{
    return false;
}

bool GuiState::onRightButtonDoubleClick(Qt::KeyboardModifiers, const QPoint&)
{
    return false;
}

bool GuiState::onMiddleButtonDown(Qt::KeyboardModifiers, const QPoint&)
{
    return false;
}

bool GuiState::onMiddleButtonUp(Qt::KeyboardModifiers, const QPoint&)
{
    return false;
}

bool GuiState::onMiddleButtonDoubleClick(Qt::KeyboardModifiers, const QPoint&)
{
    return false;
}

bool GuiState::onMouseMove(Qt::KeyboardModifiers, const QPoint&)
{
    return false;
}

bool GuiState::onMouseWheel(Qt::KeyboardModifiers, int, const QPoint&)
{
    return false;
}

bool GuiState::onKeyDown(int, int, Qt::KeyboardModifiers)
{
    return false;
}

bool GuiState::onKeyUp(int, int, Qt::KeyboardModifiers)
{
    return false;
}

bool GuiState::onSetFocus()
{
    return false;
}

bool GuiState::onKillFocus()
{
    return false;
}

bool GuiState::onMouseLeave()
{
    return false;
}

bool GuiState::onTimer(int)
{
    return false;
}

bool GuiState::allowsFineDrag()
{
    return false;
}
