// logind's PrepareForSleep on a private bus given to the program as its system bus: a fake login1
// (this test process, owning the name on that bus) announces sleep and then wake; a program whose
// watcher was made, destroyed and made again hears each once, as a suspend and then a resume.
#include "Engine/audio/SystemEventHandler.h"
#include "common/ChildRun.h"
#include "common/TestMain.h"
#include "platform/power/LogindSleepWatcher.h"
#include "common/MissingService.h"
#include "common/ChildEntry.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <vector>

namespace LogindSleepWatcherBusTests {

// The program: a watcher made twice, its events through the handler, for up to 10 s.
CHILD_ENTRY(LogindSleepWatcherChild, HearsSleepAndWakeOnce)
{
    std::vector<int> events;
    SystemEventHandler handler(nullptr, [&](int event) { events.push_back(event); });
    auto watcher = std::make_unique<LogindSleepWatcher>();
    ASSERT_TRUE(watcher->isConnected());
    watcher.reset();
    watcher = std::make_unique<LogindSleepWatcher>();
    ASSERT_TRUE(watcher->isConnected());
    watcher->setHandler([&](bool sleeping) {
        handler.onPowerEvent(sleeping ? SystemEventHandler::Suspend : SystemEventHandler::Resume);
    });
    std::cout << "WATCHING" << std::endl;
    QElapsedTimer clock;
    clock.start();
    while (events.size() < 2 && clock.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    // Anything doubled by the first watcher's subscription would arrive with these.
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_EQ(events, (std::vector<int>{SystemEventHandler::Suspend, SystemEventHandler::Resume}));
}

TEST(LogindSleepWatcherBus, PrepareForSleepGivesASuspendThenAResumeOnce)
{
    const QString folder = TestEnv::makeTempDir("system-bus");
    const QString address = "unix:path=" + folder + "/bus";
    QProcess daemon;
    daemon.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--address=" + address});
    if (!daemon.waitForStarted(5000))
        SKIP_OR_FAIL_WITHOUT(MissingService::sessionBus) << "dbus-daemon is not available";
    for (int i = 0; i < 100 && !QFile::exists(folder + "/bus"); ++i)
        QThread::msleep(50);

    QDBusConnection login = QDBusConnection::connectToBus(address, "fake-login1");
    ASSERT_TRUE(login.isConnected());
    ASSERT_TRUE(login.interface()->registerService("org.freedesktop.login1").value() ==
                QDBusConnectionInterface::ServiceRegistered);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SYSTEM_BUS_ADDRESS", address);
    env.remove("GTEST_OUTPUT");
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                ChildEntry::arguments("LogindSleepWatcherChild", "HearsSleepAndWakeOnce"));
    QByteArray output;
    for (int i = 0; i < 200 && !output.contains("WATCHING"); ++i) {
        child.waitForReadyRead(100);
        output += child.readAll();
    }
    ASSERT_TRUE(output.contains("WATCHING")) << output.toStdString();
    for (const bool sleeping : {true, false}) {
        QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                                         "PrepareForSleep");
        signal << sleeping;
        ASSERT_TRUE(login.send(signal));
    }
    const ChildRun run = ChildRun::waitFor(child, 30000);
    EXPECT_TRUE(run.passed()) << output.toStdString() << run.output;
    QDBusConnection::disconnectFromBus("fake-login1");
    daemon.terminate();
    daemon.waitForFinished(3000);
}

} // namespace LogindSleepWatcherBusTests
