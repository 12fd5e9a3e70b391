#include "Engine/audio/DeviceInfo.h"

#include "Engine/audio/DeviceInfoCoreAudioTap.h"
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceInfoRtAudio.h"
#include "Engine/audio/DeviceInfoSoundGenerator.h"
#include "Engine/audio/DeviceOptionsManager.h"

#include "core/StringTable.h"

DeviceInfo::DeviceInfo(int type, const QString& name, int hostApiType, int apiCode, int defaultSampleRate)
    : type(type), name(name), hostApiType(hostApiType), apiCode(apiCode), defaultSampleRate(defaultSampleRate)
{
}

DeviceInfo::~DeviceInfo() = default;

int DeviceInfo::getDefaultSampleRate() const
{
    return defaultSampleRate;
}

QString DeviceInfo::displayName() const
{
    return QStringLiteral("%1 (Api: %2, ID: %3)").arg(name).arg(apiCode).arg(deviceIdText);
}

int portAudioApiCode(int hostApiType)
{
    switch (hostApiType) {
    case 1: // DirectSound
        return 1;
    case 13: // WASAPI
        return 2;
    case 5: // Core Audio
        return 3;
    default:
        return 0;
    }
}

int rtAudioApiCode(int rtApi)
{
    switch (rtApi) {
    case 8: // DirectSound
        return 1;
    case 7: // WASAPI
        return 2;
    case 1: // Core Audio
        return 3;
    default:
        return 0;
    }
}

DeviceInfoPortAudio::DeviceInfoPortAudio(const QString& name, int hostApiType, int paDeviceIndex, int defaultSampleRate)
    : DeviceInfo(TypePortAudio, name, hostApiType, portAudioApiCode(hostApiType), defaultSampleRate),
      paDeviceIndex(paDeviceIndex)
{
}

DeviceInfoPortAudio::~DeviceInfoPortAudio() = default;

DeviceInfoRtAudio::DeviceInfoRtAudio(const QString& name, int rtApi, unsigned int rtDeviceId,
                                     const RtAudioDeviceRecord& information)
    : DeviceInfo(TypeRtAudio, name, rtApi, rtAudioApiCode(rtApi), static_cast<int>(information.preferredSampleRate)),
      rtDeviceId(rtDeviceId), information(information)
{
    deviceKey = information.deviceKey;
}

DeviceInfoRtAudio::~DeviceInfoRtAudio() = default;

DeviceInfoCoreAudioTap::DeviceInfoCoreAudioTap(const QString& name, const QString& appId, int sampleRate)
    : DeviceInfo(TypeCoreAudioTap, name, 0, 3, sampleRate), appId(appId)
{
}

DeviceInfoCoreAudioTap::~DeviceInfoCoreAudioTap() = default;

DeviceInfoSoundGenerator::DeviceInfoSoundGenerator(DeviceOptionsManager* owner)
    : DeviceInfo(TypeSoundGenerator, tableText(StringTable::STR_SET_TONE_GENERATOR), 0, 0, 0), owner(owner)
{
}

DeviceInfoSoundGenerator::~DeviceInfoSoundGenerator() = default;

int DeviceInfoSoundGenerator::getDefaultSampleRate() const
{
    return owner ? owner->waveGeneratorSamplingRate2 : 0;
}
