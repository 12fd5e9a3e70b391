#pragma once
// SystemAudioDeviceSource: the AudioDeviceSource of the running system -- PortAudio's ALSA and
// JACK devices, RtAudio's devices per API (one shared RtAudio instance per API, taken on first use and
// held until the source is destroyed), the sound server's tap sources (CoreAudioTapRecorder: the system tap and one per program), and
// the MIDI ports of the shared RtMidi output client and of the shared input client (getRtMidiIn).
//
// A sound server that has stopped answering holds the audio calls (PortAudio's initialisation
// opens ALSA's pulse plugin, which waits for the server without end; RtAudio's listing asks the
// server too). They run on one process-wide listing thread, and the caller waits for each at most
// listingLimitMs: past that the call goes on there, this and every further audio call answers
// "nothing" at once (no PortAudio, no devices) until it has returned, the user is told once, and
// the handler set with setAnswersAgainHandler runs on the main thread when the late call is over
// (the engine lists its devices again then). The MIDI calls (ALSA's sequencer, no server) run
// directly.
//
// Threads: main thread, while no stream of the listed devices is open; the audio calls' bodies on
// the listing thread.

#include "Engine/audio/AudioDeviceSource.h"

#include <functional>
#include <map>
#include <memory>

class SystemAudioDeviceSource : public AudioDeviceSource
{
public:
    static constexpr int listingLimitMs = 5000;

    SystemAudioDeviceSource();
    ~SystemAudioDeviceSource() override;

    void ensurePortAudio(bool restart) override;
    std::vector<PortAudioDevice> portAudioDevices() override;
    bool hasRtAudioInstance(int rtApi) const override;
    std::vector<RtAudioDeviceRecord> rtAudioDevices(int rtApi) override;
    bool tapsSupported() override;
    std::vector<TappableApp> tappableApps() override;
    std::optional<std::vector<std::string>> midiOutputPorts() override;
    std::optional<std::vector<std::string>> midiInputPorts() override;
    std::optional<int> freshMidiOutputPortCount(std::string& error) override;

    /// What runs (queued to the main thread) once an audio call that ran late has returned;
    /// empty clears it.
    static void setAnswersAgainHandler(std::function<void()> handler);
    /// An audio call runs late on the listing thread (the sound server does not answer).
    static bool isListingStalled();

private:
    struct RtAudioHolders;
    static std::vector<PortAudioDevice> listPortAudioDevices();
    static std::vector<RtAudioDeviceRecord> listRtAudioDevices(RtAudioHolders& holders, int rtApi);
    // Shared with the listing thread: a late call may outlive the source.
    std::shared_ptr<RtAudioHolders> rtAudioInstances; // RtAudio API number -> instance
};
