// The engine's state switching and stopAll (the states themselves: AppEngineState.h).

#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/RecorderBase.h"
#include "Engine/generator/SoundGeneratorPlayer2.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"

namespace AppEngineImplementationStates {

/// Raises a counter for a scope and lowers it again also when the scope unwinds.
class CounterRaise
{
public:
    explicit CounterRaise(int& counter) : counter(counter) { ++counter; }
    ~CounterRaise() { --counter; }
    CounterRaise(const CounterRaise&) = delete;
    CounterRaise& operator=(const CounterRaise&) = delete;

private:
    int& counter;
};

/// Sets a flag for a scope and clears it again also when the scope unwinds.
class FlagSet
{
public:
    explicit FlagSet(bool& flag) : flag(flag) { flag = true; }
    ~FlagSet() { flag = false; }
    FlagSet(const FlagSet&) = delete;
    FlagSet& operator=(const FlagSet&) = delete;

private:
    bool& flag;
};

} // namespace AppEngineImplementationStates

void AppEngineImplementation::switchToState(int index)
{
    // A switch asked for from inside enter or exit is dropped: the outer switch decides.
    if (switchingState)
        return;
    if (index < 0 || index >= static_cast<int>(states.size()) || !states[index])
        return;
    AppEngineImplementationStates::FlagSet switching(switchingState);

    AppEngineState* target = states[index];
    if (target == currentState)
        return;
    AppEngineState* previous = currentState;
    if (previous)
        previous->exit();
    currentState = target;
    if (!target->enter()) {
        // Never leave the engine without the state it had: the previous one runs again. Its
        // second answer is not examined; there is nothing further to fall back to.
        currentState = previous;
        if (previous)
            previous->enter();
    }
}

void AppEngineImplementation::stopAll(int64_t argument, bool fadeOut)
{
    if (shutDown || !filePlayer || !initialized)
        return;
    // The player's stream did not end by itself: the source hears "stopped".
    filePlayer->setFinishStatus(2);
    if (fadeOut) {
        if (currentState)
            currentState->stopWithFade(argument, true);
    } else {
        filePlayer->stop(true);
    }
    AppEngineImplementationStates::CounterRaise busy(busyCounter);
    if (recorderAlias)
        recorderAlias->stop(false);
    notifyLevelMetersFromStatistics(-1);
    // Not under its mutex: stopAll waits for the stream, whose callback takes that mutex.
    if (soundGeneratorPlayer)
        soundGeneratorPlayer->stopAll();
    soundGeneratorType = 0;
    switchToState(AppEngineState::WaitingKind);
    // A rescan asked for while recording or playing runs now that the transport stopped.
    if (rescanPendingAfterStop)
        rescanDevices();
    // Stopping the recorder above also ended the input monitoring (a take, playback, an edit, a
    // document opened or closed, a rescan): the level meter listens again once a burst of stops
    // is over. Leaving the waiting state before then cancels it.
    if (options.enableLevelMeter)
        if (FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow())
            window->scheduleMonitoringRestart();
}
