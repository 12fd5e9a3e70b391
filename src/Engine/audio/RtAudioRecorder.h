#pragma once
// RtAudioRecorder: records from an RtAudio input device (a DeviceInfoRtAudio of the device list)
// through one shared RtAudio instance per API, and keeps the process-wide shared RtMidi output.
//
// Shared instances: two process-wide tables (inputs, outputs) map an RtAudio API number to an
// instance; the recorder and the device enumeration hold shared pointers into them. Every caller
// uses the input table. Main thread only.
//
// A shared instance opens one stream at a time. Each recorder touches only the stream it opened
// itself (the instance's stream user data): a recorder's start or stop never closes the stream
// of another recorder on the same instance; a start while another recorder's stream is open fails.
//
// A stream whose device fails or disappears is ended by the callback (RtAudio would otherwise keep
// calling back with stale buffers): nothing more reaches the client and isRecording turns false.
// A stream whose sound server does not answer is given up by the instance (its stop returns after
// a bound, see RtAudioAdapter): nothing more reaches the client either, isRecording turns false
// and isStalled true until the late call has returned; starts fail meanwhile.
//
// Threads: start/stop/isRecording on the main thread under the recorder's mutex; RtAudio's callback
// thread only calls the client (no lock, no allocation). The client pointer is published atomically.

#include "Engine/audio/DeviceChangeListener.h"
#include "Engine/audio/RecorderBase.h"

#include <atomic>
#include <memory>
#include <mutex>

class DeviceOptionsManagerBase;
class RtAudioAdapter;
class RtMidiOut;

class RtAudioRecorder : public RecorderBase, public DeviceChangeListener
{
public:
    explicit RtAudioRecorder(DeviceOptionsManagerBase* deviceOptions);
    /// Closes the stream and releases the instance (the table keeps its own reference).
    ~RtAudioRecorder() override;

    /// Points holder at the shared instance of api in the input (or output) table, creating it
    /// when missing. With clearAll both tables are emptied instead (engine shutdown).
    static void useSharedInstance(std::shared_ptr<RtAudioAdapter>& holder, int api, bool input, bool clearAll);

    bool acceptsMode(int deviceType) override { return deviceType == 1; }
    /// From the device's enumerated information: the rate must be listed; Mono needs one input
    /// channel, every other channel format two.
    bool testFormat(const FormatRequest& request) override;
    bool isRecording() override;
    bool start() override;
    void stop(bool restart) override;
    void setClient(RecorderClient* client) override { m_client.store(client, std::memory_order_release); }
    void setQuiet(bool quiet) override { m_quiet = quiet; }
    bool isStalled() override;

    void onDeviceChange(int, int) override {}

private:
    /// Stops (letting the callback deliver what was captured) and closes this recorder's own
    /// stream; another recorder's stream on the shared instance is left alone.
    void closeStreamLocked();
    bool ownsStreamLocked() const;
    static int streamCallback(void* output, void* input, unsigned int frames, double streamTime,
                              unsigned int status, void* userData);

    std::mutex m_mutex;
    std::shared_ptr<RtAudioAdapter> m_rtAudio;
    DeviceOptionsManagerBase* m_deviceOptions;
    std::atomic<RecorderClient*> m_client{nullptr};
    bool m_quiet = false;
    int m_bytesPerFrame = 0;
};

/// The process-wide RtMidi output ("RtMidi Output Client"), created on first use; null when RtMidi
/// fails (logged at level Error; the next call tries again). Main thread.
RtMidiOut* getSharedMidiOut();
