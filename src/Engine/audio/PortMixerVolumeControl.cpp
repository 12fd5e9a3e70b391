#include "Engine/audio/PortMixerVolumeControl.h"

#include "Engine/audio/DeviceInfo.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PortMixer.h"
#include "Engine/audio/VolumeControlListener.h"
#include "core/Logger.h"
#include "platform/audio/RtAudioAdapter.h"

#include <cmath>

namespace PortMixerVolumeControlDetail {
// PortAudio host-API type ids of the device's API code: DirectSound, WASAPI, Core Audio.
int hostApiTypeOf(int apiCode)
{
    switch (apiCode) {
    case 1: return 1;
    case 2: return 13;
    case 3: return 5;
    default: return 0;
    }
}

// PortAudio's ALSA devices "pulse" and "default" reach the sound server's default source.
bool isDefaultPulseSource(const DeviceInfo& device)
{
    return device.type == DeviceInfo::TypePortAudio && device.hostApiType == 8 /* paALSA */ &&
           (device.deviceKey == "pulse" || device.deviceKey == "default");
}
} // namespace PortMixerVolumeControlDetail

PortMixerVolumeControl* PortMixerVolumeControl::create(DeviceOptionsManager* deviceOptions, bool input,
                                                       VolumeControlListener* listener)
{
    return input ? new PortMixerInputVolumeControl(deviceOptions, listener) : nullptr;
}

PortMixerVolumeControl::PortMixerVolumeControl(DeviceOptionsManager* deviceOptions_, bool input,
                                               VolumeControlListener* listener_)
    : deviceOptions(deviceOptions_), isInput(input), listener(listener_)
{
}

PortMixerVolumeControl::~PortMixerVolumeControl()
{
    closeMixer();
}

void PortMixerVolumeControl::closeMixer()
{
    if (!mixer)
        return;
    logf(LogLevel::Debug, "closing mixer");
    mixerClose(mixer);
    mixer = nullptr;
}

void PortMixerVolumeControl::onVolumeChange(void* control)
{
    logf(LogLevel::Debug, "onVolumeChange");
    auto* self = static_cast<PortMixerVolumeControl*>(control);
    if (!self->listener)
        return;
    if (self->isInput)
        self->listener->onInputVolumeChanged();
    else
        self->listener->onOutputVolumeChanged();
}

PortMixerInputVolumeControl::PortMixerInputVolumeControl(DeviceOptionsManager* deviceOptions_,
                                                         VolumeControlListener* listener_)
    : PortMixerVolumeControl(deviceOptions_, true, listener_)
{
}

void PortMixerInputVolumeControl::init()
{
    logf(LogLevel::Debug, "init mixer");
    closeMixer();
    const DeviceInfo* device = deviceOptions ? deviceOptions->getSelectedInputDevice() : nullptr;
    if (!device) {
        logError("MixerInit: invalid input device");
        return;
    }
    if (device->type == DeviceInfo::TypeCoreAudioTap) {
        logMessage("init mixer: Core Audio tap source has no software volume control");
        return;
    }
    const QByteArray description = device->displayName().toUtf8();
    logf(LogLevel::Message, "init mixer to device %s", description.constData());
    if (PortMixerVolumeControlDetail::isDefaultPulseSource(*device))
        mixer = mixerOpenPulse(nullptr);
    else if (device->type == DeviceInfo::TypeRtAudio && device->hostApiType == RtAudioAdapter::LINUX_PULSE)
        mixer = mixerOpenPulse(device->deviceKey.c_str());
    else // no device of this system carries a Core Audio device id
        mixer = mixerOpen(PortMixerVolumeControlDetail::hostApiTypeOf(device->apiCode), 0);
    if (!mixer) {
        logf(LogLevel::Error, "Failed to open mixer for device %s", description.constData());
        return;
    }
    mixerSetVolumeListener(mixer, &PortMixerVolumeControl::onVolumeChange, this);
    logMessage("finished init mixer");
}

int PortMixerInputVolumeControl::getVolume()
{
    if (!mixer)
        return 0;
    return static_cast<int>(std::lround(mixerGetInputVolume(mixer) * 100.0f));
}

void PortMixerInputVolumeControl::setVolume(int percent)
{
    if (mixer)
        mixerSetInputVolume(mixer, static_cast<float>(percent) / 100.0f);
}
