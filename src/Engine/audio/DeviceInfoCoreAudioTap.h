#pragma once
// DeviceInfoCoreAudioTap: a system-audio tap source (type 3): the whole system's output or one
// program's, recorded through the sound server (CoreAudioTapRecorder). The enumeration lists them
// when the server answers.
//
// Threads: main thread.

#include "Engine/audio/DeviceInfo.h"

class DeviceInfoCoreAudioTap : public DeviceInfo
{
public:
    /// hostApiType 0, apiCode 3, defaultSampleRate = sampleRate (Hz).
    DeviceInfoCoreAudioTap(const QString& name, const QString& appId, int sampleRate);
    ~DeviceInfoCoreAudioTap() override;

    /// Identifier of the tapped program (its binary name); empty for the whole-system source.
    QString appId;
};
