#pragma once
// AppEngineStates::Waiting: the engine's idle state. It is current after initialisation and after
// every stopAll; as the recorder's client it receives the input while idle (for the level meter).
//
// Threads: the AppEngineState operations on the main thread; the RecorderClient operations on the
// recorder's audio thread.

#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/RecorderClient.h"
#include "Engine/filestore/RecordingFormat.h"

namespace AppEngineStates {

class Waiting : public AppEngineState, public RecorderClient
{
public:
    explicit Waiting(AppEngineImplementation* engine);
    ~Waiting() override = default;

    /// Stops the recorder and becomes its client; the hover cursor is on again in every session.
    bool enter() override;
    /// Starts a take.
    void onRecordCommand() override;
    bool isWaiting() override { return true; }
    bool followsCursor() override { return true; }
    /// Asks the application for continuous rendering so the animated range change gets frames.
    void onVisibleRangeChanged() override;
    bool tick(int64_t nanoseconds) override;

    void onRecordedData(const char* bytes, unsigned byteCount, double streamTime) override;
    /// The device options' input format (checked against the recorder first).
    RecordingFormat* getRecordingFormat() override;

private:
    RecordingFormat recordingFormat;
};

} // namespace AppEngineStates
