// The three engine states as the factory makes them: their answers and the small commands that
// they turn into engine operations.

#include "AppEngineStateTestSupport.h"

#include "Engine/audio/AppEngineStatesPlaybackFile.h"
#include "Engine/audio/AppEngineStatesRecording.h"
#include "Engine/audio/AppEngineStatesWaiting.h"
#include "Engine/session/FileSession.h"
#include "core/MainApp.h"

#include <gtest/gtest.h>

#include <memory>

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
