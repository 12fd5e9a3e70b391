#pragma once
// GuiControllerQt: the interaction state machine of a pane (or of the main document view). It is
// installed as event filter on the pane's input object, owns a table of GuiState objects indexed
// by small integers and hands the watched object's mouse, wheel, key, focus, leave and timer events
// to the current state; the states switch it to one another by index.
//
// Positions: QSinglePointEvent::position() rounded half away from zero (saturated to int).
// `anchor` is the position of the last press, where the current fine drag began, or the point
// given to setMousePosition; `lastPosition` the position last handed to the state by a press or a
// move. A move to lastPosition is consumed without reaching the state.
//
// Fine drag: in a state that allows it, a move with Shift hands on anchor + (position - anchor) ×
// 0.08, anchored where Shift was first seen; a move without Shift returns to the real position.
// A left release with Shift held during a fine drag hands on the fine position.
//
// Threads: main (GUI) thread only; states switch while the filter is on the stack.

#include <QObject>
#include <QPoint>

#include <vector>

class GuiState;
class QEvent;

class GuiControllerQt : public QObject
{
    Q_OBJECT

public:
    /// Share of the real motion a fine drag moves the logical pointer by.
    static constexpr double fineDragFactor = 0.08;

    /// Without parent, no states, no current state. With offerTimerToWatched a timer event goes
    /// to the watched object's own handler first.
    explicit GuiControllerQt(bool offerTimerToWatched);
    /// Deletes every state (without exit).
    ~GuiControllerQt() override;

    /// Stores the state at `index` (the table grows with empty entries) and takes it over; false,
    /// leaving the caller the owner, when the entry is taken.
    bool addState(unsigned index, GuiState* state);
    /// Makes the state at `index` current: the old one's exit, then the new one's enter. False for
    /// an unknown or empty index or the current state (then nothing happens).
    bool setState(unsigned index);
    /// anchor and lastPosition become the point (a state moved the logical pointer).
    void setMousePosition(const QPoint& point);

    GuiState* stateAt(unsigned index) const;
    GuiState* currentState() const { return current; }
    /// The event being routed (the last one routed afterwards).
    QEvent* currentEvent() const { return event; }
    const QPoint& anchor() const { return anchorPoint; }
    const QPoint& lastMousePosition() const { return lastPosition; }
    bool isFineDragActive() const { return fineDragActive; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool routeMove(Qt::KeyboardModifiers modifiers, const QPoint& position);

    bool offerTimerToWatched;
    std::vector<GuiState*> states; // owned
    GuiState* current = nullptr;
    QPoint anchorPoint;
    QPoint lastPosition;
    QEvent* event = nullptr;
    bool fineDragActive = false;
};
