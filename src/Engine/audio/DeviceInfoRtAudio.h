#pragma once
// DeviceInfoRtAudio: a device of RtAudio (type 1), opened by its RtAudio device id within the
// RtAudio API `hostApiType`.
//
// RtAudio API numbers used throughout the device layer (the version-6 numbering; the platform
// adapter maps them to the installed RtAudio): 0 unspecified, 1 Core Audio, 2 ALSA, 3 JACK,
// 4 PulseAudio, 5 OSS, 6 ASIO, 7 WASAPI, 8 DirectSound, 9 dummy.
//
// Threads: main thread.

#include "Engine/audio/DeviceInfo.h"

#include <string>
#include <vector>

/// What RtAudio tells about one device, kept with the entry.
struct RtAudioDeviceRecord
{
    unsigned int id = 0;               // RtAudio device id
    std::string name;                  // RtAudio's device name (UTF-8)
    unsigned int outputChannels = 0;
    unsigned int inputChannels = 0;
    unsigned int duplexChannels = 0;
    bool isDefaultOutput = false;
    bool isDefaultInput = false;
    std::vector<unsigned int> sampleRates; // supported rates in Hz
    unsigned int currentSampleRate = 0;
    unsigned int preferredSampleRate = 0;
    unsigned long nativeFormats = 0;   // bit set: 0x1 int8, 0x2 int16, 0x4 int24, 0x8 int32,
                                       // 0x10 float32, 0x20 float64
    std::string deviceKey;             // stable system key of the device (see DeviceInfo)
};

class DeviceInfoRtAudio : public DeviceInfo
{
public:
    /// apiCode from rtAudioApiCode(rtApi); defaultSampleRate = information.preferredSampleRate;
    /// deviceKey = information.deviceKey.
    DeviceInfoRtAudio(const QString& name, int rtApi, unsigned int rtDeviceId, const RtAudioDeviceRecord& information);
    ~DeviceInfoRtAudio() override;

    /// RtAudio device id within the API `hostApiType`.
    unsigned int rtDeviceId = 0;
    /// RtAudio's information on the device at enumeration time.
    RtAudioDeviceRecord information;
};
