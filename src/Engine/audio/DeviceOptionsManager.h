#pragma once
// DeviceOptionsManager: everything known and remembered about audio and MIDI devices -- the chosen
// recording API, the devices of the last enumeration, the chosen input, output, signal-output,
// MIDI-output and MIDI-input devices (remembered by name), the input recording format, latencies,
// buffer counts, the tone-generator rate and latency, five playback volumes, two MIDI instrument
// numbers and the parent folder of the temporary recording folder.
//
// It is a settings record: element "DeviceOptions" of the settings profile. Reading never touches
// the device lists or the selected indices; the engine enumerates or resolves afterwards.
//
// Selections: a remembered name is matched by exact, case-sensitive equality with the entries of
// the last enumeration, first match in list order. Without a match:
//   input, output    -> index 0, the remembered name stays (a missing device stays preferred)
//   signal output    -> index 0, the name becomes the first output's (empty list: unchanged)
//   MIDI output      -> index 1 ("Internal software synthesizer"), the name becomes that entry's
//   MIDI input       -> index 0 ("no MIDI input"), the name becomes that entry's
// Indices read from outside (settings pages, stored values) are range-checked before use: an index
// outside its list selects nothing or falls back as above, never reads past a list.
//
// Units: sampling rates in Hz; inputLatencyOSX in milliseconds; outputLatency and
// waveGeneratorLatency in milliseconds as their consumers read them; volumes are linear gains.
//
// Ownership: inputDevices and outputDevices own their entries; pointers handed out stay valid only
// until the next enumeration. Threads: main thread only, no lock of its own; enumeration must not
// run while a stream opened from these entries is open.

#include "Engine/audio/DeviceInfo.h"
#include "Engine/audio/DeviceOptionsManagerBase.h"
#include "Engine/settings/LoadableFromXML.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <QMutex>
#include <ostream>
#include <string>
#include <vector>

class AudioDeviceSource;
class PlayerBase;
class RecorderBase;
namespace Options {
class SkarnelOptions;
}

class DeviceOptionsManager : public LoadableFromXML, public DeviceOptionsManagerBase
{
public:
    /// Recording APIs (audioRecordingAPI and DeviceInfo types 0 to 3).
    enum RecordingApi : int {
        ApiPortAudio = 0,
        ApiRtAudio = 1,
        ApiQt = 2,
        ApiCoreAudioTap = 3,
    };

    /// Constructor defaults; with `enumerate` ends with enumerateDevices(false).
    explicit DeviceOptionsManager(bool enumerate = false);
    /// Copies the settings, names, indices, format fields, capability and MIDI lists of `other`,
    /// not its device lists or its device source (this copy gets a fresh system source);
    /// enableDirectSound and enableASIO start false, soundGeneratorInputEnabled true.
    DeviceOptionsManager(const DeviceOptionsManager& other, bool enumerate);
    DeviceOptionsManager(const DeviceOptionsManager&) = delete;
    DeviceOptionsManager& operator=(const DeviceOptionsManager&) = delete;
    ~DeviceOptionsManager() override;

    // ---- settings element ----
    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override; // "DeviceOptions"

    // ---- DeviceOptionsManagerBase ----
    DeviceInfo* getSelectedInputDevice() const override;
    bool isInputSoundGenerator() const override;
    bool isInputCoreAudioTap() const override;
    int getInputSamplingRate() const override;
    int getInputBitDepthType() const override;
    int getInputChannelFormat() const override;
    int getInputChannelCount() const override;
    int getInputFirstChannel() const override;
    DeviceInfo* getSelectedOutputDevice() const override;
    int getOutputDeviceCount() const override;
    int getPortAudioOutputDevice(int& hostApiType, int which) const override;

    // ---- selection and lookup ----
    /// selectedInput when inside the list, else 0.
    int getSelectedInputIndex() const;
    /// Name of the selected input; empty when the index lies outside the list.
    QString getSelectedInputDeviceName() const;
    /// Index inside the list: remembers that entry's name and index. Outside: clears the name,
    /// index 0.
    void selectInputDevice(int index);
    /// Remembers `name` and selects its first entry (true); without one restores the previous
    /// name and index (false).
    bool selectInputDeviceByName(const QString& name);
    /// PortAudio device index of the selected input when it is a PortAudio entry, else -1.
    int getPortAudioInputDevice() const;
    /// Position of the first tone-generator input, -1 when none.
    int findSoundGeneratorInput() const;
    /// Default rate of the selected input in Hz, 0 when none is selected.
    int getSelectedInputDefaultSampleRate() const;
    /// Remembers the name of the output at `index` and selects its first entry. An index outside
    /// the list changes nothing.
    void selectOutputDevice(int index);
    int getSelectedOutputIndex() const;
    QString getSelectedOutputDeviceName() const;
    /// Replaces `names` with the names of all outputs in list order.
    void getOutputDeviceNames(QStringList& names) const;
    /// Remembers the output at `index` as the signal output, then resolveSignalOutSelection. An
    /// index outside the list changes nothing.
    void selectSignalOutDevice(int index);
    /// Remember the MIDI port at `index`, then resolve. An index outside the list changes nothing.
    void selectMidiOutDevice(int index);
    void selectMidiInDevice(int index);
    /// Name at the selected MIDI index; empty when the index lies outside the list.
    std::string getSelectedMidiOutName() const;
    std::string getSelectedMidiInName() const;

    /// Match the remembered names against the lists (see the table at the top).
    bool resolveInputSelection();
    void resolveOutputSelection();
    void resolveSignalOutSelection();
    void resolveMidiOutSelection();
    void resolveMidiInSelection();
    /// enumerateDevices(false), then resolves all five selections.
    void refreshDevices();

    void setAudioRecordingApi(int api) { audioRecordingAPI = api; }
    void setEnableWasapiLoopback(bool on) { enableWASAPI_Loopback = on; }
    void setMidiOutInstrument(int instrument) { midiOutInstrument = instrument; }
    void setTonePlayerInstrument(int instrument) { tonePlayerInstrument = instrument; }
    /// Stores a usable folder (IO::isUsableFolder) with a trailing "/"; otherwise changes nothing.
    void setRecordingTempFolder(const char* path);
    /// The temporary recording folder: recordingTempFolder + "tervane-hvk-Temp/" when the user chose
    /// a folder other than the shared system temporary folder; otherwise "tervane-hvk-Temp/" in this
    /// user's private cache folder (RecordingTempFolders), never a fixed name in the shared one.
    std::string getRecordingTempFolder() const;
    /// Always true.
    bool isInputFormatSupported() const { return true; }

    /// "PortAudio", "RtAudio", "Qt", "CoreAudioTap" for 0 to 3; "Unknown" otherwise.
    static QString getApiName(int api);
    /// The input, output or MIDI-output lists of a and b differ in length.
    static bool deviceListsDiffer(const DeviceOptionsManager& a, const DeviceOptionsManager& b);
    /// Position of the first string equal to `name` in [first, last), `fallback` when none.
    static int indexOfName(std::vector<std::string>::const_iterator first, std::vector<std::string>::const_iterator last,
                           const std::string& name, int fallback);
    /// API 0, 2, 3: !flag; API 1: flag; other: false.
    static bool isApiFlagged(int api, bool flag);

    // ---- enumeration ----
    /// The full pass: PortAudio (re)started, lists rebuilt, MIDI choices rebuilt, selections
    /// resolved.
    void enumerateDevices(bool restartPortAudio);
    /// The recording back end (audioRecordingAPI) whose inputs the lists hold; -1 before the first
    /// enumeration.
    int getListedRecordingApi() const { return listedRecordingApi; }
    void enumerateInputDevicesPortAudio();
    void enumerateOutputDevicesPortAudio();
    void enumerateRtAudioDevices(int rtApi, bool inputs, bool outputs);
    void enumerateCoreAudioTapDevices();
    void enumeratePortAudioLoopbackDevices();
    void enumerateMidiOutputs();
    void enumerateMidiInputs();
    void enumerateMidiDevices();
    /// Writes the device listing to the log at level Message.
    void logDeviceList();
    /// The device listing text that logDeviceList writes.
    std::string deviceListText();
    /// Appends the RtAudio listing of one API.
    void listRtAudioDevices(int rtApi, std::ostream& out);
    /// Whether the MIDI port counts differ from the lists (then logs the listing).
    bool hasMidiDeviceCountChanged();
    /// The SHA-1 fingerprint of PortAudio's device list (DeviceListFingerprint): returns the hash
    /// of the list in PortAudio's order and stores the hash of the sorted list in `sortedHash`.
    std::string getDeviceListFingerprint(std::string& sortedHash);

    /// The source the enumeration asks (owned, shared with nobody else). Replacing it drops the
    /// previous source and its RtAudio instances; null restores the system's.
    void setDeviceSource(std::shared_ptr<AudioDeviceSource> source);
    AudioDeviceSource& deviceSource() const { return *source; }

    /// Deletes every entry of the list, last first.
    static void clearDeviceList(std::vector<DeviceInfo*>& list);

    // ---- input format capabilities and repair (InputFormatCapabilities.cpp) ----
    void enumerateValidSettings(RecorderBase& recorder);
    void applyRecorderFormats(RecorderBase& recorder);
    void setInputSamplingRate(int hz);
    void selectInputSamplingRate(int index);
    int getInputSamplingRateIndex() const;
    int indexOfInputSamplingRate(int hz) const;
    bool isInputSamplingRateSupported(int hz) const;
    int getBitDepthIndex() const;
    int getChannelFormatIndex() const;
    bool isChannelFormatSupported(int format) const;
    void setWaveGeneratorSamplingRateIndex(int index);
    int getWaveGeneratorSamplingRateIndex() const;

    // ---- recorder and player factories (owned by the caller) ----
    static RecorderBase* createRecorder(DeviceOptionsManager* deviceOptions, Options::SkarnelOptions* options,
                                        bool useSelectedDevice);
    static PlayerBase* createPlayer(DeviceOptionsManager* deviceOptions, QBasicMutex* lock, int type, int outputSelector);
    static PlayerBase* createDevicePlayer(DeviceOptionsManager* deviceOptions, QBasicMutex* lock, int type,
                                          int outputSelector);

    // ---- fields (persisted ones carry their attribute names) ----
    int audioRecordingAPI = ApiPortAudio;
    int listedRecordingApi = -1; // not persisted
    bool enableDirectSound = false;
    bool enableWASAPI_Loopback = true;
    bool coreAudioTapEnabled = true;        // not persisted
    bool listCoreAudioTapAppSources = false;
    bool enableASIO = false;
    bool soundGeneratorInputEnabled = true; // not persisted
    std::vector<DeviceInfo*> inputDevices;  // owned
    QString inputDevice;
    int selectedInput = 0;
    int inputFirstChannel = 0;
    int inputSamplingRate2 = 44100;
    std::vector<int> inputSamplingRates;
    std::vector<int> inputChannelFormats;
    std::vector<int> inputBitDepthTypes;
    int inputBitDepthType = 0;
    int inputChannelFormat3 = 0;
    int inputBuffers = 4;
    int inputLatencyOSX = 17;
    std::vector<DeviceInfo*> outputDevices; // owned
    QString outputDevice;
    int selectedOutput = 0;
    int outputLatency = 100;
    QString signalOutDevice;
    int selectedSignalOut = 0;
    std::vector<std::string> midiOutputNames;
    std::string midiOutDevice3;
    int selectedMidiOut = 0;
    std::vector<std::string> midiInputNames;
    std::string midiInDevice;
    int selectedMidiIn = 0;
    int midiOutInstrument = 0;
    int tonePlayerInstrument = 92;
    int waveGeneratorSamplingRate2 = 44100;
    int waveGeneratorLatency = 80;
    float vowelChartVolume = 1.0f;
    float playbackVolume = 1.0f;
    float pianoVolume = 1.0f;
    float overtoneVolume = 1.0f;
    float recordingPlaybackVolume = 1.0f;
    std::string recordingTempFolder;
    /// Players go through the mixer bus; off, not persisted, no setter.
    bool mixerBusEnabled = false;

private:
    std::shared_ptr<AudioDeviceSource> source;
};
