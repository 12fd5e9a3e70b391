#pragma once
// RhiChildWindowInput: the input companion of a pane (RhiChildWindow): its mouse interaction state
// lives in subclasses (the views' inputs); the base carries the pane, a 25 ms auto-repeat timer
// (the views' auto-scrolling) and the busy flag that the pane raises when it is destroyed, after
// which context menus and timer ticks are swallowed.
//
// Threads: main thread (the thread it was made on); it is deleted later through that thread's
// event loop.
#include <QObject>
#include <QTimer>

class QContextMenuEvent;
class RhiChildWindow;

class RhiChildWindowInput : public QObject
{
    Q_OBJECT

public:
    /// Repeat interval of the auto-repeat timer (ms).
    static constexpr int repeatIntervalMs = 25;

    /// No QObject parent: the pane owns it.
    explicit RhiChildWindowInput(RhiChildWindow* owner);
    ~RhiChildWindowInput() override;

    RhiChildWindow* owner() const { return m_owner; }
    bool isBusy() const { return m_busy; }
    void setBusy(bool busy) { m_busy = busy; }
    void startTimer() { m_repeatTimer.start(); }
    void stopTimer() { m_repeatTimer.stop(); }
    bool isTimerActive() const { return m_repeatTimer.isActive(); }

    /// ContextMenu: swallowed while busy, else onContextMenu; both answer true.
    bool event(QEvent* event) override;

    /// Ends what the input is doing; the base stops the repeat timer.
    virtual void cancel();
    /// The owner's contextMenuEvent.
    virtual void onContextMenu(QContextMenuEvent* event);
    /// One auto-repeat tick; nothing by default.
    virtual void onTimer() {}

private:
    RhiChildWindow* m_owner;
    QTimer m_repeatTimer;
    bool m_busy = false;
};
