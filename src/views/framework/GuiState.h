#pragma once
// GuiState: one state of a pane's interaction state machine (GuiControllerQt). The controller
// turns the Qt events of the object it watches into calls on its current state; a state switches
// the controller to a sibling by index (GuiControllerQt::setState) from inside its handlers.
//
// Every handler answers whether it consumed the event (true: it goes no further); the base
// consumes nothing. Key presses reach onKeyDown, key releases onKeyUp. A state that answers
// true from allowsFineDrag gets Shift fine dragging from its controller (positions handed to it move
// at 8 % of the real motion).
//
// Positions are pixels of the watched object, rounded half away from zero.
//
// Threads: main (GUI) thread only.

#include <QPoint>
#include <Qt>

class GuiControllerQt;

class GuiState
{
public:
    /// `controller` owns the state once it is registered (GuiControllerQt::addState).
    explicit GuiState(GuiControllerQt* controller);
    virtual ~GuiState();
    GuiState(const GuiState&) = delete;
    GuiState& operator=(const GuiState&) = delete;

    /// The state became current; the result is ignored.
    virtual bool enter() = 0;
    /// The state is left for the state at `nextIndex`; the result is ignored.
    virtual bool exit(int nextIndex) = 0;
    virtual bool onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point);
    virtual bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point);
    virtual bool onLeftButtonDoubleClick(Qt::KeyboardModifiers modifiers, const QPoint& point);
    virtual bool onRightButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point);
    virtual bool onRightButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point);
    virtual bool onRightButtonDoubleClick(Qt::KeyboardModifiers modifiers, const QPoint& point);
    virtual bool onMiddleButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point);
    virtual bool onMiddleButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point);
    virtual bool onMiddleButtonDoubleClick(Qt::KeyboardModifiers modifiers, const QPoint& point);
    virtual bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point);
    /// delta: wheel units (120 per notch).
    virtual bool onMouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint& point);
    virtual bool onKeyDown(int key, int repeatCount, Qt::KeyboardModifiers modifiers);
    virtual bool onKeyUp(int key, int repeatCount, Qt::KeyboardModifiers modifiers);
    virtual bool onSetFocus();
    virtual bool onKillFocus();
    virtual bool onMouseLeave();
    /// A tick of the pane's repeat timer (id 0) or a timer event of the watched object.
    virtual bool onTimer(int timerId);
    virtual bool allowsFineDrag();

protected:
    GuiControllerQt* controller; // not owned
};
