#include "Engine/audio/SystemAudioDeviceSource.h"

#include "Engine/audio/CoreAudioTapRecorder.h"
#include "Engine/audio/PortAudioGuard.h"

#include "core/Logger.h"

#include "Engine/audio/RtAudioRecorder.h"
#include "Engine/audio/RtMidiClients.h"

#include "platform/audio/RtAudioAdapter.h"

#include <RtMidi.h>
#include <portaudio.h>

#include <QString>

#include <algorithm>

namespace SystemAudioDeviceSourceImpl {

bool isCompiled(int rtApi)
{
    const std::vector<int> apis = RtAudioAdapter::getCompiledApis();
    return std::find(apis.begin(), apis.end(), rtApi) != apis.end();
}

} // namespace SystemAudioDeviceSourceImpl

using namespace SystemAudioDeviceSourceImpl;

struct SystemAudioDeviceSource::RtAudioHolders
{
    std::map<int, std::shared_ptr<RtAudioAdapter>> instances;
};

SystemAudioDeviceSource::SystemAudioDeviceSource() : rtAudioInstances(std::make_unique<RtAudioHolders>()) {}

SystemAudioDeviceSource::~SystemAudioDeviceSource() = default;

void SystemAudioDeviceSource::ensurePortAudio(bool restart)
{
    ::ensurePortAudio(restart);
}

std::vector<AudioDeviceSource::PortAudioDevice> SystemAudioDeviceSource::portAudioDevices()
{
    std::vector<PortAudioDevice> devices;
    const PaDeviceIndex count = Pa_GetDeviceCount(); // negative when PortAudio is not initialised
    for (PaDeviceIndex index = 0; index < count; ++index) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(index);
        if (!info)
            continue;
        const PaHostApiInfo* host = Pa_GetHostApiInfo(info->hostApi);
        if (!host)
            continue;
        PortAudioDevice device;
        device.index = index;
        device.name = info->name ? info->name : "";
        device.hostApiType = host->type;
        device.maxInputChannels = info->maxInputChannels;
        device.maxOutputChannels = info->maxOutputChannels;
        device.defaultSampleRate = info->defaultSampleRate;
        devices.push_back(std::move(device));
    }
    return devices;
}

bool SystemAudioDeviceSource::hasRtAudioInstance(int rtApi) const
{
    return rtAudioInstances->instances.count(rtApi) != 0;
}

std::vector<RtAudioDeviceRecord> SystemAudioDeviceSource::rtAudioDevices(int rtApi)
{
    std::vector<RtAudioDeviceRecord> devices;
    // An API the installed RtAudio lacks would only give a dummy instance.
    if (!isCompiled(rtApi))
        return devices;
    std::shared_ptr<RtAudioAdapter>& instance = rtAudioInstances->instances[rtApi];
    if (!instance)
        RtAudioRecorder::useSharedInstance(instance, rtApi, true, false);
    if (!instance)
        return devices;
    for (unsigned int id : instance->getDeviceIds()) {
        const RtAudioAdapter::DeviceInfo info = instance->getDeviceInfo(id);
        if (info.id == 0)
            continue; // gone since the list was read
        RtAudioDeviceRecord record;
        record.id = id;
        record.name = info.name;
        record.outputChannels = info.outputChannels;
        record.inputChannels = info.inputChannels;
        record.duplexChannels = info.duplexChannels;
        record.isDefaultOutput = info.isDefaultOutput;
        record.isDefaultInput = info.isDefaultInput;
        record.sampleRates = info.sampleRates;
        record.currentSampleRate = info.currentSampleRate;
        record.preferredSampleRate = info.preferredSampleRate;
        record.nativeFormats = info.nativeFormats;
        record.deviceKey = info.name;
        devices.push_back(std::move(record));
    }
    return devices;
}

bool SystemAudioDeviceSource::tapsSupported()
{
    return CoreAudioTapRecorder::isSupported();
}

std::vector<AudioDeviceSource::TappableApp> SystemAudioDeviceSource::tappableApps()
{
    std::vector<CoreAudioTapRecorder::TappableApp> apps;
    CoreAudioTapRecorder::listTappableApps(apps);
    std::vector<TappableApp> out;
    for (const CoreAudioTapRecorder::TappableApp& app : apps)
        out.push_back({app.displayName, app.bundleId, app.sampleRate});
    return out;
}

std::optional<std::vector<std::string>> SystemAudioDeviceSource::midiOutputPorts()
{
    RtMidiOut* client = getSharedMidiOut();
    if (!client)
        return std::nullopt;
    return rtMidiPortNames(*client);
}

std::optional<std::vector<std::string>> SystemAudioDeviceSource::midiInputPorts()
{
    // The engine opens its MIDI input on this same shared client.
    RtMidiIn* client = getRtMidiIn();
    if (!client)
        return std::nullopt;
    return rtMidiPortNames(*client);
}

std::optional<int> SystemAudioDeviceSource::freshMidiOutputPortCount(std::string& error)
{
    RtMidiClientPtr<RtMidiOut> client(createRtMidiOut("RtMidi Output Client", &error));
    if (!client)
        return std::nullopt;
    return static_cast<int>(client->getPortCount());
}
