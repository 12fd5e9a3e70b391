#pragma once
// A fake freedesktop settings portal on a private D-Bus daemon of its own, so that tests running
// side by side never see each other's portal. It answers Read("org.freedesktop.appearance",
// "color-scheme") with `value` (wrapped twice, as the real portal does) and sends SettingChanged on
// request. The portal object lives in a thread of its own, so a blocking call from the test's main
// thread gets its reply.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <atomic>

class FakeSettingsPortalObject : public QDBusVirtualObject
{
public:
    std::atomic<uint> value{0};
    std::atomic<int> reads{0};

    QString introspect(const QString&) const override { return QString(); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != QLatin1String("org.freedesktop.portal.Settings")
            || message.member() != QLatin1String("Read"))
            return false;
        ++reads;
        const QList<QVariant> args = message.arguments();
        const bool known = args.size() == 2 && args[0].toString() == QLatin1String("org.freedesktop.appearance")
                           && args[1].toString() == QLatin1String("color-scheme");
        const QVariant inner = known ? QVariant(uint(value)) : QVariant(QString());
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(inner))))));
        return true;
    }
};

class FakeSettingsPortal
{
    FakeSettingsPortalObject* object; // lives in `thread`; made first, the references below point into it

public:
    std::atomic<uint>& value;
    std::atomic<int>& reads;

    FakeSettingsPortal() : object(new FakeSettingsPortalObject), value(object->value), reads(object->reads)
    {
        thread.start();
        object->moveToThread(&thread);
        static int serial = 0;
        const QString id = QString::number(++serial);
        clientName = QStringLiteral("fake-portal-client-") + id;
        serverName = QStringLiteral("fake-portal-server-") + id;
    }

    ~FakeSettingsPortal()
    {
        if (registered) {
            QDBusConnection(serverName).unregisterObject(path());
            QDBusConnection::disconnectFromBus(serverName);
        }
        thread.quit();
        thread.wait();
        delete object;
        QDBusConnection::disconnectFromBus(clientName);
        if (daemon.state() != QProcess::NotRunning) {
            daemon.kill();
            daemon.waitForFinished(5000);
        }
    }

    /// Starts the private bus; false when dbus-daemon is missing or does not come up.
    bool startBus()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return false;
        daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                    QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        if (!daemon.waitForStarted(5000))
            return false;
        QByteArray line;
        for (int i = 0; i < 100 && !line.contains('\n'); ++i) {
            daemon.waitForReadyRead(100);
            line += daemon.readAllStandardOutput();
        }
        address = QString::fromUtf8(line.trimmed());
        return !address.isEmpty() && client().isConnected();
    }

    /// The test's own connection to the private bus (what the service under test watches).
    QDBusConnection client() { return QDBusConnection::connectToBus(address, clientName); }

    /// Puts the portal on the bus with its first value.
    bool registerPortal(uint initial)
    {
        value = initial;
        QDBusConnection server = QDBusConnection::connectToBus(address, serverName);
        registered = server.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))
                     && server.registerVirtualObject(path(), object);
        return registered;
    }

    /// Sends SettingChanged for a key of the appearance group and answers `newValue` from now on.
    void changeSetting(const QString& key, uint newValue)
    {
        value = newValue;
        QDBusMessage signal = QDBusMessage::createSignal(path(), interface(), QStringLiteral("SettingChanged"));
        signal << QStringLiteral("org.freedesktop.appearance") << key << QVariant::fromValue(QDBusVariant(newValue));
        QDBusConnection(serverName).send(signal);
    }

    /// The same signal sent by another client of the bus, which does not own the portal's name.
    void changeSettingAsStranger(const QString& key, uint newValue)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path(), interface(), QStringLiteral("SettingChanged"));
        signal << QStringLiteral("org.freedesktop.appearance") << key << QVariant::fromValue(QDBusVariant(newValue));
        QDBusConnection(clientName).send(signal);
    }

    FakeSettingsPortal(const FakeSettingsPortal&) = delete;
    FakeSettingsPortal& operator=(const FakeSettingsPortal&) = delete;

private:
    static QString path() { return QStringLiteral("/org/freedesktop/portal/desktop"); }
    static QString interface() { return QStringLiteral("org.freedesktop.portal.Settings"); }

    QThread thread;
    QProcess daemon;
    QString address;
    QString clientName;
    QString serverName;
    bool registered = false;
};
