#pragma once
// AppEngineStates::PlaybackFile: the engine plays the current session's file (or its selection).
//
// Threads: the AppEngineState operations on the main thread; the PlaybackControllerListener
// operations on the player's audio thread (they touch only this state's own flags).

#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/PlaybackControllerListener.h"

namespace AppEngineStates {

class PlaybackFile : public AppEngineState, public PlaybackControllerListener
{
public:
    explicit PlaybackFile(AppEngineImplementation* engine);
    ~PlaybackFile() override = default;

    bool enter() override;
    /// The playback cursor drives the views: nothing.
    void update(int level) override { (void)level; }
    bool updateSessions() override { return false; }
    /// Stops everything with fade.
    void onPlayCommand(int stop) override;
    bool isWaiting() override { return false; }
    bool followsCursor() override { return true; }
    bool tick(int64_t nanoseconds) override;

    void onStopFadeStarted() override {}
    void onFadeOutFinished() override {}
    void onLoopRestart() override {}
    void onPlaybackEnded() override {}
    bool onSourceChanged(const WaveFormat* format) override;
};

} // namespace AppEngineStates
