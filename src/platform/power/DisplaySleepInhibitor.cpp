#include "platform/power/DisplaySleepInhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>
#include <QMutex>
#include <QRunnable>
#include <QThreadPool>
#include <QWaitCondition>

#include <deque>
#include <unistd.h>

namespace DisplaySleepInhibitorImpl {

// Everything below is guarded by `mutex`, except the hold itself, which only the single running
// drain job touches (one job at a time, see `draining`).
struct State {
    QMutex mutex;
    QWaitCondition idle;
    std::deque<bool> queue;
    bool draining = false;
    QString applicationName = QStringLiteral("Lumarel");

    // The hold (touched by the drain job only; published under the mutex for the queries).
    DisplaySleepInhibitor::Mechanism mechanism = DisplaySleepInhibitor::Mechanism::None;
    uint screenSaverCookie = 0;
    QString screenSaverPath;
    int logindFd = -1;
};

State& state()
{
    // Never destroyed: a drain job on the global thread pool may still run (blocked in a D-Bus
    // call of up to 5 s) while the process exits, and when the pool was made before this object
    // it is torn down (its threads joined) only after this object's destructor ran. The
    // operating system drops a hold that is still taken.
    static State* s = new State;
    return *s;
}

constexpr const char* reason = "keep awake";

bool takeScreenSaver(State& s, const QString& appName)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // Desktops register the interface under either path.
    for (const char* path : {"/org/freedesktop/ScreenSaver", "/ScreenSaver"}) {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
            QString::fromLatin1(path), QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Inhibit"));
        call << appName << QString::fromLatin1(reason);
        QDBusReply<uint> reply = bus.call(call, QDBus::Block, 5000);
        if (reply.isValid()) {
            s.screenSaverCookie = reply.value();
            s.screenSaverPath = QString::fromLatin1(path);
            return true;
        }
    }
    return false;
}

bool takeLogind(State& s, const QString& appName)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
        QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
        QStringLiteral("Inhibit"));
    call << QStringLiteral("idle") << appName << QString::fromLatin1(reason) << QStringLiteral("block");
    QDBusReply<QDBusUnixFileDescriptor> reply = bus.call(call, QDBus::Block, 5000);
    if (!reply.isValid() || !reply.value().isValid())
        return false;
    // The descriptor of the reply closes with it; keep a duplicate for the hold's lifetime.
    s.logindFd = ::dup(reply.value().fileDescriptor());
    return s.logindFd >= 0;
}

void release(State& s)
{
    if (s.mechanism == DisplaySleepInhibitor::Mechanism::ScreenSaver) {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
            s.screenSaverPath, QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("UnInhibit"));
        call << s.screenSaverCookie;
        QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    } else if (s.mechanism == DisplaySleepInhibitor::Mechanism::Logind && s.logindFd >= 0) {
        ::close(s.logindFd);
        s.logindFd = -1;
    }
}

void apply(State& s, bool held, const QString& appName)
{
    const DisplaySleepInhibitor::Mechanism current = s.mechanism;
    DisplaySleepInhibitor::Mechanism next = current;
    if (held && current == DisplaySleepInhibitor::Mechanism::None) {
        if (takeScreenSaver(s, appName))
            next = DisplaySleepInhibitor::Mechanism::ScreenSaver;
        else if (takeLogind(s, appName))
            next = DisplaySleepInhibitor::Mechanism::Logind;
    } else if (!held && current != DisplaySleepInhibitor::Mechanism::None) {
        release(s);
        next = DisplaySleepInhibitor::Mechanism::None;
    }
    QMutexLocker lock(&s.mutex);
    s.mechanism = next;
}

class DrainJob : public QRunnable
{
public:
    void run() override
    {
        State& s = state();
        for (;;) {
            bool held = false;
            QString appName;
            {
                QMutexLocker lock(&s.mutex);
                if (s.queue.empty()) {
                    s.draining = false;
                    s.idle.wakeAll();
                    return;
                }
                held = s.queue.front();
                s.queue.pop_front();
                appName = s.applicationName;
            }
            apply(s, held, appName);
        }
    }
};

} // namespace DisplaySleepInhibitorImpl

namespace DisplaySleepInhibitor {

void requestHeld(bool held)
{
    using namespace DisplaySleepInhibitorImpl;
    State& s = state();
    QMutexLocker lock(&s.mutex);
    s.queue.push_back(held);
    if (s.draining)
        return; // the running job takes it in order
    s.draining = true;
    QThreadPool::globalInstance()->start(new DrainJob);
}

bool waitForIdle(int timeoutMs)
{
    using namespace DisplaySleepInhibitorImpl;
    State& s = state();
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&s.mutex);
    while (s.draining) {
        if (!s.idle.wait(&s.mutex, deadline))
            return false;
    }
    return true;
}

bool isHeld()
{
    return currentMechanism() != Mechanism::None;
}

Mechanism currentMechanism()
{
    using namespace DisplaySleepInhibitorImpl;
    State& s = state();
    QMutexLocker lock(&s.mutex);
    return s.mechanism;
}

void setApplicationName(const QString& name)
{
    using namespace DisplaySleepInhibitorImpl;
    State& s = state();
    QMutexLocker lock(&s.mutex);
    s.applicationName = name;
}

} // namespace DisplaySleepInhibitor
