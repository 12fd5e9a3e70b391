// Device enumeration and the device listing of DeviceOptionsManager.
#include "Engine/audio/DeviceOptionsManager.h"

#include "Engine/audio/AudioBackendContext.h"
#include "Engine/audio/AudioDeviceSource.h"
#include "Engine/audio/AudioRecorderBase.h"
#include "Engine/audio/DeviceInfoCoreAudioTap.h"
#include "Engine/audio/DeviceListFingerprint.h"
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceInfoRtAudio.h"
#include "Engine/audio/DeviceInfoSoundGenerator.h"

#include "core/Logger.h"
#include "core/StringTable.h"

#include <QDebug>

#include <sstream>

namespace DeviceOptionsManagerEnumerationImpl {

std::string text(StringTable::StringID id)
{
    return tableText(id).toStdString();
}

void appendPortAudioDevices(AudioDeviceSource& source, std::vector<DeviceInfo*>& list, bool inputs)
{
    for (const AudioDeviceSource::PortAudioDevice& device : source.portAudioDevices()) {
        const int channels = inputs ? device.maxInputChannels : device.maxOutputChannels;
        if (channels <= 0 || !AudioBackendContext::isListedPortAudioHostApi(device.hostApiType))
            continue;
        auto* entry = new DeviceInfoPortAudio(QString::fromStdString(device.name), device.hostApiType, device.index,
                                              static_cast<int>(device.defaultSampleRate));
        if (inputs)
            entry->deviceKey = device.name; // the ALSA (or JACK) name opens the same device elsewhere
        list.push_back(entry);
    }
}

void appendFormats(std::ostream& out, unsigned long formats)
{
    static const struct
    {
        unsigned long bit;
        const char* text;
    } names[] = {{0x1, "  8-bit int\n"},    {0x2, "  16-bit int\n"},   {0x4, "  24-bit int\n"},
                 {0x8, "  32-bit int\n"},   {0x10, "  32-bit float\n"}, {0x20, "  64-bit float\n"}};
    for (const auto& name : names) {
        if (formats & name.bit)
            out << name.text;
    }
}

} // namespace DeviceOptionsManagerEnumerationImpl

using namespace DeviceOptionsManagerEnumerationImpl;

void DeviceOptionsManager::enumerateDevices(bool restartPortAudio)
{
    logMessage("enumerateDevices");
    // The devices are new: a missing recording device may be reported again.
    noRecordingDeviceMessageShown() = false;
    source->ensurePortAudio(restartPortAudio);
    clearDeviceList(inputDevices);
    clearDeviceList(outputDevices);
    listedRecordingApi = audioRecordingAPI;

    if (audioRecordingAPI == ApiRtAudio) {
        for (int rtApi : AudioBackendContext::rtAudioApiList())
            enumerateRtAudioDevices(rtApi, true, false);
        enumeratePortAudioLoopbackDevices();
        if (soundGeneratorInputEnabled)
            inputDevices.push_back(new DeviceInfoSoundGenerator(this));
        resolveInputSelection();
    }
    if (audioRecordingAPI == ApiPortAudio)
        enumerateInputDevicesPortAudio();

    enumerateOutputDevicesPortAudio();
    enumerateCoreAudioTapDevices();

    logDebug("enumerate midi devices");
    enumerateMidiOutputs();
    enumerateMidiInputs();

    resolveInputSelection();
    resolveOutputSelection();
    resolveMidiOutSelection();
    resolveMidiInSelection();
    logDebug("finished enumerateDevices");
}

void DeviceOptionsManager::enumerateInputDevicesPortAudio()
{
    logMessage("enumerateInputDevicesPortAudio");
    clearDeviceList(inputDevices);
    appendPortAudioDevices(*source, inputDevices, true);
    enumeratePortAudioLoopbackDevices();
    if (soundGeneratorInputEnabled)
        inputDevices.push_back(new DeviceInfoSoundGenerator(this));
    resolveInputSelection();
}

void DeviceOptionsManager::enumerateOutputDevicesPortAudio()
{
    logMessage("enumerateOutputDevicesPortAudio");
    clearDeviceList(outputDevices);
    appendPortAudioDevices(*source, outputDevices, false);
    resolveOutputSelection();
    resolveSignalOutSelection();
}

void DeviceOptionsManager::enumerateRtAudioDevices(int rtApi, bool inputs, bool outputs)
{
    if (rtApi == AudioBackendContext::RtApiAsio && !enableASIO)
        return;
    const QString prefix = AudioBackendContext::getRtAudioApiPrefix(rtApi);
    for (const RtAudioDeviceRecord& device : source->rtAudioDevices(rtApi)) {
        const QString name = prefix + QString::fromStdString(device.name);
        if (inputs && device.inputChannels > 0) {
            auto* entry = new DeviceInfoRtAudio(name, rtApi, device.id, device);
            inputDevices.push_back(entry);
            if (rtApi == AudioBackendContext::RtApiCoreAudio)
                qDebug() << "audio device id: " << QString::fromStdString(entry->deviceKey);
        }
        if (outputs && device.outputChannels > 0)
            outputDevices.push_back(new DeviceInfoRtAudio(name, rtApi, device.id, device));
    }
}

void DeviceOptionsManager::enumerateCoreAudioTapDevices()
{
    if (!coreAudioTapEnabled)
        return;
    if (!source->tapsSupported()) {
        logMessage("CoreAudioTap: system-audio taps are not supported on this system");
        return;
    }
    logMessage("enumerateCoreAudioTapDevices");
    for (const AudioDeviceSource::TappableApp& app : source->tappableApps()) {
        if (app.appId.isEmpty() || listCoreAudioTapAppSources)
            inputDevices.push_back(new DeviceInfoCoreAudioTap(app.displayName, app.appId, app.sampleRate));
    }
}

void DeviceOptionsManager::enumeratePortAudioLoopbackDevices()
{
    if (enableWASAPI_Loopback)
        logMessage("enumeratePortAudioLoopbackDevices");
}

void DeviceOptionsManager::enumerateMidiOutputs()
{
    midiOutputNames.clear();
    midiOutputNames.push_back(text(StringTable::STR_NO_MIDI_OUTPUT));
    midiOutputNames.push_back(text(StringTable::STR_INTERNAL_SYNTHESIZER));
    if (midiOutDevice3.empty())
        midiOutDevice3 = midiOutputNames[1];
    if (const auto ports = source->midiOutputPorts())
        midiOutputNames.insert(midiOutputNames.end(), ports->begin(), ports->end());
}

void DeviceOptionsManager::enumerateMidiInputs()
{
    midiInputNames.clear();
    midiInputNames.push_back(text(StringTable::STR_NO_MIDI_INPUT));
    if (const auto ports = source->midiInputPorts())
        midiInputNames.insert(midiInputNames.end(), ports->begin(), ports->end());
}

void DeviceOptionsManager::enumerateMidiDevices()
{
    enumerateMidiInputs();
    enumerateMidiOutputs();
}

std::string DeviceOptionsManager::deviceListText()
{
    std::ostringstream out;
    out << "Input Devices:\n";
    for (const DeviceInfo* input : inputDevices)
        out << "   " << input->displayName().toStdString() << "\n";
    out << "Output Devices:\n";
    for (const DeviceInfo* output : outputDevices)
        out << "   " << output->name.toStdString() << "\n";
    out << "Midiout Devices:\n";
    for (const std::string& name : midiOutputNames)
        out << "   " << name << "\n";
    out << "Midiin Devices:\n";
    for (const std::string& name : midiInputNames)
        out << "   " << name << "\n";
    for (int rtApi : AudioBackendContext::rtAudioApiList()) {
        if (rtApi == AudioBackendContext::RtApiAsio && !(audioRecordingAPI == ApiRtAudio && enableASIO))
            continue;
        listRtAudioDevices(rtApi, out);
    }
    return out.str();
}

void DeviceOptionsManager::logDeviceList()
{
    logMessage(deviceListText());
}

void DeviceOptionsManager::listRtAudioDevices(int rtApi, std::ostream& out)
{
    out << "\n\nDevices for RtAudio " << AudioBackendContext::getRtAudioApiPrefix(rtApi).toStdString() << "\n";
    for (const RtAudioDeviceRecord& device : source->rtAudioDevices(rtApi)) {
        out << "\nDevice Name = " << device.name << "\n";
        out << "Device ID = " << device.id << "\n";
        out << "Output Channels = " << device.outputChannels << "\n";
        out << "Input Channels = " << device.inputChannels << "\n";
        out << "Duplex Channels = " << device.duplexChannels << "\n";
        out << (device.isDefaultOutput ? "This is the default output device.\n"
                                       : "This is NOT the default output device.\n");
        out << (device.isDefaultInput ? "This is the default input device.\n"
                                      : "This is NOT the default input device.\n");
        if (device.nativeFormats == 0) {
            out << "No natively supported data formats(?)!\n";
            continue;
        }
        out << "Natively supported data formats:";
        appendFormats(out, device.nativeFormats);
        if (device.preferredSampleRate != 0)
            out << "preferred sample rate: " << device.preferredSampleRate << "\n";
    }
}

bool DeviceOptionsManager::hasMidiDeviceCountChanged()
{
    std::string error;
    const std::optional<int> outputs = source->freshMidiOutputPortCount(error);
    if (!outputs) {
        logError(error);
        return false;
    }
    const auto inputs = source->midiInputPorts();
    const std::size_t inputCount = inputs ? inputs->size() : 0;
    if (midiOutputNames.size() != static_cast<std::size_t>(*outputs) + 2 || midiInputNames.size() != inputCount + 1) {
        logMessage("Number of MIDI devices has changed.");
        logDeviceList();
        return true;
    }
    return false;
}

std::string DeviceOptionsManager::getDeviceListFingerprint(std::string& sortedHash)
{
    const DeviceListFingerprint fingerprint;
    sortedHash = fingerprint.sortedHash;
    return fingerprint.hash;
}
