#include "Engine/audio/SystemAudioDeviceSource.h"

#include "Engine/audio/CoreAudioTapRecorder.h"
#include "Engine/audio/PortAudioGuard.h"

#include "core/Logger.h"

#include "Engine/audio/RtAudioRecorder.h"
#include "Engine/audio/RtMidiClients.h"

#include "platform/audio/RtAudioAdapter.h"
#include "platform/audio/StreamCallWorker.h"

#include <RtMidi.h>
#include <portaudio.h>

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace SystemAudioDeviceSourceImpl {

bool isCompiled(int rtApi)
{
    const std::vector<int> apis = RtAudioAdapter::getCompiledApis();
    return std::find(apis.begin(), apis.end(), rtApi) != apis.end();
}

// Made once and never destroyed: at exit a late call may still run on its thread.
StreamCallWorker& listingWorker()
{
    static StreamCallWorker* worker = new StreamCallWorker;
    return *worker;
}

std::mutex& handlerMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::function<void()>& answersAgainHandler()
{
    static std::function<void()> handler;
    return handler;
}

const char* notAnsweringMessage()
{
    return "The sound server does not answer, so no audio devices can be listed: recording and playback wait "
           "until it answers again.\nIf it does not, restart it.";
}

// Runs `call` on the listing thread and waits for it at most listingLimitMs; `fallback` when it
// runs late or an earlier call still does. `what` names the call in the log.
template <typename Result>
Result bounded(const char* what, std::function<Result()> call, Result fallback)
{
    auto result = std::make_shared<Result>(fallback);
    const StreamCallWorker::Outcome outcome = listingWorker().run(
        [result, call = std::move(call)] { *result = call(); }, std::chrono::milliseconds(SystemAudioDeviceSource::listingLimitMs));
    if (outcome == StreamCallWorker::Outcome::Returned)
        return std::move(*result);
    if (outcome == StreamCallWorker::Outcome::Busy) {
        logf(LogLevel::Warning, "%s: left out, an earlier audio call to the sound server has not returned yet", what);
        return fallback;
    }
    logf(LogLevel::Error, "%s: the sound server does not answer: no return within %i ms; audio devices are left out "
                          "until it returns", what, SystemAudioDeviceSource::listingLimitMs);
    // From the event loop: at start-up the window that shows the box is not there yet.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [] { showErrorMessage(QString::fromUtf8(notAnsweringMessage()), false); },
                                  Qt::QueuedConnection);
    // Behind the late call: the engine lists its devices again once the server has answered.
    listingWorker().post([] {
        logMessage("The sound server answers again: the audio devices are listed anew");
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return;
        QMetaObject::invokeMethod(application, [] {
            // This call may still hold the listing thread when the main thread gets here: the
            // listing the handler starts would be refused as busy and leave the devices out.
            listingWorker().waitUntilIdle(std::chrono::milliseconds(SystemAudioDeviceSource::listingLimitMs));
            std::function<void()> handler;
            {
                std::lock_guard guard(handlerMutex());
                handler = answersAgainHandler();
            }
            if (handler)
                handler();
        }, Qt::QueuedConnection);
    });
    return fallback;
}

} // namespace SystemAudioDeviceSourceImpl

using namespace SystemAudioDeviceSourceImpl;

struct SystemAudioDeviceSource::RtAudioHolders
{
    std::map<int, std::shared_ptr<RtAudioAdapter>> instances;
};

SystemAudioDeviceSource::SystemAudioDeviceSource() : rtAudioInstances(std::make_shared<RtAudioHolders>()) {}

SystemAudioDeviceSource::~SystemAudioDeviceSource() = default;

void SystemAudioDeviceSource::setAnswersAgainHandler(std::function<void()> handler)
{
    std::lock_guard guard(handlerMutex());
    answersAgainHandler() = std::move(handler);
}

bool SystemAudioDeviceSource::isListingStalled()
{
    return listingWorker().isBusy();
}

void SystemAudioDeviceSource::ensurePortAudio(bool restart)
{
    bounded<bool>("Initialising PortAudio", [restart] {
        ::ensurePortAudio(restart);
        return true;
    }, false);
}

std::vector<AudioDeviceSource::PortAudioDevice> SystemAudioDeviceSource::portAudioDevices()
{
    return bounded<std::vector<PortAudioDevice>>("Listing PortAudio's devices", [] { return listPortAudioDevices(); }, {});
}

std::vector<AudioDeviceSource::PortAudioDevice> SystemAudioDeviceSource::listPortAudioDevices()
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
    // A late listing may be adding one on the listing thread.
    return bounded<bool>("Looking for an RtAudio instance",
                         [holders = rtAudioInstances, rtApi] { return holders->instances.count(rtApi) != 0; }, false);
}

std::vector<RtAudioDeviceRecord> SystemAudioDeviceSource::rtAudioDevices(int rtApi)
{
    return bounded<std::vector<RtAudioDeviceRecord>>("Listing RtAudio's devices",
                                                    [holders = rtAudioInstances, rtApi] { return listRtAudioDevices(*holders, rtApi); }, {});
}

std::vector<RtAudioDeviceRecord> SystemAudioDeviceSource::listRtAudioDevices(RtAudioHolders& holders, int rtApi)
{
    std::vector<RtAudioDeviceRecord> devices;
    // An API the installed RtAudio lacks would only give a dummy instance.
    if (!isCompiled(rtApi))
        return devices;
    std::shared_ptr<RtAudioAdapter>& instance = holders.instances[rtApi];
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
    return bounded<bool>("Looking for system-audio taps", [] { return CoreAudioTapRecorder::isSupported(); }, false);
}

std::vector<AudioDeviceSource::TappableApp> SystemAudioDeviceSource::tappableApps()
{
    return bounded<std::vector<TappableApp>>("Listing the programs that play", [] {
        std::vector<CoreAudioTapRecorder::TappableApp> apps;
        CoreAudioTapRecorder::listTappableApps(apps);
        std::vector<TappableApp> out;
        for (const CoreAudioTapRecorder::TappableApp& app : apps)
            out.push_back({app.displayName, app.bundleId, app.sampleRate});
        return out;
    }, {});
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
