#pragma once
// SystemAudioDeviceSource: the AudioDeviceSource of the running system -- PortAudio's ALSA and
// JACK devices, RtAudio's devices per API (one shared RtAudio instance per API, taken on first use and
// held until the source is destroyed), the sound server's tap sources (CoreAudioTapRecorder: the system tap and one per program), and
// the MIDI ports of the shared RtMidi output client and of the shared input client (getRtMidiIn).
//
// Threads: main thread, while no stream of the listed devices is open.

#include "Engine/audio/AudioDeviceSource.h"

#include <map>
#include <memory>

class SystemAudioDeviceSource : public AudioDeviceSource
{
public:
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

private:
    struct RtAudioHolders;
    std::unique_ptr<RtAudioHolders> rtAudioInstances; // RtAudio API number -> instance
};
