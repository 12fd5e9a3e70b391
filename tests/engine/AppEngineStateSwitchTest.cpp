// The engine's switching protocol between its states, and the forwarding of commands and ticks.

#include "common/LogCapture.h"
#include "AppEngineStateTestSupport.h"

#include "core/Logger.h"
#include "Engine/audio/DeviceInfoSoundGenerator.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/generator/SoundGeneratorPlayer2.h"
#include "Engine/generator/ToneGeneratorRecorder.h"
#include "fakes/PullingPlayer.h"
#include "common/TestMain.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

using AppEngineStateTestSupport::EngineUnderTest;
using AppEngineStateSwitchJournal = std::vector<std::string>;

TEST(AppEngineStateSwitch, ExitRunsBeforeEnterAndTheFirstSwitchHasNothingToExit)
{
    EngineUnderTest t;
    auto fakes = t.useFakeStates();

    t.engine->switchToState(0);
    t.engine->switchToState(1);
    t.engine->switchToState(2);
    t.engine->switchToState(0);

    EXPECT_EQ(t.journal, (AppEngineStateSwitchJournal{"waiting.enter", "waiting.exit", "recording.enter", "recording.exit",
                                  "playback.enter", "playback.exit", "waiting.enter"}));
    EXPECT_EQ(t.engine->currentState, fakes[0]);
    EXPECT_FALSE(t.engine->switchingState);
}

TEST(AppEngineStateSwitch, SwitchingToTheCurrentStateCallsNeitherExitNorEnter)
{
    EngineUnderTest t;
    auto fakes = t.useFakeStates();
    t.engine->switchToState(1);
    t.journal.clear();

    t.engine->switchToState(1);

    EXPECT_TRUE(t.journal.empty());
    EXPECT_EQ(t.engine->currentState, fakes[1]);
    EXPECT_FALSE(t.engine->switchingState) << "the flag is lowered on this path too";
}


// A state that cannot start makes the state the engine came from current again, entered a second
// time; the answer of that second enter is not examined.
TEST(AppEngineStateSwitch, FailedEnterFallsBackToThePreviousState)
{
    struct Case {
        const char* what;
        bool previousEntersAgain;
    };
    for (const Case c : {Case{"previous state starts again", true}, Case{"previous state fails too", false}}) {
        SCOPED_TRACE(c.what);
        EngineUnderTest t;
        auto fakes = t.useFakeStates();
        t.engine->switchToState(0);
        t.journal.clear();
        fakes[1]->enterResult = false;
        fakes[0]->enterResult = c.previousEntersAgain;
        // A state that cannot start says why itself; the switch adds no line of its own.
        fakes[1]->onEnter = [] { logError("Cannot create temp file for recording."); };
        LogCapture log;

        t.engine->switchToState(1);

        EXPECT_EQ(log.lines(), QStringList{"Cannot create temp file for recording."});
        EXPECT_EQ(t.journal, (AppEngineStateSwitchJournal{"waiting.exit", "recording.enter", "waiting.enter"}));
        EXPECT_EQ(t.engine->currentState, fakes[0]);
        EXPECT_FALSE(t.engine->switchingState);
        EXPECT_TRUE(t.handle->isWaiting() == t.engine->currentState->isWaiting());
    }
}

TEST(AppEngineStateSwitch, FailedFirstEnterLeavesTheEngineWithoutState)
{
    EngineUnderTest t;
    auto fakes = t.useFakeStates();
    fakes[0]->enterResult = false;

    t.engine->switchToState(0);

    EXPECT_EQ(t.journal, (AppEngineStateSwitchJournal{"waiting.enter"}));
    EXPECT_EQ(t.engine->currentState, nullptr);
    EXPECT_FALSE(t.engine->switchingState);
}

// A switch asked for from inside enter or exit is dropped; the outer switch completes and later
// switches work again.
TEST(AppEngineStateSwitch, SwitchesAskedForInsideEnterOrExitAreDropped)
{
    EngineUnderTest t;
    auto fakes = t.useFakeStates();
    t.engine->switchToState(0);
    t.journal.clear();
    AppEngineImplementation* engine = t.engine;
    fakes[0]->onExit = [engine] { engine->switchToState(2); };
    fakes[1]->onEnter = [engine] { engine->switchToState(0); };
    fakes[1]->onExit = [engine] { engine->switchToState(1); };

    t.engine->switchToState(1);
    EXPECT_EQ(t.journal, (AppEngineStateSwitchJournal{"waiting.exit", "recording.enter"}));
    EXPECT_EQ(t.engine->currentState, fakes[1]);

    // Also on the failure path: the re-entered previous state cannot redirect the switch.
    t.journal.clear();
    fakes[2]->enterResult = false;
    fakes[1]->onEnter = [engine] { engine->switchToState(0); };
    t.engine->switchToState(2);
    EXPECT_EQ(t.journal, (AppEngineStateSwitchJournal{"recording.exit", "playback.enter", "recording.enter"}));
    EXPECT_EQ(t.engine->currentState, fakes[1]);

    fakes[1]->onExit = nullptr;
    t.journal.clear();
    t.engine->switchToState(0);
    EXPECT_EQ(t.journal, (AppEngineStateSwitchJournal{"recording.exit", "waiting.enter"}));
}

TEST(AppEngineStateSwitch, CommandsAndTicksReachTheCurrentState)
{
    EngineUnderTest t;
    auto fakes = t.useFakeStates();
    t.engine->switchToState(2);
    t.journal.clear();
    fakes[2]->tickResult = true;
    fakes[2]->recordCommandResult = true;
    AppEngine& h = *t.handle;

    h.togglePlayback(1);
    h.onRecordCommand();
    h.onStopCommand();
    EXPECT_TRUE(h.handleRecordCommand(true));
    h.applyRecordingSettings();
    h.startMonitoring();
    h.refreshState(3);
    h.onPlaybackSettingsChanged();
    h.onPlayerStatusChanged(1);
    h.onStopRequest();
    h.moveCursorTo(480, 1, 0, 1);
    EXPECT_TRUE(h.tick(16666667));
    fakes[2]->tickResult = false;
    EXPECT_FALSE(h.tick(33333334)) << "the state's answer decides continuous rendering";

    EXPECT_EQ(t.journal, (AppEngineStateSwitchJournal{"playback.onPlayCommand 1", "playback.onRecordCommand", "playback.onStopCommand",
                                  "playback.handleRecordCommand 1", "playback.applyRecordingSettings",
                                  "playback.startMonitoring", "playback.update 3",
                                  "playback.onPlaybackSettingsChanged", "playback.onPlayerStatusChanged 1",
                                  "playback.onStopRequest", "playback.moveCursorTo 480 1 0 1",
                                  "playback.tick 16666667", "playback.tick 33333334"}));

    // The selection-finished default forwards update to the engine's current state, whichever
    // state object it is called on.
    t.journal.clear();
    fakes[0]->onSelectionFinished();
    EXPECT_EQ(t.journal, (AppEngineStateSwitchJournal{"playback.update 0"}));

    t.journal.clear();
    t.engine->tickSuspended = true;
    EXPECT_FALSE(h.tick(50000000));
    EXPECT_TRUE(t.journal.empty()) << "suspended ticks do not reach the state";
}

TEST(AppEngineStateSwitch, StopAllFadesThroughTheStateAndReturnsToWaitingWhileBusy)
{
    EngineUnderTest t;
    auto fakes = t.useFakeStates();
    t.makeTransportReady();
    t.engine->switchToState(2);
    AppEngineImplementation* engine = t.engine;
    bool busyWhileSwitching = false;
    fakes[0]->onEnter = [engine, &busyWhileSwitching] { busyWhileSwitching = engine->isBusy(); };
    t.journal.clear();

    t.handle->stopAll(7, true);

    EXPECT_EQ(t.journal, (AppEngineStateSwitchJournal{"playback.stopWithFade 7 1", "recorder.stop", "playback.exit", "waiting.enter"}));
    EXPECT_TRUE(busyWhileSwitching);
    EXPECT_FALSE(t.engine->isBusy());
    EXPECT_EQ(static_cast<FakePlayer*>(t.engine->filePlayer.get())->finishStatus(), 2);
    EXPECT_EQ(t.engine->currentState, fakes[0]);

    t.engine->switchToState(1);
    t.journal.clear();
    t.handle->stopAll(0, false);
    EXPECT_EQ(t.journal, (AppEngineStateSwitchJournal{"player.stop abort", "recorder.stop", "recording.exit", "waiting.enter"}))
        << "without fade the file player stops at once";
}

TEST(AppEngineStateSwitch, StopAllStopsAPlayingSoundGeneratorAtOnce)
{
    EngineUnderTest t;
    t.useFakeStates();
    t.makeTransportReady();
    Options::ToneGeneratorOptions profile;
    profile.fundamentalFrom = 440.0;
    profile.numHarmonics = 1;
    profile.sampleRate = 48000;
    PullingPlayer* output = nullptr;
    auto* generator = new SoundGeneratorPlayer2(nullptr, &profile, [&output](QBasicMutex* lock) {
        output = new PullingPlayer(lock, 512, std::chrono::microseconds(200));
        return output;
    });
    t.engine->soundGeneratorPlayer.reset(generator);
    generator->setSampleRate(48000);
    generator->play(0, 10, nullptr, 1.0f);
    ASSERT_NE(output, nullptr);
    ASSERT_TRUE(output->isActive(true));
    t.engine->soundGeneratorType = 1;

    t.handle->stopAll(0, true);

    EXPECT_FALSE(output->isActive(true)) << "the generator's stream is stopped, not left to play on";
    EXPECT_EQ(t.engine->soundGeneratorType, 0);
}

TEST(AppEngineStateSwitch, TheEngineMakesTheSoundGeneratorPlayerAndRecordsItThroughTheToneInput)
{
    EngineUnderTest t;
    t.useFakeStates();
    DeviceOptionsManager& devices = *t.engine->deviceOptions;
    devices.inputDevices.push_back(new DeviceInfoSoundGenerator(&devices));
    devices.selectedInput = static_cast<int>(devices.inputDevices.size()) - 1;

    t.engine->createPlayers();
    ASSERT_NE(t.engine->soundGeneratorPlayer, nullptr) << "made with the other players";
    PlayerBase* generatorOutput = t.engine->soundGeneratorPlayer->getPlayer();
    ASSERT_NE(generatorOutput, nullptr);
    t.engine->createRecorder();
    auto* toneRecorder = dynamic_cast<ToneGeneratorRecorder*>(t.engine->recorder.get());
    ASSERT_NE(toneRecorder, nullptr);
    EXPECT_EQ(toneRecorder->getRecordedSource(), generatorOutput) << "the tone input records the generator";

    // New players (a rescan after an API change) leave no recorder pointing at the old one.
    t.engine->createPlayers();
    EXPECT_EQ(toneRecorder->getRecordedSource(), nullptr);
    t.engine->createRecorder();
    toneRecorder = dynamic_cast<ToneGeneratorRecorder*>(t.engine->recorder.get());
    ASSERT_NE(toneRecorder, nullptr);
    EXPECT_EQ(toneRecorder->getRecordedSource(), t.engine->soundGeneratorPlayer->getPlayer());

    // The shutdown deletes it.
    t.engine->switchToState(0);
    t.engine->initialized = true;
    t.handle->shutdown();
    EXPECT_EQ(t.engine->soundGeneratorPlayer, nullptr);
    EXPECT_EQ(t.engine->recorder, nullptr);
}

TEST(AppEngineStateSwitch, StopAllDoesNothingBeforeInitialisationOrAfterShutdown)
{
    for (const char* when : {"not initialised", "no file player", "shut down"}) {
        SCOPED_TRACE(when);
        EngineUnderTest t;
        auto fakes = t.useFakeStates();
        t.makeTransportReady();
        t.engine->switchToState(1);
        t.journal.clear();
        if (std::string(when) == "not initialised")
            t.engine->initialized = false;
        else if (std::string(when) == "no file player")
            t.engine->filePlayer.reset();
        else
            t.engine->shutDown = true;

        t.handle->stopAll(0, true);

        EXPECT_TRUE(t.journal.empty());
        EXPECT_EQ(t.engine->currentState, fakes[1]);
    }
}
