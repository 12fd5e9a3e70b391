// The display-sleep blocker against a fake org.freedesktop.ScreenSaver service. Each test process
// starts a session bus of its own, because the service name can have one owner per bus and test
// processes run side by side (skipped when no bus can be started).

#include "core/SleepBlocker.h"
#include "core/Tickable.h"
#include "core/Timer.h"
#include "platform/power/DisplaySleepInhibitor.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QMutex>
#include <QObject>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

// The fake service lives on a thread of its own, so that the test's main thread may block in
// DisplaySleepInhibitor::waitForIdle while the service answers.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    std::vector<std::string> calls() const
    {
        QMutexLocker lock(&mutex);
        return journal;
    }

public slots:
    uint Inhibit(const QString& application, const QString& reason)
    {
        QMutexLocker lock(&mutex);
        ++lastCookie;
        journal.push_back("Inhibit " + application.toStdString() + " / " + reason.toStdString() + " -> " +
                          std::to_string(lastCookie));
        return lastCookie;
    }
    void UnInhibit(uint cookie)
    {
        QMutexLocker lock(&mutex);
        journal.push_back("UnInhibit " + std::to_string(cookie));
    }

private:
    mutable QMutex mutex;
    std::vector<std::string> journal;
    uint lastCookie = 40;
};

namespace {

const char* const serviceName = "org.freedesktop.ScreenSaver";
const char* const connectionName = "fake-screensaver";

// A private session bus for this process; set up before anything in the process talks to D-Bus.
class PrivateSessionBus
{
public:
    PrivateSessionBus()
    {
        const QString socket = TestEnv::makeTempDir(QStringLiteral("bus")) + QStringLiteral("/bus");
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                      QStringLiteral("--address=unix:path=") + socket});
        if (!daemon.waitForStarted(10000))
            return;
        for (int i = 0; i < 200 && !QFileInfo::exists(socket); ++i)
            QThread::msleep(25);
        if (QFileInfo::exists(socket))
            qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).toUtf8());
    }
    ~PrivateSessionBus()
    {
        daemon.kill();
        daemon.waitForFinished(5000);
    }

private:
    QProcess daemon;
};

class SleepBlockerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!privateBus)
            privateBus = new PrivateSessionBus;
    }
    static void TearDownTestSuite()
    {
        delete privateBus; // no daemon outlives the test process
        privateBus = nullptr;
    }
    static inline PrivateSessionBus* privateBus = nullptr;

    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected())
            SKIP_OR_FAIL_WITHOUT(MissingService::sessionBus) << "no session bus (run under scripts/test-services.sh)";
        serviceThread.start();
        service = new FakeScreenSaver;
        service->moveToThread(&serviceThread);
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QString::fromLatin1(connectionName));
        ASSERT_TRUE(bus.isConnected());
        ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), service,
            QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(QString::fromLatin1(serviceName)))
            << "another ScreenSaver service owns the name on this bus";
    }

    void TearDown() override
    {
        if (!service)
            return;
        DisplaySleepInhibitor::requestHeld(false);
        DisplaySleepInhibitor::waitForIdle();
        QDBusConnection bus(QString::fromLatin1(connectionName));
        bus.unregisterService(QString::fromLatin1(serviceName));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
        QDBusConnection::disconnectFromBus(QString::fromLatin1(connectionName));
        serviceThread.quit();
        serviceThread.wait();
        delete service;
    }

    std::vector<std::string> settledCalls()
    {
        EXPECT_TRUE(DisplaySleepInhibitor::waitForIdle());
        return service->calls();
    }

    QThread serviceThread;
    FakeScreenSaver* service = nullptr;
};

TEST_F(SleepBlockerTest, CountedRequestsTakeEffectAtOnce)
{
    SleepBlocker blocker;
    blocker.beginBlock();
    blocker.beginBlock();
    EXPECT_EQ(settledCalls(), (std::vector<std::string>{"Inhibit Lumarel / keep awake -> 41"}));
    EXPECT_EQ(DisplaySleepInhibitor::currentMechanism(), DisplaySleepInhibitor::Mechanism::ScreenSaver);

    blocker.endBlock();
    EXPECT_EQ(settledCalls().size(), 1u) << "one request still holds";
    EXPECT_TRUE(DisplaySleepInhibitor::isHeld());

    blocker.endBlock();
    EXPECT_EQ(settledCalls(), (std::vector<std::string>{"Inhibit Lumarel / keep awake -> 41", "UnInhibit 41"}));
    EXPECT_FALSE(DisplaySleepInhibitor::isHeld());

    blocker.endBlock(); // without a matching begin
    EXPECT_EQ(blocker.getRequestCount(), 0);
    EXPECT_EQ(settledCalls().size(), 2u);
}

TEST_F(SleepBlockerTest, KeepAwakeWaitsForTheTimer)
{
    SleepBlocker blocker;
    // A short take: requested and released before the countdown ends; the timer then finds
    // nothing to change.
    blocker.requestKeepAwake();
    EXPECT_TRUE(blocker.isTimerActive());
    blocker.releaseKeepAwake();
    EXPECT_TRUE(blocker.isTimerActive()) << "the release restarts the countdown";
    EXPECT_FALSE(blocker.tick());
    EXPECT_FALSE(blocker.isTimerActive());
    EXPECT_TRUE(settledCalls().empty());

    // A long take: the hold starts when the timer fires and ends when it fires after the release.
    blocker.requestKeepAwake();
    EXPECT_TRUE(settledCalls().empty());
    blocker.tick();
    EXPECT_EQ(settledCalls().size(), 1u);
    blocker.releaseKeepAwake();
    EXPECT_TRUE(DisplaySleepInhibitor::isHeld()) << "still held until the countdown ends";
    blocker.tick();
    EXPECT_EQ(settledCalls().size(), 2u);
    EXPECT_FALSE(DisplaySleepInhibitor::isHeld());

    blocker.releaseKeepAwake(); // not requested: nothing, not even the timer
    EXPECT_FALSE(blocker.isTimerActive());
}

TEST_F(SleepBlockerTest, RequestsApplyOneAtATimeInOrder)
{
    // Many requests in quick succession: each is carried out after the one before, so the calls
    // alternate and the last request is the state that holds.
    constexpr int requests = 41;
    for (int i = 0; i < requests; ++i)
        DisplaySleepInhibitor::requestHeld(i % 2 == 0);
    const std::vector<std::string> calls = settledCalls();
    ASSERT_EQ(calls.size(), static_cast<size_t>(requests));
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].rfind(i % 2 == 0 ? "Inhibit" : "UnInhibit", 0), 0u) << i << ": " << calls[i];
    EXPECT_TRUE(DisplaySleepInhibitor::isHeld());
}

class StopAfter : public Tickable
{
public:
    explicit StopAfter(int n) : remaining(n) {}
    bool tick() override { return --remaining > 0; }
    int remaining;
};

bool runUntilInactive(Timer& timer)
{
    QElapsedTimer guard;
    guard.start();
    while (timer.isActive() && guard.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return !timer.isActive();
}

TEST(SleepBlockerTimer, StopsWhenTheOwnerSaysSoOrWithoutOwner)
{
    Timer orphan(nullptr, 0);
    orphan.setInterval(1);
    orphan.start();
    EXPECT_TRUE(runUntilInactive(orphan));

    StopAfter owner(3);
    Timer timer(&owner, 1);
    timer.setInterval(1);
    timer.start();
    EXPECT_TRUE(runUntilInactive(timer));
    EXPECT_EQ(owner.remaining, 0);
}

TEST(SleepBlockerTimer, SignalStartFromAnotherThreadStartsOnTheTimersThread)
{
    StopAfter owner(2);
    Timer timer(&owner, 0);
    timer.setInterval(1);
    std::unique_ptr<QThread> other(QThread::create([&] { emit timer.signalStart(); }));
    other->start();
    other->wait();
    EXPECT_FALSE(timer.isActive()) << "queued until the timer's thread runs its events";
    QElapsedTimer guard;
    guard.start();
    while (owner.remaining > 0 && guard.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(owner.remaining, 0);
}

} // namespace

#include "SleepBlockerTest.moc"
#include "common/MissingService.h"
