#pragma once
// AppEngineStates::Waiting: the engine's idle state. It is current after initialisation and after every
// stopAll. While it waits the input can be monitored: as the recorder's client it receives the
// input, converts it with a scratch file store of its own and feeds the engine's level statistics,
// so the level meter shows the microphone before a take. It also keeps range animations running,
// ignores a play command that follows the end of playback too closely, and rescans at once.
//
// Level listeners are told on the main thread only: the audio thread raises a flag, and a
// main-thread timer (every levelPollMs while monitoring) tells the listeners when it finds it set.
//
// Threads: the AppEngineState operations on the main thread; the RecorderClient operations on the
// recorder's audio thread. levelFloats is the audio thread's alone (sized before the recorder
// starts; longer deliveries are converted in pieces, so a stream allocates nothing); the conversion holds the
// scratch store's mutex, which the main thread also takes when it chooses the conversion for new
// settings, monitoring or not. The audio thread only tries that mutex and never waits for it: a
// block that finds it taken is skipped (no level for that block).

#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/RecorderClient.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/RecordingFormat.h"

#include <QTimer>

#include <atomic>
#include <vector>

namespace AppEngineStates {

class Waiting : public AppEngineState, public RecorderClient
{
public:
    /// Milliseconds between two looks at the level flag while monitoring.
    static constexpr int levelPollMs = 20;
    /// A play command this soon after playback ended is ignored (milliseconds).
    static constexpr double playGuardMs = 80.0;

    explicit Waiting(AppEngineImplementation* engine);
    ~Waiting() override;

    /// Stops the recorder and becomes its client; the hover cursor is on again in every session.
    bool enter() override;
    void exit() override;
    /// Moves the cursor to the start.
    void goToStart() override;
    /// Play, unless playback ended less than playGuardMs ago.
    void onPlayCommand(int stop) override;
    /// Starts a take.
    void onRecordCommand() override;
    bool isWaiting() override { return true; }
    bool followsCursor() override { return true; }
    void moveCursorTo(int frame, int flag, int seek, int last) override;
    /// Rescans at once: nothing is running that a rescan would interrupt.
    void requestDeviceRescan() override;
    void startMonitoring() override;
    void applyRecordingSettings() override;
    /// Asks the application for continuous rendering so the animated range change gets frames.
    void onVisibleRangeChanged() override;
    bool tick(int64_t nanoseconds) override;

    void onRecordedData(const char* bytes, unsigned byteCount, double streamTime) override;
    /// The device options' input format (checked against the recorder first).
    RecordingFormat* getRecordingFormat() override;

    /// The store that converts the monitored input for the level meter. Main thread.
    FileManager& getScratchStore() { return scratchStore; }

private:
    /// Main thread: the listeners hear the statistics when the audio thread left new levels.
    void deliverLevels();

    FileManager scratchStore;
    std::vector<float> levelFloats;
    RecordingFormat recordingFormat;
    std::atomic<bool> levelPending{false};
    QTimer levelTimer;
};

} // namespace AppEngineStates
