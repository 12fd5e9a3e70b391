#include "Engine/audio/DeviceOptionsManager.h"

#include "Engine/audio/AudioDeviceSource.h"
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/SystemAudioDeviceSource.h"
#include "Engine/filestore/RecordingTempFolders.h"
#include "Engine/settings/XmlIntInRange.h"

#include "core/IO.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/IOTempFiles.h"

#include "platform/xml/XmlValues.h"

#include <algorithm>

namespace DeviceOptionsManagerImpl {

// Sampling rates a stored setting may hold; anything else reads as the fallback.
constexpr int standardRates[] = {11025, 22050, 44100, 48000};
constexpr int fallbackRate = 44100;

int standardRateOr44100(int hz)
{
    return std::find(std::begin(standardRates), std::end(standardRates), hz) != std::end(standardRates) ? hz
                                                                                                       : fallbackRate;
}

// Position of the first entry named exactly `name`, -1 when none.
int indexOfDevice(const std::vector<DeviceInfo*>& list, const QString& name)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->name == name)
            return static_cast<int>(i);
    }
    return -1;
}

template <typename List>
bool isInside(const List& list, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// The entry at `index`, or null when the index lies outside the list.
DeviceInfo* entryAt(const std::vector<DeviceInfo*>& list, int index)
{
    return isInside(list, index) ? list[static_cast<std::size_t>(index)] : nullptr;
}

QString attributeText(const XmlElement& element, const char* name)
{
    return QString::fromStdString(element.findAttribute(name).value());
}

} // namespace DeviceOptionsManagerImpl

using namespace DeviceOptionsManagerImpl;

DeviceOptionsManager::DeviceOptionsManager(bool enumerate)
    : recordingTempFolder(IO::withTrailingSlash(IO::tempPathStd())),
      source(std::make_shared<SystemAudioDeviceSource>())
{
    if (enumerate)
        enumerateDevices(false);
}

DeviceOptionsManager::DeviceOptionsManager(const DeviceOptionsManager& other, bool enumerate)
    : LoadableFromXML(other),
      DeviceOptionsManagerBase(other),
      audioRecordingAPI(other.audioRecordingAPI),
      enableWASAPI_Loopback(other.enableWASAPI_Loopback),
      coreAudioTapEnabled(other.coreAudioTapEnabled),
      listCoreAudioTapAppSources(other.listCoreAudioTapAppSources),
      inputDevice(other.inputDevice),
      selectedInput(other.selectedInput),
      inputFirstChannel(other.inputFirstChannel),
      inputSamplingRate2(other.inputSamplingRate2),
      inputSamplingRates(other.inputSamplingRates),
      inputChannelFormats(other.inputChannelFormats),
      inputBitDepthTypes(other.inputBitDepthTypes),
      inputBitDepthType(other.inputBitDepthType),
      inputChannelFormat3(other.inputChannelFormat3),
      inputBuffers(other.inputBuffers),
      inputLatencyOSX(other.inputLatencyOSX),
      outputDevice(other.outputDevice),
      selectedOutput(other.selectedOutput),
      outputLatency(other.outputLatency),
      signalOutDevice(other.signalOutDevice),
      selectedSignalOut(other.selectedSignalOut),
      midiOutputNames(other.midiOutputNames),
      midiOutDevice3(other.midiOutDevice3),
      selectedMidiOut(other.selectedMidiOut),
      midiInputNames(other.midiInputNames),
      midiInDevice(other.midiInDevice),
      selectedMidiIn(other.selectedMidiIn),
      midiOutInstrument(other.midiOutInstrument),
      tonePlayerInstrument(other.tonePlayerInstrument),
      waveGeneratorSamplingRate2(other.waveGeneratorSamplingRate2),
      waveGeneratorLatency(other.waveGeneratorLatency),
      vowelChartVolume(other.vowelChartVolume),
      playbackVolume(other.playbackVolume),
      pianoVolume(other.pianoVolume),
      overtoneVolume(other.overtoneVolume),
      recordingPlaybackVolume(other.recordingPlaybackVolume),
      recordingTempFolder(other.recordingTempFolder),
      source(std::make_shared<SystemAudioDeviceSource>())
{
    if (enumerate)
        enumerateDevices(false);
}

DeviceOptionsManager::~DeviceOptionsManager()
{
    clearDeviceList(inputDevices);
    clearDeviceList(outputDevices);
}

void DeviceOptionsManager::clearDeviceList(std::vector<DeviceInfo*>& list)
{
    while (!list.empty()) {
        delete list.back();
        list.pop_back();
    }
}

void DeviceOptionsManager::setDeviceSource(std::shared_ptr<AudioDeviceSource> newSource)
{
    source = newSource ? std::move(newSource) : std::make_shared<SystemAudioDeviceSource>();
}

// ---- settings element ----

std::string DeviceOptionsManager::getElementName() const
{
    return "DeviceOptions";
}

void DeviceOptionsManager::readXML(const XmlElement& element)
{
    getXmlIntInRange(audioRecordingAPI, element, "audioRecordingAPI", 4, ApiRtAudio);
    getXmlBool(enableWASAPI_Loopback, element, "enableWASAPI_Loopback");
    getXmlBool(enableDirectSound, element, "enableDirectSound");
    getXmlBool(enableASIO, element, "enableASIO");
    getXmlBool(listCoreAudioTapAppSources, element, "listCoreAudioTapAppSources");
    inputDevice = attributeText(element, "inputDevice");
    getXmlInt(inputFirstChannel, element, "inputFirstChannel");
    getXmlInt(inputSamplingRate2, element, "inputSamplingRate2");
    getXmlInt(waveGeneratorSamplingRate2, element, "waveGeneratorSamplingRate2");
    inputSamplingRate2 = standardRateOr44100(inputSamplingRate2);
    waveGeneratorSamplingRate2 = standardRateOr44100(waveGeneratorSamplingRate2);
    getXmlInt(waveGeneratorLatency, element, "waveGeneratorLatency");
    getXmlIntInRange(inputBitDepthType, element, "inputBitDepthType", 3, 0);
    getXmlIntInRange(inputChannelFormat3, element, "inputChannelFormat3", 6, 1);
    getXmlInt(inputBuffers, element, "inputBuffers");
    getXmlInt(inputLatencyOSX, element, "inputLatencyOSX");
    getXmlInt(outputLatency, element, "outputLatency");
    getXmlFloat(vowelChartVolume, element, "vowelChartVolume");
    getXmlFloat(playbackVolume, element, "playbackVolume");
    getXmlFloat(pianoVolume, element, "pianoVolume");
    getXmlFloat(overtoneVolume, element, "overtoneVolume");
    getXmlFloat(recordingPlaybackVolume, element, "recordingPlaybackVolume");
    outputDevice = attributeText(element, "outputDevice");
    signalOutDevice = attributeText(element, "signalOutDevice");
    getXmlNonEmptyString(midiOutDevice3, element, "midiOutDevice3");
    getXmlNonEmptyString(midiInDevice, element, "midiInDevice");
    getXmlInt(midiOutInstrument, element, "midiOutInstrument");
    getXmlInt(tonePlayerInstrument, element, "tonePlayerInstrument");
    std::string folder;
    if (getXmlNonEmptyString(folder, element, "recordingTempFolder") && IO::isUsableFolder(QString::fromStdString(folder)))
        recordingTempFolder = folder;
}

void DeviceOptionsManager::writeXML(XmlElement element)
{
    setXmlString(element, "inputDevice", inputDevice.toStdString());
    setXmlInt(element, "inputFirstChannel", inputFirstChannel);
    setXmlInt(element, "inputSamplingRate2", inputSamplingRate2);
    setXmlInt(element, "inputBitDepthType", inputBitDepthType);
    setXmlInt(element, "inputChannelFormat3", inputChannelFormat3);
    setXmlInt(element, "inputBuffers", inputBuffers);
    setXmlInt(element, "inputLatencyOSX", inputLatencyOSX);
    setXmlInt(element, "outputLatency", outputLatency);
    setXmlFloat(element, "vowelChartVolume", vowelChartVolume);
    setXmlFloat(element, "playbackVolume", playbackVolume);
    setXmlFloat(element, "pianoVolume", pianoVolume);
    setXmlFloat(element, "overtoneVolume", overtoneVolume);
    setXmlFloat(element, "recordingPlaybackVolume", recordingPlaybackVolume);
    setXmlInt(element, "audioRecordingAPI", audioRecordingAPI);
    setXmlBool(element, "enableWASAPI_Loopback", enableWASAPI_Loopback);
    setXmlBool(element, "enableASIO", enableASIO);
    setXmlBool(element, "enableDirectSound", enableDirectSound);
    setXmlBool(element, "listCoreAudioTapAppSources", listCoreAudioTapAppSources);
    setXmlInt(element, "waveGeneratorSamplingRate2", waveGeneratorSamplingRate2);
    setXmlInt(element, "waveGeneratorLatency", waveGeneratorLatency);
    setXmlString(element, "outputDevice", outputDevice.toStdString());
    setXmlString(element, "signalOutDevice", signalOutDevice.toStdString());
    setXmlString(element, "midiOutDevice3", midiOutDevice3);
    setXmlString(element, "midiInDevice", midiInDevice);
    setXmlInt(element, "midiOutInstrument", midiOutInstrument);
    setXmlInt(element, "tonePlayerInstrument", tonePlayerInstrument);
    std::string folder = recordingTempFolder;
    std::string systemTemp = IO::tempPathStd();
    if (!IO::isSamePath(folder, systemTemp))
        setXmlString(element, "recordingTempFolder", recordingTempFolder);
}

// ---- DeviceOptionsManagerBase ----

DeviceInfo* DeviceOptionsManager::getSelectedInputDevice() const
{
    return entryAt(inputDevices, selectedInput);
}

bool DeviceOptionsManager::isInputSoundGenerator() const
{
    const DeviceInfo* input = getSelectedInputDevice();
    return input && input->type == DeviceInfo::TypeSoundGenerator;
}

bool DeviceOptionsManager::isInputCoreAudioTap() const
{
    const DeviceInfo* input = getSelectedInputDevice();
    return input && input->type == DeviceInfo::TypeCoreAudioTap;
}

int DeviceOptionsManager::getInputSamplingRate() const
{
    return inputSamplingRate2;
}

int DeviceOptionsManager::getInputBitDepthType() const
{
    return inputBitDepthType;
}

int DeviceOptionsManager::getInputChannelFormat() const
{
    return inputChannelFormat3;
}

int DeviceOptionsManager::getInputChannelCount() const
{
    return channelCountForFormat(inputChannelFormat3);
}

int DeviceOptionsManager::getInputFirstChannel() const
{
    return inputFirstChannel;
}

DeviceInfo* DeviceOptionsManager::getSelectedOutputDevice() const
{
    return entryAt(outputDevices, selectedOutput);
}

int DeviceOptionsManager::getOutputDeviceCount() const
{
    return static_cast<int>(outputDevices.size());
}

int DeviceOptionsManager::getPortAudioOutputDevice(int& hostApiType, int which) const
{
    const auto* device = dynamic_cast<const DeviceInfoPortAudio*>(
        entryAt(outputDevices, which == 1 ? selectedSignalOut : selectedOutput));
    if (!device)
        return -1;
    hostApiType = device->hostApiType;
    return device->paDeviceIndex;
}

// ---- selection and lookup ----

int DeviceOptionsManager::getSelectedInputIndex() const
{
    return isInside(inputDevices, selectedInput) ? selectedInput : 0;
}

QString DeviceOptionsManager::getSelectedInputDeviceName() const
{
    const DeviceInfo* input = getSelectedInputDevice();
    return input ? input->name : QString();
}

void DeviceOptionsManager::selectInputDevice(int index)
{
    if (const DeviceInfo* input = entryAt(inputDevices, index)) {
        inputDevice = input->name;
        selectedInput = index;
    } else {
        inputDevice.clear();
        selectedInput = 0;
    }
}

bool DeviceOptionsManager::selectInputDeviceByName(const QString& name)
{
    const QString previousName = inputDevice;
    const int previousIndex = selectedInput;
    inputDevice = name;
    if (resolveInputSelection())
        return true;
    inputDevice = previousName;
    selectedInput = previousIndex;
    return false;
}

int DeviceOptionsManager::getPortAudioInputDevice() const
{
    const auto* input = dynamic_cast<const DeviceInfoPortAudio*>(getSelectedInputDevice());
    return input ? input->paDeviceIndex : -1;
}

int DeviceOptionsManager::findSoundGeneratorInput() const
{
    for (std::size_t i = 0; i < inputDevices.size(); ++i) {
        if (inputDevices[i]->type == DeviceInfo::TypeSoundGenerator)
            return static_cast<int>(i);
    }
    return -1;
}

int DeviceOptionsManager::getSelectedInputDefaultSampleRate() const
{
    const DeviceInfo* input = getSelectedInputDevice();
    return input ? input->getDefaultSampleRate() : 0;
}

void DeviceOptionsManager::selectOutputDevice(int index)
{
    const DeviceInfo* output = entryAt(outputDevices, index);
    if (!output)
        return;
    outputDevice = output->name;
    resolveOutputSelection();
}

int DeviceOptionsManager::getSelectedOutputIndex() const
{
    return isInside(outputDevices, selectedOutput) ? selectedOutput : 0;
}

QString DeviceOptionsManager::getSelectedOutputDeviceName() const
{
    const DeviceInfo* output = getSelectedOutputDevice();
    return output ? output->name : QString();
}

void DeviceOptionsManager::getOutputDeviceNames(QStringList& names) const
{
    names.clear();
    for (const DeviceInfo* output : outputDevices)
        names.append(output->name);
}

void DeviceOptionsManager::selectSignalOutDevice(int index)
{
    const DeviceInfo* output = entryAt(outputDevices, index);
    if (!output)
        return;
    signalOutDevice = output->name;
    resolveSignalOutSelection();
}

void DeviceOptionsManager::selectMidiOutDevice(int index)
{
    if (!isInside(midiOutputNames, index))
        return;
    midiOutDevice3 = midiOutputNames[static_cast<std::size_t>(index)];
    resolveMidiOutSelection();
}

void DeviceOptionsManager::selectMidiInDevice(int index)
{
    if (!isInside(midiInputNames, index))
        return;
    midiInDevice = midiInputNames[static_cast<std::size_t>(index)];
    resolveMidiInSelection();
}

std::string DeviceOptionsManager::getSelectedMidiOutName() const
{
    return isInside(midiOutputNames, selectedMidiOut) ? midiOutputNames[static_cast<std::size_t>(selectedMidiOut)]
                                                      : std::string();
}

std::string DeviceOptionsManager::getSelectedMidiInName() const
{
    return isInside(midiInputNames, selectedMidiIn) ? midiInputNames[static_cast<std::size_t>(selectedMidiIn)]
                                                    : std::string();
}

bool DeviceOptionsManager::resolveInputSelection()
{
    const int found = indexOfDevice(inputDevices, inputDevice);
    selectedInput = found >= 0 ? found : 0;
    return found >= 0;
}

void DeviceOptionsManager::resolveOutputSelection()
{
    const int found = indexOfDevice(outputDevices, outputDevice);
    selectedOutput = found >= 0 ? found : 0;
}

void DeviceOptionsManager::resolveSignalOutSelection()
{
    const int found = indexOfDevice(outputDevices, signalOutDevice);
    selectedSignalOut = found >= 0 ? found : 0;
    if (found < 0 && !outputDevices.empty())
        signalOutDevice = outputDevices.front()->name;
}

void DeviceOptionsManager::resolveMidiOutSelection()
{
    selectedMidiOut = indexOfName(midiOutputNames.begin(), midiOutputNames.end(), midiOutDevice3, 1);
    if (isInside(midiOutputNames, selectedMidiOut))
        midiOutDevice3 = midiOutputNames[static_cast<std::size_t>(selectedMidiOut)];
}

void DeviceOptionsManager::resolveMidiInSelection()
{
    selectedMidiIn = indexOfName(midiInputNames.begin(), midiInputNames.end(), midiInDevice, 0);
    if (isInside(midiInputNames, selectedMidiIn))
        midiInDevice = midiInputNames[static_cast<std::size_t>(selectedMidiIn)];
}

void DeviceOptionsManager::refreshDevices()
{
    enumerateDevices(false);
    resolveInputSelection();
    resolveOutputSelection();
    resolveSignalOutSelection();
    resolveMidiOutSelection();
    resolveMidiInSelection();
}

void DeviceOptionsManager::setRecordingTempFolder(const char* path)
{
    if (path && IO::isUsableFolder(QString::fromUtf8(path)))
        recordingTempFolder = IO::withTrailingSlash(std::string(path));
}

std::string DeviceOptionsManager::getRecordingTempFolder() const
{
    // A fixed name in the shared temporary folder could be planted by another user first; the
    // default base is therefore this user's private cache folder.
    return RecordingTempFolders::recordingTempFolder(recordingTempFolder);
}

QString DeviceOptionsManager::getApiName(int api)
{
    switch (api) {
    case ApiPortAudio:
        return QStringLiteral("PortAudio");
    case ApiRtAudio:
        return QStringLiteral("RtAudio");
    case ApiQt:
        return QStringLiteral("Qt");
    case ApiCoreAudioTap:
        return QStringLiteral("CoreAudioTap");
    default:
        return QStringLiteral("Unknown");
    }
}

bool DeviceOptionsManager::deviceListsDiffer(const DeviceOptionsManager& a, const DeviceOptionsManager& b)
{
    return a.inputDevices.size() != b.inputDevices.size() || a.outputDevices.size() != b.outputDevices.size() ||
           a.midiOutputNames.size() != b.midiOutputNames.size();
}

int DeviceOptionsManager::indexOfName(std::vector<std::string>::const_iterator first,
                                      std::vector<std::string>::const_iterator last, const std::string& name,
                                      int fallback)
{
    const auto found = std::find(first, last, name);
    return found == last ? fallback : static_cast<int>(found - first);
}

bool DeviceOptionsManager::isApiFlagged(int api, bool flag)
{
    switch (api) {
    case ApiPortAudio:
    case ApiQt:
    case ApiCoreAudioTap:
        return !flag;
    case ApiRtAudio:
        return flag;
    default:
        return false;
    }
}
