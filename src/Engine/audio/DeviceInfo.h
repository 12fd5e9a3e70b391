#pragma once
// DeviceInfo: one input or output device found by the device enumeration (DeviceOptionsManager).
//
// Device types: 0 PortAudio, 1 RtAudio, 3 system-audio tap, 6 the tone generator's pseudo input
// (0 to 3 are the recording API numbers of the device settings). Subclasses: DeviceInfoPortAudio,
// DeviceInfoRtAudio, DeviceInfoCoreAudioTap, DeviceInfoSoundGenerator.
//
// Entries are owned by the device lists of DeviceOptionsManager and deleted when a list is
// rebuilt; pointers to them stay valid only until the next enumeration.
// Threads: main thread (the back ends read an entry while opening a stream on the main thread).

#include <QString>

#include <string>

class DeviceInfo
{
public:
    /// Device types (the `type` field).
    enum Type : int {
        TypePortAudio = 0,
        TypeRtAudio = 1,
        TypeCoreAudioTap = 3,
        TypeSoundGenerator = 6,
    };

    DeviceInfo(int type, const QString& name, int hostApiType, int apiCode, int defaultSampleRate);
    virtual ~DeviceInfo();
    DeviceInfo(const DeviceInfo&) = default;
    DeviceInfo& operator=(const DeviceInfo&) = default;

    /// The device's default sampling rate in Hz (0 when unknown).
    virtual int getDefaultSampleRate() const;

    /// "%1 (Api: %2, ID: %3)": name, apiCode in decimal, deviceIdText. The form used in log lines.
    QString displayName() const;

    /// Stable system key of the device, used to find it again outside the audio back end (the
    /// input-volume mixer): the ALSA device name for PortAudio inputs ("pulse", "default",
    /// "hw:0,0"), the back end's device name for RtAudio devices; empty otherwise.
    std::string deviceKey;
    /// Identifier text shown by displayName; empty for every entry the enumeration creates.
    QString deviceIdText;
    /// Device type (enum Type).
    int type = 0;
    /// The device's name; selections are remembered by it (exact, case-sensitive).
    QString name;
    /// The back end's own API number: PortAudio host-API type id (8 ALSA, 12 JACK), RtAudio API
    /// number; 0 for taps and the tone generator.
    int hostApiType = 0;
    /// 1 DirectSound, 2 WASAPI, 3 Core Audio, 0 anything else (always 0 for Linux back ends).
    int apiCode = 0;
    /// Default sampling rate in Hz, as returned by getDefaultSampleRate.
    int defaultSampleRate = 0;
};

/// apiCode of a PortAudio host-API type id: 1 DirectSound -> 1, 13 WASAPI -> 2, 5 Core Audio ->
/// 3, any other -> 0.
int portAudioApiCode(int hostApiType);
/// apiCode of an RtAudio API number: 8 DirectSound -> 1, 7 WASAPI -> 2, 1 Core Audio -> 3, any
/// other -> 0.
int rtAudioApiCode(int rtApi);
