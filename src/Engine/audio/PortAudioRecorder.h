#pragma once
// PortAudioRecorder: records from the selected PortAudio input device and hands PortAudio's input
// buffer unchanged (interleaved, 16-bit integers or 32-bit floats; 24-bit is captured as float) to
// the client. PortAudio must be initialised (the device layer's PortAudio guard).
//
// Threads: start/stop/testFormat on the main thread, serialised by the base mutex; the stream
// callback runs on PortAudio's audio thread, takes no lock and allocates nothing.

#include "Engine/audio/AudioRecorderBase.h"

class PortAudioRecorder : public AudioRecorderBase
{
public:
    explicit PortAudioRecorder(DeviceOptionsManager* deviceOptions);
    /// stop(false).
    ~PortAudioRecorder() override;

    bool acceptsMode(int deviceType) override { return deviceType == 0; }
    /// Opens and closes a blocking input stream in the requested format. Logs nothing.
    bool testFormat(const FormatRequest& request) override;
    /// A stream is held and Pa_IsStreamActive says 1 (a failing query counts as not recording).
    bool isRecording() override;
    bool start() override;
    void stop(bool restart) override;

private:
    struct Callbacks; // PortAudio's stream callback
    friend struct Callbacks;

    bool startHeldStreamLocked();

    void* m_stream = nullptr; ///< PaStream*; null while closed
};
