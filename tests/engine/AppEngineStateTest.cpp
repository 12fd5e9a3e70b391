// The three engine states as the factory makes them: their answers and the small commands that
// they turn into engine operations.

#include "AppEngineStateTestSupport.h"

#include "Engine/audio/AppEngineStatesPlaybackFile.h"
#include "Engine/audio/AppEngineStatesRecording.h"
#include "Engine/audio/AppEngineStatesWaiting.h"
#include "Engine/session/FileSession.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/RecordingFormat.h"
#include "core/MainApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using AppEngineStateTestSupport::EngineUnderTest;

TEST(AppEngineState, FactoryMakesOneStateOfEachKindAndNothingElse)
{
    EngineUnderTest t;
    for (int kind : {-1, 3, 100})
        EXPECT_EQ(AppEngineState::create(kind, t.engine), nullptr) << kind;

    std::unique_ptr<AppEngineState> waiting(AppEngineState::create(0, t.engine));
    std::unique_ptr<AppEngineState> recording(AppEngineState::create(1, t.engine));
    std::unique_ptr<AppEngineState> playback(AppEngineState::create(2, t.engine));
    EXPECT_NE(dynamic_cast<AppEngineStates::Waiting*>(waiting.get()), nullptr);
    EXPECT_NE(dynamic_cast<AppEngineStates::Recording*>(recording.get()), nullptr);
    EXPECT_NE(dynamic_cast<AppEngineStates::PlaybackFile*>(playback.get()), nullptr);

    // The engine keeps the typed pointers it calls directly.
    EXPECT_EQ(t.engine->recordingState, dynamic_cast<AppEngineStates::Recording*>(t.engine->states[1]));
    EXPECT_EQ(t.engine->playbackState, dynamic_cast<AppEngineStates::PlaybackFile*>(t.engine->states[2]));
    EXPECT_NE(t.engine->recordingState, nullptr);
}

// isWaiting only in the waiting state; followsCursor false only while recording; the selection may
// be edited in every state.
TEST(AppEngineState, AnswersOfTheThreeStates)
{
    struct Row {
        int kind;
        bool waiting;
        bool followsCursor;
    };
    EngineUnderTest t;
    t.makeTransportReady(); // the recording state starts a take only with a recorder
    for (const Row r : {Row{0, true, true}, Row{1, false, false}, Row{2, false, true}}) {
        SCOPED_TRACE(r.kind);
        t.engine->switchToState(r.kind);
        ASSERT_EQ(t.engine->currentState, t.engine->states[r.kind]);
        EXPECT_EQ(t.handle->isWaiting(), r.waiting);
        EXPECT_EQ(t.handle->followsCursor(), r.followsCursor);
        EXPECT_TRUE(t.handle->canEditSelection());
    }
}

TEST(AppEngineState, UpdateSkipsItsWorkWhileTheEngineIsBusy)
{
    EngineUnderTest t;
    AppEngineState* waiting = t.engine->states[0];
    t.handle->beginBusy();
    EXPECT_TRUE(waiting->updateSessions()) << "no sessions: nothing left to do, busy or not";

    t.engine->fileSessions.push_back(new FileSession(t.handle, nullptr)); // the engine deletes it
    EXPECT_FALSE(waiting->updateSessions()) << "busy: the pass gives up";
    t.handle->endBusy();
    EXPECT_TRUE(waiting->updateSessions());

    // Recording and playback drive the views themselves: their pass always reports false.
    EXPECT_FALSE(t.engine->states[1]->updateSessions());
    EXPECT_FALSE(t.engine->states[2]->updateSessions());
}

TEST(AppEngineState, DeviceRescanRequestIsPutOffUntilStopAll)
{
    EngineUnderTest t;
    EXPECT_FALSE(t.engine->rescanPendingAfterStop);
    t.engine->states[1]->requestDeviceRescan();
    EXPECT_TRUE(t.engine->rescanPendingAfterStop);
}

// Stop-type commands of the recording and playback states end in the waiting state through
// stopAll with fade; a play command while recording without stop argument does not stop.
TEST(AppEngineState, StopCommandsOfRecordingAndPlaybackReturnToWaiting)
{
    struct Row {
        const char* what;
        int kind;
        void (*command)(AppEngineState*);
        bool stops;
    };
    const Row rows[] = {
        {"record command while recording", 1, [](AppEngineState* s) { s->onRecordCommand(); }, true},
        {"stop request while recording", 1, [](AppEngineState* s) { s->onStopRequest(); }, true},
        {"play command with stop while recording", 1, [](AppEngineState* s) { s->onPlayCommand(1); }, true},
        {"play command while playing", 2, [](AppEngineState* s) { s->onPlayCommand(0); }, true},
        {"stop request while playing", 2, [](AppEngineState* s) { s->onStopRequest(); }, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EngineUnderTest t;
        t.makeTransportReady();
        t.engine->switchToState(r.kind);
        r.command(t.engine->currentState);
        EXPECT_EQ(t.engine->currentState, t.engine->states[r.stops ? 0 : r.kind]);
        EXPECT_FALSE(t.engine->isBusy());
    }
}

TEST(AppEngineState, RecordingConsumesTheRecordCommandOnlyForTheSoundGeneratorInput)
{
    EngineUnderTest t;
    // No input is selected in a fresh engine, so the sound-generator input is not the selected one.
    EXPECT_FALSE(t.engine->states[1]->handleRecordCommand(true));
    EXPECT_FALSE(t.engine->states[0]->handleRecordCommand(true));
    EXPECT_FALSE(t.engine->states[2]->handleRecordCommand(true));

    auto* recording = t.engine->recordingState;
    EXPECT_EQ(recording->getInputDeviceToRestore(), -1);
    recording->setInputDeviceToRestore(3);
    EXPECT_EQ(recording->getInputDeviceToRestore(), 3);
}

namespace AppEngineStateTestMainApp {

class RenderingMainApp : public MainApp
{
public:
    std::vector<bool> continuousRendering;
    void onFileNew() override {}
    void emitPlayerThreadEnded(int) override {}
    void setContinuousRendering(bool on) override { continuousRendering.push_back(on); }
    void trace(const char*, const char*, int) override {}
    void onEngineShutdown(bool) override {}
};

} // namespace AppEngineStateTestMainApp

TEST(AppEngineState, WaitingAsksForFramesWhenTheVisibleRangeMoves)
{
    EngineUnderTest t;
    t.engine->states[0]->onVisibleRangeChanged(); // no application object: nothing happens

    AppEngineStateTestMainApp::RenderingMainApp app;
    t.handle->setMainApp(&app);
    t.engine->states[0]->onVisibleRangeChanged();
    t.engine->states[1]->onVisibleRangeChanged();
    t.engine->states[2]->onVisibleRangeChanged();
    EXPECT_EQ(app.continuousRendering, (std::vector<bool>{true}));
    t.handle->setMainApp(nullptr);
}

// While the input is monitored, the audio thread converts each block under the scratch store's
// lock, which the main thread takes to choose the conversion for new settings. A callback that
// finds the lock taken returns at once without that block's level; with the lock free the same
// block reaches the level statistics.
TEST(AppEngineState, MonitoringCallbackSkipsTheLevelInsteadOfWaitingForTheScratchStore)
{
    struct Row {
        const char* what;
        bool lockHeld;
        bool levelShown;
    };
    for (const Row r : {Row{"lock held by the main thread", true, false}, Row{"lock free", false, true}}) {
        SCOPED_TRACE(r.what);
        EngineUnderTest t;
        t.engine->options.enableLevelMeter = true;
        auto* waiting = dynamic_cast<AppEngineStates::Waiting*>(t.engine->states[0]);
        ASSERT_NE(waiting, nullptr);
        // 16-bit mono input, as a microphone delivers it; a block at half of full scale.
        t.engine->deviceOptions->inputSamplingRate2 = 48000;
        t.engine->deviceOptions->inputChannelFormat3 = 0;
        t.engine->deviceOptions->inputBitDepthType = RecordingFormat::BitDepth16;
        FileManager& store = waiting->getScratchStore();
        store.selectRecordingPolicy();
        ASSERT_EQ(store.framesForBytes(960), 480);
        const std::vector<short> block(480, 16384);

        std::unique_lock<StoreMutex> mainThreadLock(*store.getMutex(), std::defer_lock);
        if (r.lockHeld)
            mainThreadLock.lock();
        std::promise<void> returned;
        std::future<void> done = returned.get_future();
        std::thread audio([&] {
            waiting->onRecordedData(reinterpret_cast<const char*>(block.data()),
                                    static_cast<unsigned>(block.size() * sizeof(short)), 0.0);
            returned.set_value();
        });
        // A watchdog, not a measurement: a callback that waits for the lock is still waiting when
        // it runs out, and the lock is then let go so that the test ends.
        const bool returnedWhileHeld = done.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        if (mainThreadLock.owns_lock())
            mainThreadLock.unlock();
        audio.join();
        EXPECT_TRUE(returnedWhileHeld) << "the audio callback waited for the main thread's lock";
        EXPECT_EQ(t.engine->levelStatistics.heldPeak() > 0.25f, r.levelShown);
    }
}
