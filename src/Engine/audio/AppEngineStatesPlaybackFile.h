#pragma once
// AppEngineStates::PlaybackFile: the engine plays the current session's audio.
//
// It renders nothing itself: it configures its FadeController over the session's playback data
// source, hands the controller to the file player and starts it; the player pulls buffers on its
// audio thread. Commands become fade jobs (seek: fade-out and fade-in; stop: a final fade-out
// rendered in advance into the fade buffer -- without the playback mutex: the player switches to
// the buffer first and plays each piece as it is rendered); the controller's events come back through
// PlaybackControllerListener; every tick moves the play cursor from a least-squares fit of the
// controller's reported position over time, so it glides although the player advances in buffers.
//
// The audio never comes from the store on the audio thread: enter starts the store's playback
// feed (FileManager::startPlaybackFeed), which reads ahead on its own thread, and exit stops it.
//
// At a playback speed other than 1 (the options playbackSpeed and useTimeStretchPlayback) the
// player plays the controller through a PlaybackSpeedStage; the controller, its fades and the
// cursor still count frames of the file. At speed 1 the player plays the controller itself.
//
// The notes of the session's sliders (SliderPlayback) follow the cursor on every tick, and between
// ticks a note timer moves them on to the position the controller reports: ticks come with the
// GPU window's frames, which a slow renderer spaces far apart (tenths of a second), and a note
// would otherwise start and stop that late. The notes never go back before a tick's cursor moved
// back (a loop, a seek), so the two never toggle a note at a boundary.
//
// Units: frames of the session's file; tick time stamps in nanoseconds.
//
// Threads: the AppEngineState operations on the main thread. The PlaybackControllerListener
// operations run on the player's audio thread inside a render, while the player holds the engine's
// playback mutex (playerMutexes[2]); the main thread takes the same mutex around everything it
// shares with them (the controller, session, selection, flags and the fit). The end of playback
// reaches the main thread through MainApp::emitPlayerThreadEnded (queued), once per playback, and
// only after the player's stream played out what was rendered: the controller finishes its last
// fade a device latency before it is heard, and stopping the stream then would cut it off.

#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/FadeController.h"
#include "Engine/audio/PlaybackControllerListener.h"
#include "Engine/audio/PlaybackSpeedStage.h"
#include "Engine/generator/WavePlaybackFadeBuffer.h"
#include "Engine/settings/LinearFit.h"

#include <QTimer>

#include <atomic>
#include <memory>

class FileSession;
class PlayerBase;
class QBasicMutex;
class SliderPlayback;

namespace AppEngineStates {

class PlaybackFile : public AppEngineState, public PlaybackControllerListener
{
public:
    explicit PlaybackFile(AppEngineImplementation* engine);
    ~PlaybackFile() override;

    bool enter() override;
    void exit() override;
    /// The playback cursor drives the views: nothing.
    void update(UpdateLevel) override {}
    bool updatesViewsOnChange() const override { return false; }
    bool updateSessions() override { return false; }
    /// Moves the cursor to the start (both flags of the engine's navigation).
    void goToStart() override;
    /// Stops everything with fade.
    void onPlayCommand(int stop) override;
    void onRecordCommand() override;
    bool isWaiting() override { return false; }
    bool followsCursor() override { return true; }
    void stopWithFade(int64_t value, bool fadeOut) override;
    void seekTo(int frame, int flag) override;
    void onSelectionFinished() override;
    void moveCursorTo(int frame, int flag, int seek, int last) override;
    void onPlayerStatusChanged(int status) override;
    void resume() override;
    void onVolumeChanged() override;
    bool tick(int64_t nanoseconds) override;
    /// The playback speed changed: playback goes on at the new speed from where it is.
    void onPlaybackSettingsChanged() override;
    /// The note timer's work: the slider notes move on to the controller's reported position when
    /// it is ahead of them (nothing while a seek or loop waits for its tick, or the cursor holds).
    void soundNotesBetweenTicks();
    /// Runs while the slider notes sound (main thread).
    const QTimer& getNoteTimer() const { return noteTimer; }

    /// Under the playback mutex: the play range of the current session.
    void setSelection(int start, int end);
    /// Under the playback mutex: the option loopSelection.
    void setLoop();

    FadeController& getFadeController() { return fadeController; }
    PlaybackSpeedStage& getSpeedStage() { return speedStage; }
    FileSession* getSession() const { return session; }
    bool isStopping() const { return stopping; }

    // ---- PlaybackControllerListener (audio thread) ----
    void onStopFadeStarted() override;
    void onFadeOutFinished() override;
    void onLoopRestart() override;
    void onPlaybackEnded() override;
    bool onSourceChanged(const WaveFormat* format) override;

private:
    QBasicMutex* playbackMutex() const;
    /// The session's fade length in frames (option fadeInOutTimeMs2).
    int fadeFramesFor(FileSession* target) const;
    /// Binds the controller to the session's audio; with seek, jumps to the session's cursor.
    void configure(FileSession* target, bool seek);
    void applyGain();
    /// The options' playback speed (a usable factor) and whether it keeps the pitch.
    double playbackSpeed() const;
    bool keepsPitch() const;
    /// Main thread, while the player does not play the stage: room in the stage for the
    /// controller's format at the options' speed (allocates when it has too little).
    void prepareSpeedStage();
    /// Under the playback mutex: what the player plays from the controller's next frame on at the
    /// options' speed -- the controller itself at speed 1, else the stage, started afresh.
    PlayerSource* sourceForSpeed();
    void clearFit();
    /// Under the playback mutex: the last frame the cursor may show for the reported position `pos`.
    int cursorLimit(int pos) const;
    /// The slider notes at `frame`, never behind the notes already sounding unless `back`.
    void soundNotesAt(int frame, bool back);
    /// Queues the end to the main thread, once per playback (any thread).
    void reportEnd();
    /// Main thread, under the playback mutex, once the controller has finished: whether the
    /// stream still plays its last buffers (bounded: the output latency plus drainMarginMs, logged when it runs out).
    bool isDraining(int64_t nanoseconds);

    /// How long the end waits for the stream to play out beyond the output latency, in ms.
    static constexpr int drainMarginMs = 1000;
    /// The stop's tail is rendered and handed to the player in pieces of this many frames.
    static constexpr int stopRenderPieceFrames = 256;

    FileSession* session = nullptr;
    PlayerBase* player = nullptr;
    FadeController fadeController{this};
    PlaybackSpeedStage speedStage{&fadeController};
    WavePlaybackFadeBuffer fadeBuffer{this};
    LinearFit cursorFit;
    int64_t fitOriginNs = 0;
    bool restartFit = false;
    bool positionJumped = false;
    bool holdCursor = false;
    bool syncReticule = false;
    bool stopping = false;
    bool active = true;
    int endFrame = 0;
    int selectionStart = 0;
    int selectionEnd = 0;
    int lastSeekFrame = 0;
    int lastCursorFrame = 0;
    std::atomic<bool> endReported{false};
    int64_t drainStartNs = -1; ///< tick time the controller was first seen finished (-1: not yet)
    /// The notes under the play cursor sound while the session's sliders ask for it (main thread).
    std::unique_ptr<SliderPlayback> sliderPlayback;
    /// Moves the notes between ticks (see above); its interval in ms.
    QTimer noteTimer;
    static constexpr int noteTimerMs = 5;
    /// The frame the notes sound at, and the cursor of the last tick (main thread).
    int notesFrame = 0;
    int tickCursorFrame = 0;
};

/// Whether file playback runs now (the GPU window reads it). Any thread.
bool isFilePlaybackActive();

} // namespace AppEngineStates
