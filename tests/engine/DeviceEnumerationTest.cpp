// Device enumeration over an injected system of devices: which devices each recording API lists
// and in what order, the "Tone Generator" pseudo input, tap sources, MIDI choices, the listing
// text, and an empty system (texts 68 and 69 from the player and recorder made for it).
#include "DeviceEnumerationFakeSource.h"

#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceInfoRtAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/RecorderBase.h"

#include "core/StringTableQt.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QMutex>

#include <memory>

namespace DeviceEnumerationTest {

using Fake = DeviceEnumerationFakeSource;

int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

struct Fixture
{
    StringTableQt texts;
    std::shared_ptr<Fake> system = std::make_shared<Fake>();
    DeviceOptionsManager options;

    Fixture() { options.setDeviceSource(system); }

    static std::vector<QString> names(const std::vector<DeviceInfo*>& list)
    {
        std::vector<QString> result;
        for (const DeviceInfo* device : list)
            result.push_back(device->name);
        return result;
    }
};

TEST(DeviceEnumeration, PortAudioListsLinuxHostApisInputsAndOutputsSeparately)
{
    Fixture f;
    f.system->portAudio = {
        Fake::portAudioDevice(0, "HDA Intel: ALC (hw:0,0)", 2, 2),
        Fake::portAudioDevice(1, "USB Mic (hw:1,0)", 2, 0, 8, 44100.9),
        Fake::portAudioDevice(2, "oss-dsp", 2, 2, 7),   // OSS is not listed
        Fake::portAudioDevice(3, "system", 2, 8, 12),    // JACK
        Fake::portAudioDevice(4, "Speakers", 0, 2),
    };
    f.options.audioRecordingAPI = DeviceOptionsManager::ApiPortAudio;
    f.options.enumerateDevices(true);

    EXPECT_EQ(f.system->portAudioRestarts, std::vector<bool>{true});
    EXPECT_EQ(Fixture::names(f.options.inputDevices),
              (std::vector<QString>{"HDA Intel: ALC (hw:0,0)", "USB Mic (hw:1,0)", "system", "Tone Generator"}));
    EXPECT_EQ(Fixture::names(f.options.outputDevices),
              (std::vector<QString>{"HDA Intel: ALC (hw:0,0)", "system", "Speakers"}));
    // A device with both directions is two separate entries.
    EXPECT_NE(f.options.inputDevices[0], f.options.outputDevices[0]);

    const auto* usb = dynamic_cast<DeviceInfoPortAudio*>(f.options.inputDevices[1]);
    ASSERT_NE(usb, nullptr);
    EXPECT_EQ(usb->paDeviceIndex, 1);
    EXPECT_EQ(usb->hostApiType, 8);
    EXPECT_EQ(usb->apiCode, 0);
    EXPECT_EQ(usb->getDefaultSampleRate(), 44100);
    EXPECT_EQ(usb->deviceKey, "USB Mic (hw:1,0)"); // inputs carry the system key, outputs none
    EXPECT_EQ(f.options.outputDevices[2]->deviceKey, "");
    EXPECT_EQ(f.options.inputDevices[3]->type, DeviceInfo::TypeSoundGenerator);
    EXPECT_EQ(f.options.inputDevices[3]->getDefaultSampleRate(), f.options.waveGeneratorSamplingRate2);

    int hostApi = -1;
    f.options.selectedOutput = 1;
    EXPECT_EQ(f.options.getPortAudioOutputDevice(hostApi, 0), 3);
    EXPECT_EQ(hostApi, 12);
    EXPECT_EQ(f.options.getPortAudioInputDevice(), 0);
}

TEST(DeviceEnumeration, RtAudioListsEachLinuxApiWithItsPrefixThenTheToneGenerator)
{
    Fixture f;
    f.system->portAudio = {Fake::portAudioDevice(0, "pulse", 32, 32), Fake::portAudioDevice(1, "default", 32, 32)};
    f.system->rtAudio[4] = {Fake::rtDevice(1, "CI_Output", 0, 2), Fake::rtDevice(2, "CI_Mic", 1, 0)};
    f.system->rtAudio[2] = {Fake::rtDevice(1, "default", 2, 2)};
    f.system->rtAudio[3] = {Fake::rtDevice(1, "system", 2, 2)};
    f.options.audioRecordingAPI = DeviceOptionsManager::ApiRtAudio;
    f.options.enumerateDevices(false);

    EXPECT_EQ(Fixture::names(f.options.inputDevices),
              (std::vector<QString>{"CI_Mic", "ALSA: default", "JACK: system", "Tone Generator"}));
    EXPECT_EQ(Fixture::names(f.options.outputDevices), (std::vector<QString>{"pulse", "default"}));
    const auto* mic = dynamic_cast<DeviceInfoRtAudio*>(f.options.inputDevices[0]);
    ASSERT_NE(mic, nullptr);
    EXPECT_EQ(mic->hostApiType, 4);
    EXPECT_EQ(mic->rtDeviceId, 2u);
    EXPECT_EQ(mic->getDefaultSampleRate(), 48000);
    EXPECT_EQ(mic->deviceKey, "CI_Mic");
    EXPECT_EQ(mic->information.sampleRates, (std::vector<unsigned>{44100, 48000}));
}

TEST(DeviceEnumeration, OnlyTheToneGeneratorWhenNoBackEndHasInputs)
{
    Fixture f;
    f.options.audioRecordingAPI = DeviceOptionsManager::ApiRtAudio;
    DeviceEnumerationLog log;
    f.options.enumerateDevices(false);
    ASSERT_EQ(f.options.inputDevices.size(), 1u);
    EXPECT_TRUE(f.options.isInputSoundGenerator());
    EXPECT_EQ(f.options.findSoundGeneratorInput(), 0);
    f.options.waveGeneratorSamplingRate2 = 22050;
    EXPECT_EQ(f.options.getSelectedInputDefaultSampleRate(), 22050);

    f.options.logDeviceList();
    const std::string text = log.text();
    // The log keeps every message on one line: the list's line breaks are written as \n.
    for (const char* line : {"enumerateDevices", "enumeratePortAudioLoopbackDevices", "enumerateOutputDevicesPortAudio",
                             "Input Devices:\\n   Tone Generator (Api: 0, ID: )\\nOutput Devices:\\nMidiout Devices:\\n"
                             "   no MIDI output\\n   Internal software synthesizer\\nMidiin Devices:\\n   no MIDI input\\n",
                             "\\n\\nDevices for RtAudio \\n", "\\n\\nDevices for RtAudio ALSA: \\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n--- log:\n" << text;
    }
}

TEST(DeviceEnumeration, EmptySystemListsNothingAndPlayerAndRecorderSayWhy)
{
    Fixture f;
    f.options.soundGeneratorInputEnabled = false;
    f.options.audioRecordingAPI = DeviceOptionsManager::ApiPortAudio;
    f.options.inputDevice = "USB Mic";
    f.options.enumerateDevices(false);

    EXPECT_TRUE(f.options.inputDevices.empty());
    EXPECT_TRUE(f.options.outputDevices.empty());
    EXPECT_EQ(f.options.getSelectedInputDevice(), nullptr);
    EXPECT_EQ(f.options.getSelectedOutputDevice(), nullptr);
    EXPECT_EQ(f.options.getOutputDeviceCount(), 0);
    int hostApi = 77;
    EXPECT_EQ(f.options.getPortAudioOutputDevice(hostApi, 0), -1);
    EXPECT_EQ(f.options.getPortAudioOutputDevice(hostApi, 1), -1);
    EXPECT_EQ(hostApi, 77);
    EXPECT_EQ(f.options.getPortAudioInputDevice(), -1);
    EXPECT_EQ(f.options.inputDevice, QStringLiteral("USB Mic"));

    DeviceEnumerationLog log;
    QBasicMutex lock;
    std::unique_ptr<PlayerBase> player(DeviceOptionsManager::createDevicePlayer(&f.options, &lock, 0, 0));
    ASSERT_NE(player, nullptr);
    player->start(true);
    EXPECT_FALSE(player->isActive(true));
    std::unique_ptr<RecorderBase> recorder(DeviceOptionsManager::createRecorder(&f.options, nullptr, true));
    ASSERT_NE(recorder, nullptr);
    EXPECT_FALSE(recorder->start());
    const std::string text = log.text();
    EXPECT_NE(text.find("Cannot start playback because there is no playback device."), std::string::npos) << text;
    EXPECT_EQ(occurrences(text, "Cannot record because there are no recording devices present."), 1) << text;

    // Shown once until the devices are scanned again.
    EXPECT_FALSE(recorder->start());
    EXPECT_EQ(occurrences(log.text(), "Cannot record because there are no recording devices present."), 1);
    f.options.enumerateDevices(true);
    EXPECT_FALSE(recorder->start());
    EXPECT_EQ(occurrences(log.text(), "Cannot record because there are no recording devices present."), 2);
}

TEST(DeviceEnumeration, TapSourcesFollowTheirSwitches)
{
    Fixture f;
    f.system->taps = true;
    f.system->apps = {{"System Audio", "", 48000}, {"Player", "org.example.player", 44100}};
    f.options.audioRecordingAPI = DeviceOptionsManager::ApiCoreAudioTap;
    f.system->portAudio = {Fake::portAudioDevice(0, "pulse", 2, 2)};

    f.options.enumerateDevices(false);
    EXPECT_EQ(Fixture::names(f.options.inputDevices), std::vector<QString>{"System Audio"});
    EXPECT_EQ(f.options.inputDevices[0]->getDefaultSampleRate(), 48000);
    EXPECT_EQ(f.options.inputDevices[0]->apiCode, 3);

    f.options.listCoreAudioTapAppSources = true;
    f.options.enumerateDevices(false);
    EXPECT_EQ(Fixture::names(f.options.inputDevices), (std::vector<QString>{"System Audio", "Player"}));

    f.options.coreAudioTapEnabled = false;
    f.options.enumerateDevices(false);
    EXPECT_TRUE(f.options.inputDevices.empty());

    // The real system offers taps only while a sound server answers: none without one.
    const QByteArray server = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", ("unix:" + TestEnv::makeTempDir("no-server") + "/native").toUtf8());
    DeviceOptionsManager plain;
    EXPECT_FALSE(plain.deviceSource().tapsSupported());
    if (server.isEmpty())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", server);
}

TEST(DeviceEnumeration, AsioIsAskedOnlyWhenEnabled)
{
    Fixture f;
    f.system->rtAudio[6] = {Fake::rtDevice(1, "Interface", 2, 2)};
    f.options.enumerateRtAudioDevices(6, true, true);
    EXPECT_TRUE(f.options.inputDevices.empty());
    EXPECT_FALSE(f.system->hasRtAudioInstance(6));

    f.options.enableASIO = true;
    f.options.enumerateRtAudioDevices(6, true, true);
    EXPECT_TRUE(f.system->hasRtAudioInstance(6));
    EXPECT_EQ(Fixture::names(f.options.inputDevices), std::vector<QString>{"ASIO: Interface"});
    EXPECT_EQ(Fixture::names(f.options.outputDevices), std::vector<QString>{"ASIO: Interface"});
}

TEST(DeviceEnumeration, RtAudioListingText)
{
    Fixture f;
    RtAudioDeviceRecord rich = Fake::rtDevice(3, "CI_Mic", 1, 0);
    rich.duplexChannels = 0;
    rich.isDefaultInput = true;
    rich.nativeFormats = 0x1 | 0x4 | 0x20;
    rich.preferredSampleRate = 48000;
    RtAudioDeviceRecord bare = Fake::rtDevice(4, "Odd", 0, 2);
    bare.nativeFormats = 0;
    f.system->rtAudio[4] = {rich, bare};
    std::ostringstream out;
    f.options.listRtAudioDevices(4, out);
    EXPECT_EQ(out.str(), "\n\nDevices for RtAudio \n"
                         "\nDevice Name = CI_Mic\nDevice ID = 3\nOutput Channels = 0\nInput Channels = 1\n"
                         "Duplex Channels = 0\nThis is NOT the default output device.\nThis is the default input device.\n"
                         "Natively supported data formats:  8-bit int\n  24-bit int\n  64-bit float\n"
                         "preferred sample rate: 48000\n"
                         "\nDevice Name = Odd\nDevice ID = 4\nOutput Channels = 2\nInput Channels = 0\n"
                         "Duplex Channels = 0\nThis is NOT the default output device.\n"
                         "This is NOT the default input device.\nNo natively supported data formats(?)!\n");
}

TEST(DeviceEnumeration, MidiChoicesAndTheirCountCheck)
{
    Fixture f;
    f.system->midiOut = std::vector<std::string>{"Synth A", "Synth B"};
    f.system->midiIn = std::vector<std::string>{};
    ASSERT_TRUE(f.options.midiOutDevice3.empty());
    f.options.enumerateDevices(false);
    EXPECT_EQ(f.options.midiOutputNames,
              (std::vector<std::string>{"no MIDI output", "Internal software synthesizer", "Synth A", "Synth B"}));
    EXPECT_EQ(f.options.midiInputNames, std::vector<std::string>{"no MIDI input"});
    EXPECT_EQ(f.options.midiOutDevice3, "Internal software synthesizer");
    EXPECT_EQ(f.options.selectedMidiOut, 1);

    DeviceEnumerationLog log;
    EXPECT_FALSE(f.options.hasMidiDeviceCountChanged());
    EXPECT_EQ(log.text().find("Number of MIDI devices has changed."), std::string::npos);

    f.system->midiOut = std::vector<std::string>{"Synth A"}; // one port unplugged
    EXPECT_TRUE(f.options.hasMidiDeviceCountChanged());
    EXPECT_NE(log.text().find("Number of MIDI devices has changed."), std::string::npos);
    EXPECT_NE(log.text().find("Midiout Devices:"), std::string::npos);

    f.system->midiError = "MidiOutAlsa::initialize: error creating ALSA sequencer client object.";
    EXPECT_FALSE(f.options.hasMidiDeviceCountChanged());
    EXPECT_NE(log.text().find("(Error)   MidiOutAlsa::initialize"), std::string::npos);

    // Without MIDI clients only the fixed entries remain.
    f.system->midiOut.reset();
    f.system->midiIn.reset();
    f.options.enumerateMidiDevices();
    EXPECT_EQ(f.options.midiOutputNames.size(), 2u);
    EXPECT_EQ(f.options.midiInputNames.size(), 1u);
}

} // namespace DeviceEnumerationTest
