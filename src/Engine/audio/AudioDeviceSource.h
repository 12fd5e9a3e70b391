#pragma once
// AudioDeviceSource: what the device enumeration asks of the system -- PortAudio's devices,
// RtAudio's devices of one API, the system-audio tap sources and the MIDI ports.
//
// DeviceOptionsManager asks one source for everything it lists. The real source
// (SystemAudioDeviceSource) talks to PortAudio, RtAudio and RtMidi; tests hand in a source of
// their own (an empty system, a fixed set of devices) through DeviceOptionsManager::setDeviceSource.
//
// Threads: main thread, while no stream of the listed devices is open.

#include "Engine/audio/DeviceInfoRtAudio.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class AudioDeviceSource
{
public:
    /// One PortAudio device, as Pa_GetDeviceInfo and Pa_GetHostApiInfo describe it.
    struct PortAudioDevice
    {
        int index = 0;                  // PortAudio device index
        std::string name;               // UTF-8
        int hostApiType = 0;            // PortAudio host-API type id (8 ALSA, 12 JACK)
        int maxInputChannels = 0;
        int maxOutputChannels = 0;
        double defaultSampleRate = 0.0; // Hz; 0 when PortAudio has no information
    };

    /// One system-audio tap source: display name, application identifier (empty for the
    /// whole-system source) and sampling rate in Hz.
    struct TappableApp
    {
        QString displayName;
        QString appId;
        int sampleRate = 0;
    };

    virtual ~AudioDeviceSource() = default;

    /// Makes sure PortAudio is initialised; with `restart` terminates and initialises it again.
    virtual void ensurePortAudio(bool restart) = 0;
    /// PortAudio's devices in device-index order.
    virtual std::vector<PortAudioDevice> portAudioDevices() = 0;
    /// Whether the source keeps an RtAudio instance for `rtApi` (created by rtAudioDevices).
    virtual bool hasRtAudioInstance(int rtApi) const = 0;
    /// The devices of one RtAudio API in RtAudio's order, creating the API's instance on first use
    /// and reusing it afterwards. Empty when the API is not available.
    virtual std::vector<RtAudioDeviceRecord> rtAudioDevices(int rtApi) = 0;
    /// Whether tap sources exist on this system, and which.
    virtual bool tapsSupported() = 0;
    virtual std::vector<TappableApp> tappableApps() = 0;
    /// Port names of the shared MIDI output client, port 0 first; nullopt when there is no client.
    virtual std::optional<std::vector<std::string>> midiOutputPorts() = 0;
    /// Port names of the shared MIDI input client; nullopt when there is no client.
    virtual std::optional<std::vector<std::string>> midiInputPorts() = 0;
    /// Output port count seen by a fresh, temporary MIDI output client. On an RtMidi error:
    /// nullopt, with its message in `error`.
    virtual std::optional<int> freshMidiOutputPortCount(std::string& error) = 0;
};
