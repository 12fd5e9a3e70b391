// The recorder and player factories of the device options.
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/CoreAudioTapRecorder.h"
#include "Engine/audio/MixerBusPlayer.h"
#include "Engine/audio/PortAudioPlayer.h"
#include "Engine/audio/PortAudioRecorder.h"
#include "Engine/audio/RtAudioRecorder.h"
#include "Engine/generator/ToneGeneratorRecorder.h"
#include "core/Logger.h"

RecorderBase* DeviceOptionsManager::createRecorder(DeviceOptionsManager* deviceOptions, Options::SkarnelOptions* options,
                                                   bool useSelectedDevice)
{
    if (deviceOptions->isInputSoundGenerator()) {
        logMessage("Creating ToneGeneratorRecorder");
        return new ToneGeneratorRecorder(deviceOptions, options);
    }
    int api = deviceOptions->audioRecordingAPI;
    if (useSelectedDevice) {
        if (const DeviceInfo* device = deviceOptions->getSelectedInputDevice())
            api = device->type;
    }
    logMessage(QString("Creating recorder for API %1").arg(getApiName(api)));
    if (api == ApiRtAudio)
        return new RtAudioRecorder(deviceOptions);
    if (api == ApiCoreAudioTap)
        return new CoreAudioTapRecorder(deviceOptions);
    return new PortAudioRecorder(deviceOptions);
}

PlayerBase* DeviceOptionsManager::createPlayer(DeviceOptionsManager* deviceOptions, QBasicMutex* lock, int type,
                                               int outputSelector)
{
    // The mixer bus has no setting: mixerBusEnabled stays off, so every player is a device player.
    if (deviceOptions->mixerBusEnabled)
        return new MixerBusPlayer(deviceOptions, lock, type, outputSelector);
    return createDevicePlayer(deviceOptions, lock, type, outputSelector);
}

PlayerBase* DeviceOptionsManager::createDevicePlayer(DeviceOptionsManager* deviceOptions, QBasicMutex* lock, int type,
                                                     int outputSelector)
{
    logMessage("Creating player for API 0");
    return new PortAudioPlayer(deviceOptions, lock, type, outputSelector);
}
