#pragma once
// Timer: a QObject owning a QTimer that calls its Tickable owner on every timeout and stops when
// the owner returns false (or when it has no owner).
//
// Threads: lives on the thread that created it. signalStart may be emitted from any thread: the
// timer then starts on its own thread (queued through the automatic connection).

#include <QMetaType>
#include <QObject>

class QTimer;
class Tickable;

class Timer : public QObject
{
    Q_OBJECT
public:
    /// intervalHint 0 keeps Qt's default timer type; otherwise the coarse type for >= 1000 ms and
    /// the precise type below. The hint does not set the interval.
    explicit Timer(Tickable* owner = nullptr, int intervalHint = 0);
    ~Timer() override;

    void setInterval(int ms);
    void start();
    void stop();
    bool isActive() const;
    /// The constructor's type rule for an interval of `ms`.
    void setTimerTypeFor(int ms);

signals:
    void signalStart();

private:
    void onTimeout();
    void onStart();

    QTimer* timer;   // child object
    Tickable* owner; // not owned, may be null
};
