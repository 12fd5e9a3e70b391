#pragma once
// AudioRecorderBase: the state shared by the device recorders (PortAudio; Core Audio taps on
// macOS): device options, a mutex serialising start/stop and the stream state, the client, the
// quiet flag and the bytes per frame of the running stream.
//
// The client pointer is read by the audio thread on every callback while the main thread may set
// it (the engine hands the recorder from one state to the other): it is published atomically, so a
// callback sees either the old or the new client, never a torn pointer.

#include "Engine/audio/RecorderBase.h"

#include <atomic>
#include <mutex>

class DeviceOptionsManager;

/// The process-wide "no recording devices present" mark: the message is shown once until the
/// engine clears the mark (entering the recording state, rescanning devices). Main thread.
bool& noRecordingDeviceMessageShown();
/// Shows string-table text 69 as an error message unless quiet or already shown; marks it shown.
void reportNoRecordingDevice(bool quiet);

class AudioRecorderBase : public RecorderBase
{
public:
    explicit AudioRecorderBase(DeviceOptionsManager* deviceOptions) : m_deviceOptions(deviceOptions) {}

    void setClient(RecorderClient* client) override { m_client.store(client, std::memory_order_release); }
    RecorderClient* getClient() const { return m_client.load(std::memory_order_acquire); }
    void setQuiet(bool quiet) override { m_quiet = quiet; }

protected:
    DeviceOptionsManager* m_deviceOptions;
    std::mutex m_mutex;
    std::atomic<RecorderClient*> m_client{nullptr};
    bool m_quiet = false;
    int m_bytesPerFrame = 0; ///< channels x 2 (16-bit) or x 4 (24-bit and float: 32-bit floats)
};
