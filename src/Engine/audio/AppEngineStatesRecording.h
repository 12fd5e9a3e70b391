#pragma once
// AppEngineStates::Recording: the engine records a take into the current recording session.
//
// Threads: the AppEngineState operations on the main thread; the RecorderClient operations on the
// recorder's audio thread.

#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/RecorderClient.h"
#include "Engine/filestore/RecordingFormat.h"

namespace AppEngineStates {

class Recording : public AppEngineState, public RecorderClient
{
public:
    explicit Recording(AppEngineImplementation* engine);
    ~Recording() override = default;

    bool enter() override;
    /// The views follow the take, not the engine's refresh: nothing.
    void update(int level) override { (void)level; }
    bool updateSessions() override { return false; }
    /// Non-zero: stops everything with fade.
    void onPlayCommand(int stop) override;
    /// Stops everything with fade (the take ends).
    void onRecordCommand() override;
    /// Consumes the command when the selected input is the sound generator's pseudo input.
    bool handleRecordCommand(bool flag) override;
    bool isWaiting() override { return false; }
    bool followsCursor() override { return false; }
    /// Stops everything with fade.
    void onStopRequest() override;
    bool tick(int64_t nanoseconds) override;

    void onRecordedData(const char* bytes, unsigned byteCount, double streamTime) override;
    RecordingFormat* getRecordingFormat() override { return &recordingFormat; }

    /// The input device index to switch back to when the take ends; -1 none.
    void setInputDeviceToRestore(int index) { inputDeviceToRestore = index; }
    int getInputDeviceToRestore() const { return inputDeviceToRestore; }

private:
    RecordingFormat recordingFormat;
    int inputDeviceToRestore = -1;
};

} // namespace AppEngineStates
