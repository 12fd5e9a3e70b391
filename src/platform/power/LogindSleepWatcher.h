#pragma once
// LogindSleepWatcher: logind's PrepareForSleep signal (org.freedesktop.login1.Manager on the
// system bus) as sleep (true) and wake (false). Only that sender, path and interface are
// listened to. Without a system bus it logs once and reports nothing.
//
// Threads: main thread; the signal arrives on the event loop.

#include "platform/power/SleepWatcher.h"

#include <QObject>

class LogindSleepWatcher : public QObject, public SleepWatcher
{
    Q_OBJECT
public:
    LogindSleepWatcher();
    ~LogindSleepWatcher() override;

    bool isConnected() const { return connected; }

private slots:
    void onPrepareForSleep(bool sleeping);

private:
    bool connected = false;
};
