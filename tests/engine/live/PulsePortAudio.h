#pragma once
// PortAudio's "pulse" device, which reaches the test sound server, as the device of the real-audio
// tests: found once per test, then made the only input and output of a device list.
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PortAudioGuard.h"
#include "Engine/filestore/RecordingFormat.h"
#include "LiveAudioSupport.h"

#include <portaudio.h>

#include <cstring>
#include <string>

namespace PulsePortAudio {

// The device's index; -1 with `why` set when there is no sound server or PortAudio lists no such
// device (the caller skips).
inline int findDevice(std::string* why)
{
    if (!SoundServerTest::serverAnswers()) {
        *why = "no sound server (PULSE_SERVER unset or pactl fails)";
        return -1;
    }
    ensurePortAudio(false);
    for (int i = 0; i < Pa_GetDeviceCount(); ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info && std::strcmp(info->name, "pulse") == 0)
            return i;
    }
    *why = "PortAudio lists no \"pulse\" device";
    return -1;
}

enum Use
{
    input = 1,
    output = 2
};

// The device as the only entry of the lists `use` names, at `rate`.
inline void select(DeviceOptionsManager& devices, int index, int use, int rate)
{
    if (use & output) {
        DeviceOptionsManager::clearDeviceList(devices.outputDevices);
        devices.outputDevices.push_back(new DeviceInfoPortAudio("pulse", 8, index, rate));
        devices.selectedOutput = 0;
    }
    if (use & input) {
        DeviceOptionsManager::clearDeviceList(devices.inputDevices);
        devices.inputDevices.push_back(new DeviceInfoPortAudio("pulse", 8, index, rate));
        devices.selectedInput = 0;
    }
}

// What the engine's recorder asks of the input: 16-bit mono at `rate`.
inline void recordMono16(DeviceOptionsManager& devices, int rate)
{
    devices.inputSamplingRate2 = rate;
    devices.inputChannelFormat3 = 0;
    devices.inputBitDepthType = RecordingFormat::BitDepth16;
}

} // namespace PulsePortAudio
