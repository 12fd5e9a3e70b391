// The input level meter's restarts through the main window: a burst of requests restarts the
// engine's monitoring once, 100 ms after the last; a cancelled request restarts nothing; and after
// the engine stopped its transport (a take, playback or an edit ends, a document opens) the
// recorder listens again without anyone asking.
#include "engine/AppEngineStateTestSupport.h"
#include "mainwindow/MainWindow.h"

#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/DeviceInfoSoundGenerator.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/InputLevelListener.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace MainWindowMonitoringTest_detail {

using AppEngineStateTestSupport::EngineUnderTest;

long countOf(const std::vector<std::string>& journal, const char* entry)
{
    return std::count(journal.begin(), journal.end(), std::string(entry));
}

/// Runs the event loop until `done` holds or `ms` passed; whether it held.
template <typename Done>
bool runEventsUntil(Done done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

/// Keeps the event loop running for `ms`.
void runEvents(int ms)
{
    runEventsUntil([] { return false; }, ms);
}

TEST(MainWindowMonitoring, ABurstOfRequestsRestartsTheMonitoringOnceAfterTheLast)
{
    EngineUnderTest engine;
    engine.useFakeStates();
    engine.engine->switchToState(0);
    MainWindow window;
    window.initialize();
    engine.journal.clear();

    QElapsedTimer clock;
    clock.start();
    window.scheduleMonitoringRestart();
    // 60 ms later, before the first request is due (the event loop does not run meanwhile, so the
    // timer cannot fire), a second one.
    while (clock.elapsed() < 60)
        QThread::msleep(5);
    window.scheduleMonitoringRestart();
    const qint64 last = clock.elapsed();

    qint64 restartedAt = -1;
    ASSERT_TRUE(runEventsUntil([&] {
        if (countOf(engine.journal, "waiting.startMonitoring") > 0 && restartedAt < 0)
            restartedAt = clock.elapsed();
        return restartedAt >= 0;
    }, 5000));
    // A coarse timer may come up to 5 % early; a timer left from the first request would come
    // 40 ms after the second.
    EXPECT_GE(restartedAt - last, 90) << "counted from the last request";
    runEvents(300);
    EXPECT_EQ(countOf(engine.journal, "waiting.startMonitoring"), 1) << "once for the whole burst";

    engine.journal.clear();
    window.scheduleMonitoringRestart();
    window.cancelMonitoringRestart();
    runEvents(300);
    EXPECT_EQ(countOf(engine.journal, "waiting.startMonitoring"), 0) << "a cancelled request restarts nothing";
}

class SilentMeter : public InputLevelListener
{
public:
    void inputLevelChanged(int64_t, float, float) override {}
};

TEST(MainWindowMonitoring, TheRecorderListensAgainAfterTheTransportStopped)
{
    SilentMeter meter; // outlives the engine it is registered with
    EngineUnderTest engine;
    engine.makeTransportReady();
    engine.engine->switchToState(0);
    DeviceOptionsManager& devices = *engine.engine->deviceOptions;
    devices.inputDevices.push_back(new DeviceInfoSoundGenerator(&devices));
    devices.selectedInput = static_cast<int>(devices.inputDevices.size()) - 1;
    engine.handle->addLevelMeterListener(&meter);
    MainWindow window;
    window.initialize();
    engine.journal.clear();

    engine.handle->stopAll(0, false);
    ASSERT_EQ(countOf(engine.journal, "recorder.stop"), 1) << "stopping everything stops the recorder";
    EXPECT_TRUE(runEventsUntil([&] { return countOf(engine.journal, "recorder.start") == 1; }, 5000))
        << "the level meter listens again by itself";

    engine.handle->removeLevelMeterListener(&meter);
}

} // namespace MainWindowMonitoringTest_detail
