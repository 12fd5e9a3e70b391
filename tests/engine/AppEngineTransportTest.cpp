// Device changes, power events and sleep blocks reaching the engine: the debounce of device
// changes, their deferral during file operations, and the rescan's log.
#include "AppEngineTestSupport.h"
#include "common/LogCapture.h"

#include "Engine/audio/CoreAudioTapRecorder.h"
#include "Engine/audio/SystemEventHandler.h"
#include "platform/audio/PulseDeviceWatcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

using namespace AppEngineTestSupport;

namespace AppEngineTransportTestDetail {

class AppEngineTransport : public EngineFixture
{
};

} // namespace AppEngineTransportTestDetail

using namespace AppEngineTransportTestDetail;

TEST_F(AppEngineTransport, ADeviceChangeDuringFileOperationsRescansOnceWhenTheLastEnds)
{
    handle->beginFileOperation();
    handle->beginFileOperation();
    handle->onDeviceChange(false);
    handle->onDeviceChange(false);
    EXPECT_GE(countOf("onDeviceChange: deferred until the running file operation finishes"), 1);
    handle->endFileOperation();
    QCoreApplication::processEvents();
    EXPECT_EQ(countOf("rescannning devices"), 0) << "one operation still runs";
    handle->endFileOperation();
    EXPECT_EQ(countOf("rescannning devices"), 0) << "the rescan runs on the event loop, not inside endFileOperation";
    QCoreApplication::processEvents();
    EXPECT_EQ(countOf("rescannning devices"), 1);
    handle->endFileOperation(); // one too many: nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(countOf("rescannning devices"), 1);

    // The rescan logs each of its steps, in order.
    const QStringList expected{"Manually rescanning devices.", "rescannning devices", "stopped recording and playback",
                               "close midi", "closed mixer", "enumerate valid settings", "opening mixer",
                               "notify listeners", "finished rescanDevices"};
    QStringList steps;
    for (const QString& line : messages())
        if (expected.contains(line))
            steps << line;
    EXPECT_EQ(steps, expected);
}

TEST_F(AppEngineTransport, SleepBlocksAreCountedAndPowerEventsLogged)
{
    handle->endSleepBlock(); // without a begin: nothing
    EXPECT_FALSE(handle->isSleepBlocked());
    handle->beginSleepBlock();
    handle->beginSleepBlock();
    handle->endSleepBlock();
    EXPECT_TRUE(handle->isSleepBlocked());
    handle->endSleepBlock();
    EXPECT_FALSE(handle->isSleepBlocked());

    handle->onSuspend();
    handle->onResume();
    handle->onDisplayOn();
    EXPECT_EQ(countOf("Processed suspend event"), 1);
    EXPECT_EQ(countOf("Processed resume event"), 1);
    EXPECT_EQ(countOf("Processed display-on event"), 1);
}

TEST(SystemEventHandler, DebouncesDeviceChangesLongerWhileSettlingAfterAResume)
{
    LogCapture log;
    int changes = 0;
    std::vector<int> powerEvents;
    SystemEventHandler handler([&] { ++changes; }, [&](int event) { powerEvents.push_back(event); });

    // Two notifications of one plug-in: one timer, one change when it fires.
    handler.onAudioDevicesChanged();
    handler.onAudioDevicesChanged();
    EXPECT_TRUE(handler.isTimerActive());
    EXPECT_EQ(handler.timerInterval(), 1500);
    EXPECT_EQ(changes, 0);
    handler.fireTimer();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(handler.isTimerActive());

    // A resume without a suspend before it does not start the settling time.
    handler.onPowerEvent(SystemEventHandler::Resume);
    handler.onAudioDevicesChanged();
    EXPECT_EQ(handler.timerInterval(), 1500);
    handler.onPowerEvent(SystemEventHandler::Suspend);
    handler.onPowerEvent(SystemEventHandler::Resume);
    handler.onAudioDevicesChanged();
    EXPECT_EQ(handler.timerInterval(), 8000);
    EXPECT_EQ(powerEvents, (std::vector<int>{2, 1, 2}));
    const QStringList lines = log.lines(QStringLiteral("(Message)"));
    EXPECT_EQ(lines.count(QStringLiteral("starting device change timer")), 2);
    EXPECT_EQ(lines.count(QStringLiteral("processing device change")), 1);
    EXPECT_EQ(lines.count(QStringLiteral("starting device change timer (settling after resume, 8000 ms)")), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("Received power event 1:SUSPEND")));
}

TEST(SystemEventHandler, PowerEventNamesAndPulseEventLines)
{
    const std::pair<int, const char*> names[] = {{0, "POWER_STATE"}, {1, "SUSPEND"}, {2, "RESUME"},
                                                 {3, "DISPLAY_OFF"}, {4, "DISPLAY_ON"}, {5, "unknown"},
                                                 {-1, "unknown"}};
    for (const auto& [event, name] : names)
        EXPECT_STREQ(SystemEventHandler::powerEventName(event), name) << event;

    const std::pair<const char*, bool> lines[] = {
        {"Event 'new' on sink #3", true},
        {"Event 'remove' on source #12", true},
        {"Event 'new' on card #1", true},
        {"Event 'change' on server #-1", true},        // the default device changed
        {"Event 'change' on sink #3", false},          // a volume change
        {"Event 'new' on sink-input #40", false},      // a stream, not a device
        {"Event 'new' on source-output #9", false},
        {"Event 'remove' on client #5", false},
    };
    for (const auto& [line, device] : lines)
        EXPECT_EQ(PulseDeviceWatcher::isDeviceEvent(line), device) << line;
}

// A tap's own sinks come and go as device changes: within the activity window (or while a tap
// runs) the engine ignores them, unless the rescan was asked for by hand.
TEST_F(AppEngineTransport, DeviceChangesRightAfterATapActivityAreIgnoredUnlessManual)
{
    QElapsedTimer clock;
    clock.start();
    CoreAudioTapRecorder::stampTapActivity();
    ASSERT_TRUE(CoreAudioTapRecorder::isTapActivityRecent());
    handle->onDeviceChange(false);
    EXPECT_EQ(countOf("onDeviceChange: ignoring self-inflicted device change from a Core Audio tap"), 1);
    EXPECT_EQ(countOf("rescannning devices"), 0);
    handle->onDeviceChange(true);
    EXPECT_EQ(countOf("rescannning devices"), 1) << "a manual rescan is never ignored";

    // After the window a change is a real one again.
    while (CoreAudioTapRecorder::isTapActivityRecent() && clock.elapsed() < 10000)
        QThread::msleep(50);
    EXPECT_GE(clock.elapsed(), CoreAudioTapRecorder::activityWindowMs - 200) << "the window lasts its 3 s";
    handle->onDeviceChange(false);
    EXPECT_EQ(countOf("rescannning devices"), 2);
}
