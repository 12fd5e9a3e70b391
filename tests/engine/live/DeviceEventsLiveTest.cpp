// The sound server's device events through the program's watcher to the engine: a null sink
// loaded with pactl gives one rescan after the debounce, two loads in a row one rescan, a change
// shortly after a resume waits the settling time, and the sinks of a tap start or stop give none
// (the engine knows them for its own).
#include "Engine/audio/CoreAudioTapRecorder.h"
#include "Engine/audio/SystemEventHandler.h"
#include "engine/AppEngineTestSupport.h"
#include "platform/audio/PulseDeviceWatcher.h"
#include "platform/audio/PulseOutputTap.h"
#include "common/MissingService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <functional>

namespace SoundServerTest {
bool serverAnswers(); // SoundServerTest.cpp
}

namespace DeviceEventsLiveTest {

using namespace AppEngineTestSupport;

QString pactl(const QStringList& arguments)
{
    QProcess process;
    process.start("pactl", arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Runs the event loop until `done` or `ms` passed; whether `done` came true.
bool pumpUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return done();
}

void pumpFor(int ms)
{
    pumpUntil([] { return false; }, ms);
}

class DeviceEventsLive : public EngineFixture
{
protected:
    void SetUp() override
    {
        if (!SoundServerTest::serverAnswers())
            SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (PULSE_SERVER unset or pactl fails)";
        EngineFixture::SetUp();
    }
    int rescans() const { return countOf("rescannning devices"); }
};

TEST_F(DeviceEventsLive, ServerSinksGiveOneDebouncedRescanATapNone)
{
    SystemEventHandler handler([this] { handle->onDeviceChange(false); }, nullptr);
    PulseDeviceWatcher watcher;
    watcher.setHandler([&] { handler.onAudioDevicesChanged(); });
    pumpFor(1000); // pactl subscribe is listening

    const QString first = pactl({"load-module", "module-null-sink", "sink_name=lumarel_events_a"});
    ASSERT_TRUE(pumpUntil([&] { return handler.isTimerActive(); }, 5000)) << "the new sink was announced";
    EXPECT_EQ(handler.timerInterval(), SystemEventHandler::deviceChangeDelayMs);
    EXPECT_EQ(rescans(), 0) << "not before the debounce";
    ASSERT_TRUE(pumpUntil([&] { return rescans() == 1; }, 10000));

    // Two sinks in a row: one rescan.
    const QString second = pactl({"load-module", "module-null-sink", "sink_name=lumarel_events_b"});
    const QString third = pactl({"load-module", "module-null-sink", "sink_name=lumarel_events_c"});
    ASSERT_TRUE(pumpUntil([&] { return rescans() == 2; }, 10000));
    pumpFor(2500);
    EXPECT_EQ(rescans(), 2);
    for (const QString& module : {first, second, third})
        pactl({"unload-module", module});
    ASSERT_TRUE(pumpUntil([&] { return rescans() == 3; }, 10000));

    // A tap's sinks are announced too, but the engine takes them for its own.
    const int ignoredBefore = countOf("onDeviceChange: ignoring self-inflicted device change from a Core Audio tap");
    PulseOutputTap tap;
    int processes = 0;
    std::string status;
    ASSERT_EQ(tap.start("", 48000, nullptr, &CoreAudioTapRecorder::stampTapActivity, processes, status),
              PulseOutputTap::Result::Started)
        << status;
    ASSERT_TRUE(pumpUntil([&] { return handler.isTimerActive(); }, 5000));
    ASSERT_TRUE(pumpUntil([&] { return !handler.isTimerActive(); }, 10000));
    tap.stop();
    ASSERT_TRUE(pumpUntil([&] { return handler.isTimerActive(); }, 5000));
    ASSERT_TRUE(pumpUntil([&] { return !handler.isTimerActive(); }, 10000));
    EXPECT_EQ(rescans(), 3) << "no rescan for the tap's start or stop";
    EXPECT_GE(countOf("onDeviceChange: ignoring self-inflicted device change from a Core Audio tap"), ignoredBefore + 2);

    // Shortly after a resume the rescan waits for the devices to settle (8 s: longer than the
    // tap's activity window, so this comes last, once the window has passed).
    ASSERT_TRUE(pumpUntil([] { return !CoreAudioTapRecorder::isTapActivityRecent(); }, 5000));
    handler.onPowerEvent(SystemEventHandler::Suspend);
    handler.onPowerEvent(SystemEventHandler::Resume);
    const QString settling = pactl({"load-module", "module-null-sink", "sink_name=lumarel_events_d"});
    ASSERT_TRUE(pumpUntil([&] { return handler.isTimerActive(); }, 5000));
    EXPECT_EQ(handler.timerInterval(), SystemEventHandler::settlingDelayMs);
    pactl({"unload-module", settling});
    pumpFor(500);
    handler.fireTimer(); // not waiting the 8 s
    EXPECT_EQ(rescans(), 4);
}

TEST(PulseDeviceWatcherRecreated, LeavesOnePactlRunning)
{
    if (!SoundServerTest::serverAnswers())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (PULSE_SERVER unset or pactl fails)";
    auto watcher = std::make_unique<PulseDeviceWatcher>();
    pumpFor(500);
    watcher.reset();
    watcher = std::make_unique<PulseDeviceWatcher>();
    pumpFor(500);
    QProcess ps;
    ps.start("pgrep", {"-P", QString::number(QCoreApplication::applicationPid()), "-x", "pactl"});
    ps.waitForFinished(5000);
    const QList<QByteArray> pids = ps.readAllStandardOutput().trimmed().split('\n');
    EXPECT_EQ(pids.size(), 1) << "one subscription: the first watcher's pactl ended with it";
}

} // namespace DeviceEventsLiveTest
