// The program's device source reaches the engine through the watcher: a device change has every GPU
// viewport probe for a display transition at once, and the engine's rescan waits for the burst to
// settle.
#include "app/SystemEventWatcher.h"

#include "common/TestMain.h"
#include "engine/AppEngineStateTestSupport.h"

#include "platform/audio/AudioDeviceWatcher.h"
#include "platform/power/SleepWatcher.h"
#include "rhi/RhiViewport.h"

#include <gtest/gtest.h>

#include <memory>

namespace SystemEventWatcherTests {

class FakeDevices final : public AudioDeviceWatcher
{
public:
    void change() { notify(); }
};

class FakeSleep final : public SleepWatcher
{
};

TEST(SystemEventWatcher, ADeviceChangeProbesEveryViewportAtOnceAndDebouncesTheRescan)
{
    AppEngineStateTestSupport::EngineUnderTest engine;
    auto devices = std::make_unique<FakeDevices>();
    FakeDevices* source = devices.get();
    SystemEventWatcher watcher(*engine.handle, nullptr, std::move(devices), std::make_unique<FakeSleep>());
    RhiViewport first;
    RhiViewport second;
    ASSERT_FALSE(first.isRecoveryTimerRunning());

    source->change();
    for (const RhiViewport* viewport : {&first, &second}) {
        EXPECT_TRUE(viewport->isRecoveryTimerRunning()) << "the display probe runs";
        EXPECT_TRUE(viewport->enableContinuousUpdates());
    }
    EXPECT_TRUE(watcher.eventHandler().isTimerActive()) << "the rescan waits for the burst to end";
    EXPECT_EQ(watcher.eventHandler().timerInterval(), SystemEventHandler::deviceChangeDelayMs);
}

} // namespace SystemEventWatcherTests
