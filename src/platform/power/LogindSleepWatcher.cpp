#include "platform/power/LogindSleepWatcher.h"

#include <QDBusConnection>

namespace {
const QString loginService = QStringLiteral("org.freedesktop.login1");
const QString loginPath = QStringLiteral("/org/freedesktop/login1");
const QString loginInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString loginSleepSignal = QStringLiteral("PrepareForSleep");
} // namespace

LogindSleepWatcher::LogindSleepWatcher()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    connected = bus.isConnected() &&
                bus.connect(loginService, loginPath, loginInterface, loginSleepSignal, this, SLOT(onPrepareForSleep(bool)));
    if (!connected)
        qWarning("LogindSleepWatcher: no system bus; sleep and wake are not watched");
}

LogindSleepWatcher::~LogindSleepWatcher()
{
    if (connected)
        QDBusConnection::systemBus().disconnect(loginService, loginPath, loginInterface, loginSleepSignal, this,
                                                SLOT(onPrepareForSleep(bool)));
}

void LogindSleepWatcher::onPrepareForSleep(bool sleeping)
{
    notify(sleeping);
}
