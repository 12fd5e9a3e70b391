#pragma once
// AppEngineState: one of the engine's three states (waiting, recording, playing back the current
// file). The engine forwards every transport command, cursor move, selection change, device event
// and render-loop tick to its current state, which decides what the command means at that moment.
//
// The engine owns one object of each state (made by create with kinds 0, 1, 2) for its whole life
// and switches between them with AppEngineImplementation::switchToState: exit of the old state
// always runs before enter of the new one; a failed enter makes the old state current again and
// enters it once more; a switch asked for from inside enter or exit is dropped.
//
// Threads: every operation runs on the main thread, normally with the engine mutex held by the
// caller; prepareTick runs without it. The only exceptions are the RecorderClient operations of the waiting and recording states
// (recorder's audio thread) and the PlaybackControllerListener operations of the playback state
// (player's audio thread); see those classes.

#include "Engine/analysis/FreqViewModelInput.h"

#include <cstdint>

class AppEngineImplementation;

class AppEngineState
{
public:
    /// Kinds of the factory and indices of the engine's state vector.
    enum Kind : int { WaitingKind = 0, RecordingKind = 1, PlaybackFileKind = 2 };

    /// A new state of the kind bound to the engine (0 Waiting, 1 Recording, 2 PlaybackFile); null
    /// for any other kind. Owned by the caller.
    static AppEngineState* create(int kind, AppEngineImplementation* engine);

    explicit AppEngineState(AppEngineImplementation* engine) : engine(engine) {}
    virtual ~AppEngineState() = default;

    AppEngineState(const AppEngineState&) = delete;
    AppEngineState& operator=(const AppEngineState&) = delete;

    /// The state becomes current; false when it cannot start (it logs why), and the engine then
    /// goes back to the state it came from.
    virtual bool enter() = 0;
    /// How much a request changed, named as the analysis input's dirty levels. The sessions'
    /// update passes read the levels their own inputs were marked with, so every level refreshes
    /// the same way here.
    using UpdateLevel = FreqViewModelInput::DirtyLevel;

    /// Refresh: unless the engine is busy, updateSessions.
    virtual void update(UpdateLevel level);
    /// Whether update refreshes the sessions' views at once: a pane's change to its own document
    /// then runs that session's view update pass right away (FileSession::selectFrames). False in
    /// the states whose tick runs the passes.
    virtual bool updatesViewsOnChange() const { return true; }
    /// Runs the view update pass of every open session, in list order, repeating while any pass
    /// reports more work. False at once when the engine becomes busy meanwhile; true otherwise
    /// (also with no session).
    virtual bool updateSessions();
    /// The state stops being current. Nothing by default.
    virtual void exit() {}
    virtual void goToStart() {}
    /// The engine's move to the end of the file.
    virtual void goToEnd();
    /// The play command; `stop` is the command's argument.
    virtual void onPlayCommand(int stop) { (void)stop; }
    virtual void onRecordCommand() {}
    virtual void onStopCommand() {}
    /// Whether the state consumes a record-the-sound-generator command. False by default.
    virtual bool handleRecordCommand(bool flag)
    {
        (void)flag;
        return false;
    }
    virtual void applyRecordingSettings() {}
    /// AppEngineImplementation::stopAll with fade-out asked for: value is stopAll's argument.
    virtual void stopWithFade(int64_t value, bool fadeOut)
    {
        (void)value;
        (void)fadeOut;
    }
    /// True only in the waiting state.
    virtual bool isWaiting() { return false; }
    /// False only while recording.
    virtual bool followsCursor() { return true; }
    /// The engine moved the cursor to frame.
    virtual void seekTo(int frame, int flag)
    {
        (void)frame;
        (void)flag;
    }
    /// Forwards update to the engine's current state (not necessarily this one).
    virtual void onSelectionFinished();
    virtual void moveCursorTo(int frame, int flag, int seek, int last)
    {
        (void)frame;
        (void)flag;
        (void)seek;
        (void)last;
    }
    virtual void onPlayerStatusChanged(int status) { (void)status; }
    virtual void onStopRequest() {}
    /// Resumes after a device change or power event (the engine stopped everything before).
    virtual void resume() {}
    virtual bool canEditSelection() { return true; }
    virtual void restartRecording() {}
    /// Puts a device rescan off until the next AppEngineImplementation::stopAll ends.
    virtual void requestDeviceRescan();
    virtual void startMonitoring() {}
    virtual void onVolumeChanged() {}
    /// Right before tick, on the main thread and WITHOUT the engine mutex: work that may wait for
    /// the disk and whose results the tick then takes (the recording state writes the take). The
    /// render thread takes that mutex for every frame, so it never waits for such work. It must
    /// not switch states nor touch what the render thread reads. Nothing by default.
    virtual void prepareTick(int64_t nanoseconds) { (void)nanoseconds; }
    /// The render loop's tick (nanoseconds on the engine's elapsed timer); true while the state
    /// wants further ticks (continuous rendering).
    virtual bool tick(int64_t nanoseconds) = 0;
    virtual void onVisibleRangeChanged() {}
    virtual void onPlaybackSettingsChanged() {}

protected:
    AppEngineImplementation* getEngine() const { return engine; }

private:
    AppEngineImplementation* const engine; // not owned
};
