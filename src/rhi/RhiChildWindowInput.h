#pragma once
// RhiChildWindowInput: the input companion of a pane. It receives the pane's events (a pane's
// interaction state machine is installed on it as event filter) and owns the pane's 25 ms repeat
// timer, whose ticks drive automatic scrolling while a drag runs.
//
// Threads: main thread; it belongs to its pane and is deleted later when the pane goes.

#include <QObject>
#include <QTimer>

class RhiChildWindow;

class RhiChildWindowInput : public QObject
{
    Q_OBJECT

public:
    /// Milliseconds between two ticks of the repeat timer.
    static constexpr int repeatInterval = 25;

    /// For the pane (not owned); without parent.
    explicit RhiChildWindowInput(RhiChildWindow* owner);
    ~RhiChildWindowInput() override;

    void startTimer();
    void stopTimer();
    bool isTimerActive() const { return repeatTimer.isActive(); }
    /// Stops the repeat timer (the pane is going).
    virtual void cancel();
    /// A tick of the repeat timer; nothing by default.
    virtual void onTimer();

    RhiChildWindow* owner() const { return ownerPane; }
    /// Set while the pane is destroyed: ticks are then ignored.
    bool busy = false;

private:
    RhiChildWindow* ownerPane; // not owned
    QTimer repeatTimer;
};
