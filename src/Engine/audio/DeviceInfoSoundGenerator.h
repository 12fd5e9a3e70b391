#pragma once
// DeviceInfoSoundGenerator: the "Tone Generator" pseudo input (type 6): recording from it records
// what the tone generator plays. Its sampling rate is the tone generator's.
//
// Threads: main thread.

#include "Engine/audio/DeviceInfo.h"

class DeviceOptionsManager;

class DeviceInfoSoundGenerator : public DeviceInfo
{
public:
    /// name = string-table text 193 ("Tone Generator"), hostApiType and apiCode 0.
    explicit DeviceInfoSoundGenerator(DeviceOptionsManager* owner);
    ~DeviceInfoSoundGenerator() override;

    /// The owner's waveGeneratorSamplingRate2 (Hz).
    int getDefaultSampleRate() const override;

    /// The device options that list this entry (not owned; they own the entry).
    DeviceOptionsManager* owner = nullptr;
};
