#pragma once
// DeviceInfoCoreAudioTap: a system-audio tap source (type 3): the whole system's output or one
// application's. Linux offers no tap sources yet, so the enumeration lists none; the type exists
// so that stored selections and the recorder factory keep their meaning.
//
// Threads: main thread.

#include "Engine/audio/DeviceInfo.h"

class DeviceInfoCoreAudioTap : public DeviceInfo
{
public:
    /// hostApiType 0, apiCode 3, defaultSampleRate = sampleRate (Hz).
    DeviceInfoCoreAudioTap(const QString& name, const QString& appId, int sampleRate);
    ~DeviceInfoCoreAudioTap() override;

    /// Identifier of the tapped application; empty for the whole-system source.
    QString appId;
};
