#include "AppEngineStateTestSupport.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineListener.h"
#include "Engine/audio/DeviceChangeListener.h"
#include "Engine/audio/InputLevelListener.h"
#include "Engine/audio/RecordingStatusListener.h"
#include "Engine/session/FileMarker.h"
#include "Engine/session/FileMarkerListener.h"
#include "Engine/session/FileSession.h"

#include <gtest/gtest.h>

#include <optional>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace AppEngineListenersTestHelpers {

// An engine without initialisation (no devices, no MIDI), registered so that the listener
// interfaces register themselves with it.
class AppEngineListeners : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig.emplace();
        handle = rig->handle;
        engine = rig->engine;
        ASSERT_NE(engine, nullptr);
    }
    void TearDown() override
    {
        rig.reset();
    }

    // Makes a session current the way the session operations do (the engine owns it).
    FileSession* makeCurrentSession()
    {
        auto* session = new FileSession(handle, nullptr);
        engine->fileSessions.push_back(session);
        engine->currentSession = session;
        return session;
    }

    std::optional<AppEngineStateTestSupport::EngineUnderTest> rig;
    AppEngine* handle = nullptr;
    AppEngineImplementation* engine = nullptr;
};

// Writes what it is told into a shared log as "<name>:<event>".
class LoggingListener : public AppEngineListener
{
public:
    LoggingListener(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}

    void onSlidersChanged() override { add("sliders"); }
    void onToneGeneratorChanged(bool flag) override { add(flag ? "tone(true)" : "tone(false)"); }
    void onToneGeneratorEdited() override { add("edited"); }
    void onFileDataModified(FileSession* session) override { add("modified " + std::to_string(session->getSessionId())); }
    void onSelectionChanged(FileSession* session) override { add(session ? "selection" : "selection null"); }
    void onEngineEvent() override
    {
        add("event");
        if (onEvent)
            onEvent();
    }

    std::function<void()> onEvent; // runs inside onEngineEvent

private:
    void add(const std::string& event) { log.push_back(name + ":" + event); }
    std::string name;
    std::vector<std::string>& log;
};

class CountingMarkerListener : public FileMarkerListener
{
public:
    void onSingleMarkerChanged(FileMarker* marker) override
    {
        ++calls;
        last = marker;
        if (reenter)
            reenter(marker);
    }
    int calls = 0;
    FileMarker* last = nullptr;
    std::function<void(FileMarker*)> reenter;
};

class RecordingLevelListener : public InputLevelListener
{
public:
    void inputLevelChanged(int64_t timeStamp, float level, float peak) override
    {
        ++calls;
        lastTime = timeStamp;
        lastLevel = level;
        lastPeak = peak;
        if (removed.load())
            calledAfterRemoval = true;
    }
    std::atomic<int> calls{0};
    int64_t lastTime = 0;
    float lastLevel = 0.0f;
    float lastPeak = 0.0f;
    std::atomic<bool> removed{false};
    std::atomic<bool> calledAfterRemoval{false};
};

class StatusListener : public RecordingStatusListener
{
public:
    void onRecordingStatusChanged(bool recording) override { told.push_back(recording); }
    std::vector<bool> told;
};

class DeviceListener : public DeviceChangeListener
{
public:
    void onDeviceChange(int changed, int manual) override { told.push_back({changed, manual}); }
    std::vector<std::pair<int, int>> told;
};

} // namespace AppEngineListenersTestHelpers
using namespace AppEngineListenersTestHelpers;

TEST_F(AppEngineListeners, RegistriesHoldEachListenerOnceInOrder)
{
    std::vector<std::string> log;
    LoggingListener a("A", log), b("B", log), c("C", log); // register themselves
    handle->addAppEngineListener(&b);                      // already there: no second entry
    ASSERT_EQ(engine->appEngineListeners.size(), 3u);

    handle->removeAppEngineListener(&b);
    handle->removeAppEngineListener(&b); // not registered any more: nothing happens
    handle->notifySlidersChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"A:sliders", "C:sliders"}));
    handle->addAppEngineListener(&b); // comes back at the end
    log.clear();
    handle->notifySlidersChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"A:sliders", "C:sliders", "B:sliders"}));

    // The registries the caller fills by hand follow the same rules.
    CountingMarkerListener marker;
    RecordingLevelListener level;
    handle->addFileMarkerListener(&marker);
    handle->addFileMarkerListener(&marker);
    EXPECT_FALSE(handle->hasLevelMeterListeners());
    handle->addLevelMeterListener(&level);
    handle->addLevelMeterListener(&level);
    EXPECT_TRUE(handle->hasLevelMeterListeners());
    FileMarker m;
    handle->notifySingleMarkerChange(&m);
    engine->notifyLevelMeters(0, 0.25f, 0.5f);
    EXPECT_EQ(marker.calls, 1);
    EXPECT_EQ(marker.last, &m);
    EXPECT_EQ(level.calls, 1);
    handle->removeFileMarkerListener(&marker);
    handle->removeLevelMeterListener(&level);
    EXPECT_TRUE(engine->fileMarkerListeners.empty());
    EXPECT_FALSE(handle->hasLevelMeterListeners());

    StatusListener status;
    DeviceListener device;
    handle->addRecordingStatusListener(&status);
    handle->addDeviceChangeListener(&device);
    EXPECT_EQ(engine->recordingStatusListeners.size(), 1u);
    EXPECT_EQ(engine->deviceChangeListeners.size(), 1u);
}

TEST_F(AppEngineListeners, DestroyedListenerLeavesItsRegistry)
{
    std::vector<std::string> log;
    LoggingListener a("A", log);
    {
        LoggingListener gone("gone", log);
        StatusListener status;
        DeviceListener device;
        EXPECT_EQ(engine->appEngineListeners.size(), 2u);
    }
    EXPECT_EQ(engine->appEngineListeners.size(), 1u);
    EXPECT_TRUE(engine->recordingStatusListeners.empty());
    EXPECT_TRUE(engine->deviceChangeListeners.empty());
    handle->notifySlidersChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"A:sliders"}));
}

TEST_F(AppEngineListeners, ToneGeneratorChangesSkipTheirSender)
{
    std::vector<std::string> log;
    LoggingListener a("A", log), b("B", log), c("C", log);
    struct Case
    {
        std::function<void()> send;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {[&] { engine->notifyToneGeneratorChanged(&a, true); }, {"B:tone(true)", "C:tone(true)"}},
        {[&] { engine->notifyToneGeneratorChanged(&b, false); }, {"A:tone(false)", "C:tone(false)"}},
        {[&] { engine->notifyToneGeneratorChanged(nullptr, false); },
         {"A:tone(false)", "B:tone(false)", "C:tone(false)"}},
        {[&] { engine->notifyToneGeneratorEdited(&c); }, {"A:edited", "B:edited"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        log.clear();
        cases[i].send();
        EXPECT_EQ(log, cases[i].expected) << "case " << i;
    }
}

TEST_F(AppEngineListeners, SessionNotificationsNeedACurrentSession)
{
    std::vector<std::string> log;
    LoggingListener a("A", log);
    handle->notifyFileDataModified(); // no session open: nobody is told
    EXPECT_TRUE(log.empty());
    engine->notifySelectionChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"A:selection null"}));

    FileSession* session = makeCurrentSession();
    log.clear();
    handle->notifyFileDataModified();
    EXPECT_EQ(log, (std::vector<std::string>{"A:modified " + std::to_string(session->getSessionId())}));
}

TEST_F(AppEngineListeners, SingleMarkerChangeIsNotReentered)
{
    CountingMarkerListener first, second;
    first.reenter = [this](FileMarker* marker) { handle->notifySingleMarkerChange(marker); };
    handle->addFileMarkerListener(&first);
    handle->addFileMarkerListener(&second);
    FileMarker m;
    handle->notifySingleMarkerChange(&m);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    // The guard is lowered again afterwards.
    handle->notifySingleMarkerChange(&m);
    EXPECT_EQ(first.calls, 2);
    EXPECT_EQ(second.calls, 2);
    handle->removeFileMarkerListener(&first);
    handle->removeFileMarkerListener(&second);
}

TEST_F(AppEngineListeners, ListenersMayLeaveOrJoinWhileBeingNotified)
{
    std::vector<std::string> log;
    LoggingListener a("A", log), b("B", log), c("C", log), d("D", log);
    std::unique_ptr<LoggingListener> late;
    // B removes itself and C (not told yet): neither is told again, D still is.
    b.onEvent = [&] {
        handle->removeAppEngineListener(&b);
        handle->removeAppEngineListener(&c);
    };
    // A adds a new listener: it is told from the next notification on.
    a.onEvent = [&] {
        if (!late)
            late = std::make_unique<LoggingListener>("late", log);
    };
    handle->notifyEngineEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"A:event", "B:event", "D:event"}));
    ASSERT_TRUE(late);
    log.clear();
    handle->notifyEngineEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"A:event", "D:event", "late:event"}));
}

TEST_F(AppEngineListeners, RecordingStatusDeviceChangeAndLevelMetersCarryTheirValues)
{
    StatusListener status;
    DeviceListener device;
    RecordingLevelListener level;
    handle->addLevelMeterListener(&level);

    engine->options.disableSleepWhileRecording = true;
    engine->notifyRecordingStatus(true);
    EXPECT_TRUE(engine->sleepBlocker.isKeepAwakeRequested());
    engine->notifyRecordingStatus(false);
    EXPECT_FALSE(engine->sleepBlocker.isKeepAwakeRequested());
    engine->options.disableSleepWhileRecording = false;
    engine->notifyRecordingStatus(true);
    EXPECT_FALSE(engine->sleepBlocker.isKeepAwakeRequested());
    EXPECT_EQ(status.told, (std::vector<bool>{true, false, true}));

    engine->notifyDeviceChange();
    EXPECT_EQ(device.told, (std::vector<std::pair<int, int>>{{1, 0}}));

    // Code, the mean of the recent block peaks and the held peak from the running statistics.
    engine->notifyLevelMetersFromStatistics(-1);
    EXPECT_EQ(level.lastTime, -1);
    EXPECT_EQ(level.lastLevel, 0.0f);
    EXPECT_EQ(level.lastPeak, 0.0f);
    for (float peak : {0.1f, 0.2f, 0.6f})
        engine->levelStatistics.addBlock(-peak, peak / 2);
    engine->notifyLevelMetersFromStatistics(12345);
    EXPECT_EQ(level.lastTime, 12345);
    EXPECT_FLOAT_EQ(level.lastLevel, 0.3f);
    EXPECT_FLOAT_EQ(level.lastPeak, 0.6f);
    handle->removeLevelMeterListener(&level);
}

// The waiting state feeds the statistics and notifies the level meters on the recorder's audio
// thread while the GUI registers and unregisters meters: a meter that has been removed must never
// be called again, and (under ThreadSanitizer) nothing may race.
TEST_F(AppEngineListeners, LevelMetersFromTheAudioThreadWhileMetersComeAndGo)
{
    RecordingLevelListener steady;
    handle->addLevelMeterListener(&steady);
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        int i = 0;
        while (!stop.load()) {
            const float peak = static_cast<float>(i++ % 10) / 10.0f;
            engine->levelStatistics.addBlock(-peak, peak);
            engine->notifyLevelMetersFromStatistics(0);
        }
    });
    bool anyCalledAfterRemoval = false;
    for (int round = 0; round < 300; ++round) {
        auto meter = std::make_unique<RecordingLevelListener>();
        handle->addLevelMeterListener(meter.get());
        while (meter->calls.load() == 0)
            std::this_thread::yield();
        handle->removeLevelMeterListener(meter.get());
        meter->removed = true;
        std::this_thread::yield();
        anyCalledAfterRemoval = anyCalledAfterRemoval || meter->calledAfterRemoval.load();
        EXPECT_TRUE(handle->hasLevelMeterListeners());
    }
    stop = true;
    audio.join();
    handle->removeLevelMeterListener(&steady);
    EXPECT_FALSE(anyCalledAfterRemoval);
    EXPECT_GT(steady.calls.load(), 0);
}
