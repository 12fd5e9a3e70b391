#pragma once
// DeviceInfoPortAudio: a device of PortAudio (type 0), opened by its PortAudio device index.
//
// Threads: main thread.

#include "Engine/audio/DeviceInfo.h"

class DeviceInfoPortAudio : public DeviceInfo
{
public:
    /// apiCode from portAudioApiCode(hostApiType); defaultSampleRate as given (Hz, truncated).
    /// The enumeration passes PortAudio's default sample rate of the device, truncated to int.
    DeviceInfoPortAudio(const QString& name, int hostApiType, int paDeviceIndex, int defaultSampleRate);
    ~DeviceInfoPortAudio() override;

    /// PortAudio device index; valid until PortAudio is restarted (next enumeration).
    int paDeviceIndex = -1;
};
