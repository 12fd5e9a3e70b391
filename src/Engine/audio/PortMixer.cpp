#include "Engine/audio/PortMixer.h"

#include <cstdint>

// "PTMR" read as a big-endian four-character code; every entry point checks the whole field.
namespace PortMixerDetail {
constexpr uint64_t magic = 0x50544D52;
constexpr int coreAudioHostApi = 5;
} // namespace PortMixerDetail

struct PortMixerHandle
{
    uint64_t magic = PortMixerDetail::magic;
    void* backEnd = nullptr;
    void (*close)(PortMixerHandle*) = [](PortMixerHandle*) {};
    float (*getInputVolume)(PortMixerHandle*) = [](PortMixerHandle*) { return 0.0f; };
    void (*setInputVolume)(PortMixerHandle*, float) = [](PortMixerHandle*, float) {};
    void (*setVolumeListener)(PortMixerHandle*, PortMixerVolumeListener, void*) =
        [](PortMixerHandle*, PortMixerVolumeListener, void*) {};
};

namespace PortMixerDetail {
bool isMixer(const PortMixerHandle* handle)
{
    return handle && handle->magic == magic;
}
} // namespace PortMixerDetail

PortMixerHandle* mixerOpen(int hostApiType, int deviceId)
{
    (void)deviceId;
    // Only Core Audio devices have a back end, and this system has no Core Audio: no host API
    // opens a mixer here.
    if (hostApiType != PortMixerDetail::coreAudioHostApi)
        return nullptr;
    return nullptr;
}

void mixerClose(PortMixerHandle* handle)
{
    if (!PortMixerDetail::isMixer(handle))
        return;
    handle->close(handle);
    handle->magic = 0;
    delete handle;
}

float mixerGetInputVolume(PortMixerHandle* handle)
{
    return PortMixerDetail::isMixer(handle) ? handle->getInputVolume(handle) : 0.0f;
}

void mixerSetInputVolume(PortMixerHandle* handle, float volume)
{
    if (PortMixerDetail::isMixer(handle))
        handle->setInputVolume(handle, volume);
}

void mixerSetVolumeListener(PortMixerHandle* handle, PortMixerVolumeListener listener, void* userData)
{
    if (PortMixerDetail::isMixer(handle))
        handle->setVolumeListener(handle, listener, userData);
}
