// The colour scheme in effect: the desktop's scheme comes from the settings portal's
// "color-scheme" (read once, then followed through SettingChanged), a requested scheme overrides
// it, and without a portal the palette decides. A fake portal answers on a private bus of its own,
// served from a second thread because the service reads it with a blocking call.
#include "platform/ColorSchemeService.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <vector>

namespace ColorSchemeServiceTest_detail {

using Scheme = ColorSchemeService::Scheme;

// Runs the event loop until `done` holds or `ms` pass; returns `done`'s last answer.
bool waitFor(const std::function<bool()>& done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The schemes colorSchemeChanged reported, in order.
struct Reports
{
    explicit Reports(ColorSchemeService& service)
    {
        QObject::connect(&service, &ColorSchemeService::colorSchemeChanged, &context,
                         [this](Scheme s) { seen.push_back(s); });
    }
    QObject context;
    std::vector<Scheme> seen;
};

class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    std::atomic<uint> value{0};
    std::atomic<int> reads{0};

public slots:
    // Wrapped twice, as the real portal's Read answers.
    QDBusVariant Read(const QString& group, const QString& key)
    {
        ++reads;
        if (group != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(uint(value))));
    }

signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
};

// A dbus-daemon of this test alone, so parallel tests never see each other's fake portal.
class PrivateBus : public testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            GTEST_SKIP() << "dbus-daemon not installed";
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                      QStringLiteral("--print-address=1")});
        ASSERT_TRUE(daemon.waitForStarted(5000));
        QByteArray line;
        for (int i = 0; i < 100 && !line.contains('\n'); ++i) {
            daemon.waitForReadyRead(100);
            line += daemon.readAllStandardOutput();
        }
        address = QString::fromUtf8(line.trimmed());
        ASSERT_FALSE(address.isEmpty());
        client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("client")));
        ASSERT_TRUE(client->isConnected());
    }

    void startPortal(uint initial)
    {
        portal.value = initial;
        portalThread.start();
        portal.moveToThread(&portalThread);
        server = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("portal")));
        ASSERT_TRUE(server->registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        ASSERT_TRUE(server->registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    }

    void changeSetting(const QString& key, uint value)
    {
        portal.value = value;
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                         QStringLiteral("org.freedesktop.portal.Settings"),
                                                         QStringLiteral("SettingChanged"));
        signal << QStringLiteral("org.freedesktop.appearance") << key
               << QVariant::fromValue(QDBusVariant(value));
        server->send(signal);
    }

    void TearDown() override
    {
        if (server) {
            server->unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
            QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        }
        portalThread.quit();
        portalThread.wait();
        client.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        daemon.kill();
        daemon.waitForFinished(5000);
    }

    QProcess daemon;
    QString address;
    std::unique_ptr<QDBusConnection> client;
    std::unique_ptr<QDBusConnection> server;
    QThread portalThread;
    FakePortal portal;
};

TEST_F(PrivateBus, PortalValueGivesTheDesktopScheme)
{
    startPortal(0);
    struct Case
    {
        uint value;
        Scheme scheme;
    };
    // 0 is "no preference" and 3 is not a scheme: both leave it to the palette, which is light
    // without a GUI application.
    for (const Case c : {Case{1, Scheme::Dark}, Case{2, Scheme::Light}, Case{0, Scheme::Light}, Case{3, Scheme::Light}}) {
        SCOPED_TRACE(c.value);
        portal.value = c.value;
        ColorSchemeService service;
        service.watchPortal(*client);
        EXPECT_EQ(service.systemScheme(), c.scheme);
        EXPECT_EQ(service.colorScheme(), c.scheme);
        EXPECT_EQ(service.portalScheme(), c.value == 1 || c.value == 2 ? c.scheme : Scheme::Unknown);
    }
    EXPECT_EQ(portal.reads, 4);
}

TEST_F(PrivateBus, PortalChangesAreFollowedUnlessASchemeIsRequested)
{
    startPortal(2);
    ColorSchemeService service;
    service.watchPortal(*client);
    Reports changed(service);

    changeSetting(QStringLiteral("color-scheme"), 1);
    ASSERT_TRUE(waitFor([&] { return !changed.seen.empty(); }));
    EXPECT_EQ(changed.seen, std::vector<Scheme>{Scheme::Dark});
    EXPECT_EQ(service.systemScheme(), Scheme::Dark);

    // Another key of the same group changes nothing; a requested scheme wins over the desktop.
    changeSetting(QStringLiteral("accent-color"), 2);
    waitFor([] { return false; }, 200);
    EXPECT_EQ(service.systemScheme(), Scheme::Dark);
    service.setRequested(Scheme::Light);
    EXPECT_EQ(changed.seen, (std::vector<Scheme>{Scheme::Dark, Scheme::Light}));
    // The desktop going light and dark again is then no change of the scheme in effect.
    changeSetting(QStringLiteral("color-scheme"), 2);
    ASSERT_TRUE(waitFor([&] { return service.systemScheme() == Scheme::Light; }));
    changeSetting(QStringLiteral("color-scheme"), 1);
    ASSERT_TRUE(waitFor([&] { return service.systemScheme() == Scheme::Dark; }));
    EXPECT_EQ(service.colorScheme(), Scheme::Light);
    EXPECT_EQ(changed.seen.size(), 2u);

    // Following the desktop again reports the desktop's scheme, which differs.
    service.setRequested(Scheme::Unknown);
    EXPECT_EQ(changed.seen, (std::vector<Scheme>{Scheme::Dark, Scheme::Light, Scheme::Dark}));
}

TEST_F(PrivateBus, WithoutAPortalThePaletteDecidesAndALaterPortalIsHeard)
{
    ColorSchemeService service;
    service.watchPortal(*client);
    EXPECT_EQ(service.portalScheme(), Scheme::Unknown);
    EXPECT_EQ(service.systemScheme(), Scheme::Light);

    Reports changed(service);
    startPortal(2);
    // The service learns the new owner of the portal's name from the bus first.
    waitFor([] { return false; }, 300);
    changeSetting(QStringLiteral("color-scheme"), 1);
    ASSERT_TRUE(waitFor([&] { return !changed.seen.empty(); }));
    EXPECT_EQ(service.colorScheme(), Scheme::Dark);
}

TEST(ColorSchemeService, DisconnectedBusLeavesThePaletteInCharge)
{
    ColorSchemeService service;
    service.watchPortal(QDBusConnection(QStringLiteral("never-connected")));
    EXPECT_EQ(service.portalScheme(), Scheme::Unknown);
    EXPECT_EQ(service.colorScheme(), Scheme::Light);
}

} // namespace ColorSchemeServiceTest_detail

#include "ColorSchemeServiceTest.moc"
