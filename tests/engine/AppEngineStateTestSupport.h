#pragma once
// An engine (not initialised, no devices opened) behind the registered handle, for the tests of
// the state machine and the listener interfaces; optionally with fake states, player and recorder.

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "fakes/FakeAppEngineState.h"
#include "fakes/FakePlayer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace AppEngineStateTestSupport {

class EngineUnderTest
{
public:
    /// `database` (may be null) goes to the engine, which owns it.
    explicit EngineUnderTest(MarkerDB* database = nullptr)
    {
        if (!AppEngine::getRegistered())
            ownHandle = std::make_unique<AppEngine>(false, true);
        handle = AppEngine::getRegistered();
        handle->AppEngineWithMarkerDB(false, database);
        engine = handle->getImplementation();
    }

    ~EngineUnderTest()
    {
        // Tests may mark the engine initialised; its teardown must not run the shutdown phases
        // against the fakes.
        engine->initialized = false;
        handle->deleteImplementation();
    }

    EngineUnderTest(const EngineUnderTest&) = delete;
    EngineUnderTest& operator=(const EngineUnderTest&) = delete;

    /// Replaces the three states by fakes named "waiting", "recording", "playback".
    std::array<FakeAppEngineState*, 3> useFakeStates()
    {
        static const char* const names[] = {"waiting", "recording", "playback"};
        std::array<FakeAppEngineState*, 3> fakes{};
        for (int i = 0; i < 3; ++i) {
            delete engine->states[i];
            fakes[i] = new FakeAppEngineState(engine, names[i], &journal);
            engine->states[i] = fakes[i];
        }
        engine->recordingState = nullptr;
        engine->playbackState = nullptr;
        engine->currentState = nullptr;
        return fakes;
    }

    /// What stopAll needs to run: the initialised flag and a file-playback player (and a recorder).
    void makeTransportReady()
    {
        engine->initialized = true;
        engine->filePlayer = std::make_unique<FakePlayer>(&journal);
        engine->recorder = std::make_unique<FakeRecorder>(&journal);
        engine->recorderAlias = engine->recorder.get();
    }

    std::unique_ptr<AppEngine> ownHandle;
    AppEngine* handle = nullptr;
    AppEngineImplementation* engine = nullptr;
    std::vector<std::string> journal;
};

} // namespace AppEngineStateTestSupport
