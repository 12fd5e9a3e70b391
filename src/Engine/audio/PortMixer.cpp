#include "Engine/audio/PortMixer.h"

#include "platform/audio/PulseConnection.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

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

namespace PortMixerDetail {

constexpr uint32_t pulseNormalVolume = 0x10000; // PA_VOLUME_NORM

// The PulseAudio back end's record.
struct PulseBackEnd
{
    std::unique_ptr<PulseConnection> connection;
    std::string source;                 // the name the server knows, or "@DEFAULT_SOURCE@"
    std::atomic<uint32_t> sourceIndex{PulseConnection::invalidIndex};
    std::mutex listenerLock;            // the listener is read on the loop's thread
    PortMixerVolumeListener listener = nullptr;
    void* userData = nullptr;

    void notify()
    {
        std::lock_guard guard(listenerLock);
        if (listener)
            listener(userData);
    }
};

PulseBackEnd* pulseOf(PortMixerHandle* handle)
{
    return static_cast<PulseBackEnd*>(handle->backEnd);
}

float pulseGetInputVolume(PortMixerHandle* handle)
{
    PulseConnection::SourceVolume volume;
    if (!pulseOf(handle)->connection->sourceVolume(pulseOf(handle)->source, volume))
        return 0.0f;
    pulseOf(handle)->sourceIndex = volume.index; // the default source may have moved
    if (volume.muted)
        return 0.0f;
    return std::min(1.0f, static_cast<float>(volume.maxVolume) / static_cast<float>(pulseNormalVolume));
}

void pulseSetInputVolume(PortMixerHandle* handle, float volume)
{
    PulseBackEnd* backEnd = pulseOf(handle);
    PulseConnection::SourceVolume current;
    if (!backEnd->connection->sourceVolume(backEnd->source, current))
        return;
    // Against the double 0.05: 5 percent arrives as the float 0.050000001 and does not mute.
    const bool mute = static_cast<double>(volume) <= 0.05;
    const float level = std::clamp(volume, 0.0f, 1.0f);
    const auto units = static_cast<uint32_t>(std::lround(level * static_cast<float>(pulseNormalVolume)));
    backEnd->connection->setSourceVolume(backEnd->source, current.channels, units, mute);
}

void pulseSetVolumeListener(PortMixerHandle* handle, PortMixerVolumeListener listener, void* userData)
{
    PulseBackEnd* backEnd = pulseOf(handle);
    std::lock_guard guard(backEnd->listenerLock);
    backEnd->listener = listener;
    backEnd->userData = userData;
}

void pulseClose(PortMixerHandle* handle)
{
    PulseBackEnd* backEnd = pulseOf(handle);
    // The connection goes first: its loop thread, which calls the listener, ends with it.
    backEnd->connection.reset();
    delete backEnd;
    handle->backEnd = nullptr;
}

} // namespace PortMixerDetail

PortMixerHandle* mixerOpenPulse(const char* sourceName)
{
    using namespace PortMixerDetail;
    auto backEnd = std::make_unique<PulseBackEnd>();
    backEnd->connection = PulseConnection::connect("Lumarel input volume");
    if (!backEnd->connection)
        return nullptr;
    const std::string wanted = sourceName ? sourceName : "";
    PulseConnection::SourceVolume found;
    if (wanted.empty()) {
        backEnd->source = "@DEFAULT_SOURCE@";
        if (!backEnd->connection->sourceVolume(backEnd->source, found))
            return nullptr;
    } else {
        const std::vector<PulseConnection::SourceVolume> sources = backEnd->connection->sources();
        auto it = std::find_if(sources.begin(), sources.end(), [&](const auto& s) { return s.name == wanted; });
        if (it == sources.end())
            it = std::find_if(sources.begin(), sources.end(), [&](const auto& s) { return s.description == wanted; });
        if (it == sources.end())
            return nullptr;
        found = *it;
        backEnd->source = found.name;
    }
    backEnd->sourceIndex = found.index;
    PulseBackEnd* record = backEnd.get();
    record->connection->subscribe([record](int facility, int type, uint32_t index) {
        if (facility == PulseConnection::FacilitySource && type == PulseConnection::EventChange &&
            index == record->sourceIndex.load()) {
            record->notify();
        } else if (facility == PulseConnection::FacilityServer && record->source == "@DEFAULT_SOURCE@") {
            // The default source may be another one now: the listener's next reading follows it.
            record->notify();
        }
    });

    auto* handle = new PortMixerHandle;
    handle->backEnd = backEnd.release();
    handle->close = &pulseClose;
    handle->getInputVolume = &pulseGetInputVolume;
    handle->setInputVolume = &pulseSetInputVolume;
    handle->setVolumeListener = &pulseSetVolumeListener;
    return handle;
}
