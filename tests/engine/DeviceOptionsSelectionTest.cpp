// Devices remembered by name: exact matching against the last enumeration, the fallback index of
// each kind of selection and which names are rewritten; indices from outside are range-checked.
#include "DeviceEnumerationFakeSource.h"

#include "Engine/audio/DeviceOptionsManager.h"

#include "core/StringTableQt.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <memory>

namespace DeviceOptionsSelectionTest {

using Fake = DeviceEnumerationFakeSource;

struct Fixture
{
    StringTableQt texts;
    std::shared_ptr<Fake> system = std::make_shared<Fake>();
    DeviceOptionsManager options;

    Fixture()
    {
        system->portAudio = {Fake::portAudioDevice(0, "Built-in", 2, 2), Fake::portAudioDevice(1, "USB Mic", 1, 0),
                             Fake::portAudioDevice(2, "usb mic", 1, 0), Fake::portAudioDevice(3, "Headphones", 0, 2),
                             Fake::portAudioDevice(4, "USB Mic", 2, 0)};
        system->midiOut = std::vector<std::string>{"Synth A"};
        system->midiIn = std::vector<std::string>{"Keys"};
        options.setDeviceSource(system);
        options.audioRecordingAPI = DeviceOptionsManager::ApiPortAudio;
    }
};

TEST(DeviceOptionsSelection, RememberedNamesMatchExactlyAndFirstMatchWins)
{
    Fixture f;
    f.options.inputDevice = "USB Mic";
    f.options.outputDevice = "Headphones";
    f.options.signalOutDevice = "Headphones";
    f.options.midiOutDevice3 = "Synth A";
    f.options.midiInDevice = "Keys";
    f.options.enumerateDevices(false);
    EXPECT_EQ(f.options.selectedInput, 1); // not "usb mic", not the later "USB Mic"
    EXPECT_EQ(f.options.getSelectedInputDeviceName(), QStringLiteral("USB Mic"));
    EXPECT_EQ(f.options.selectedOutput, 1);
    EXPECT_EQ(f.options.selectedSignalOut, 1);
    EXPECT_EQ(f.options.getSelectedMidiOutName(), "Synth A");
    EXPECT_EQ(f.options.getSelectedMidiInName(), "Keys");
}

TEST(DeviceOptionsSelection, MissingDevicesFallBackByKind)
{
    Fixture f;
    f.options.inputDevice = "Gone Mic";
    f.options.outputDevice = "Gone Out";
    f.options.signalOutDevice = "Gone Signal";
    f.options.midiOutDevice3 = "Gone Synth";
    f.options.midiInDevice = "Gone Keys";
    f.options.selectedInput = 3;
    f.options.enumerateDevices(false);

    // Input and output: first entry, the remembered name stays and is written again.
    EXPECT_EQ(f.options.selectedInput, 0);
    EXPECT_EQ(f.options.inputDevice, QStringLiteral("Gone Mic"));
    EXPECT_EQ(f.options.selectedOutput, 0);
    EXPECT_EQ(f.options.outputDevice, QStringLiteral("Gone Out"));
    XmlDocument document = XmlDocument::parse("<DeviceOptions/>");
    f.options.writeXML(document.root());
    EXPECT_EQ(document.root().findAttribute("inputDevice").value(), "Gone Mic");
    EXPECT_EQ(document.root().findAttribute("outputDevice").value(), "Gone Out");

    // Signal output: first output, renamed to it. MIDI: the synthesizer and "no MIDI input".
    EXPECT_EQ(f.options.selectedSignalOut, 0);
    EXPECT_EQ(f.options.signalOutDevice, QStringLiteral("Built-in"));
    EXPECT_EQ(f.options.selectedMidiOut, 1);
    EXPECT_EQ(f.options.midiOutDevice3, "Internal software synthesizer");
    EXPECT_EQ(f.options.selectedMidiIn, 0);
    EXPECT_EQ(f.options.midiInDevice, "no MIDI input");

    // Without any output the signal output keeps its name.
    f.system->portAudio.clear();
    f.options.signalOutDevice = "Gone Signal";
    f.options.refreshDevices();
    EXPECT_EQ(f.options.signalOutDevice, QStringLiteral("Gone Signal"));
    EXPECT_EQ(f.options.selectedSignalOut, 0);
    EXPECT_EQ(f.options.getSelectedOutputDevice(), nullptr);
    EXPECT_EQ(f.options.getSelectedOutputDeviceName(), QString());
}

TEST(DeviceOptionsSelection, SelectingByIndexAndByName)
{
    Fixture f;
    f.options.enumerateDevices(false);
    ASSERT_EQ(f.options.inputDevices.size(), 5u); // four inputs and the Tone Generator

    f.options.selectInputDevice(2);
    EXPECT_EQ(f.options.inputDevice, QStringLiteral("usb mic"));
    EXPECT_EQ(f.options.selectedInput, 2);

    EXPECT_FALSE(f.options.selectInputDeviceByName("Nothing"));
    EXPECT_EQ(f.options.inputDevice, QStringLiteral("usb mic"));
    EXPECT_EQ(f.options.selectedInput, 2);
    EXPECT_TRUE(f.options.selectInputDeviceByName("Tone Generator"));
    EXPECT_EQ(f.options.selectedInput, 4);
    EXPECT_TRUE(f.options.isInputSoundGenerator());

    // An output is selected at the first entry of its name.
    f.options.selectOutputDevice(1);
    EXPECT_EQ(f.options.outputDevice, QStringLiteral("Headphones"));
    EXPECT_EQ(f.options.getSelectedOutputIndex(), 1);
    f.options.selectSignalOutDevice(0);
    int hostApi = 0;
    EXPECT_EQ(f.options.getPortAudioOutputDevice(hostApi, 1), 0);
    EXPECT_EQ(f.options.getPortAudioOutputDevice(hostApi, 0), 3);

    f.options.selectMidiOutDevice(2);
    EXPECT_EQ(f.options.midiOutDevice3, "Synth A");
    EXPECT_EQ(f.options.selectedMidiOut, 2);
    f.options.selectMidiInDevice(1);
    EXPECT_EQ(f.options.midiInDevice, "Keys");
    EXPECT_EQ(f.options.selectedMidiIn, 1);

    QStringList outputs{"stale"};
    f.options.getOutputDeviceNames(outputs);
    EXPECT_EQ(outputs, (QStringList{"Built-in", "Headphones"}));
}

TEST(DeviceOptionsSelection, IndicesOutsideTheListsAreNeverUsed)
{
    Fixture f;
    f.options.enumerateDevices(false);
    const QString output = f.options.outputDevice;

    for (int bad : {-1, 5, 99}) {
        SCOPED_TRACE(bad);
        f.options.selectInputDevice(2);
        f.options.selectInputDevice(bad); // no such entry: nothing selected
        EXPECT_EQ(f.options.inputDevice, QString());
        EXPECT_EQ(f.options.selectedInput, 0);

        f.options.selectOutputDevice(bad);
        f.options.selectSignalOutDevice(bad);
        f.options.selectMidiOutDevice(bad);
        f.options.selectMidiInDevice(bad);
        EXPECT_EQ(f.options.outputDevice, output);
        EXPECT_EQ(f.options.midiOutDevice3, "Internal software synthesizer");
        EXPECT_EQ(f.options.midiInDevice, "no MIDI input");

        // Indices set from outside (settings pages, stale values) read as no selection.
        f.options.selectedInput = bad;
        f.options.selectedOutput = bad;
        f.options.selectedSignalOut = bad;
        f.options.selectedMidiOut = bad;
        f.options.selectedMidiIn = bad;
        EXPECT_EQ(f.options.getSelectedInputDevice(), nullptr);
        EXPECT_EQ(f.options.getSelectedInputIndex(), 0);
        EXPECT_EQ(f.options.getSelectedInputDeviceName(), QString());
        EXPECT_EQ(f.options.getSelectedInputDefaultSampleRate(), 0);
        EXPECT_FALSE(f.options.isInputSoundGenerator());
        EXPECT_EQ(f.options.getPortAudioInputDevice(), -1);
        EXPECT_EQ(f.options.getSelectedOutputDevice(), nullptr);
        EXPECT_EQ(f.options.getSelectedOutputIndex(), 0);
        int hostApi = 5;
        EXPECT_EQ(f.options.getPortAudioOutputDevice(hostApi, 0), -1);
        EXPECT_EQ(f.options.getPortAudioOutputDevice(hostApi, 1), -1);
        EXPECT_EQ(hostApi, 5);
        EXPECT_EQ(f.options.getSelectedMidiOutName(), "");
        EXPECT_EQ(f.options.getSelectedMidiInName(), "");
        f.options.refreshDevices();
    }
}

TEST(DeviceOptionsSelection, SmallTables)
{
    EXPECT_EQ(DeviceOptionsManager::getApiName(0), QStringLiteral("PortAudio"));
    EXPECT_EQ(DeviceOptionsManager::getApiName(1), QStringLiteral("RtAudio"));
    EXPECT_EQ(DeviceOptionsManager::getApiName(2), QStringLiteral("Qt"));
    EXPECT_EQ(DeviceOptionsManager::getApiName(3), QStringLiteral("CoreAudioTap"));
    EXPECT_EQ(DeviceOptionsManager::getApiName(4), QStringLiteral("Unknown"));
    const int counts[] = {1, 2, 1, 1, 2, 2, 2};
    for (int format = 0; format < 7; ++format)
        EXPECT_EQ(channelCountForFormat(format), counts[format]) << format;
    EXPECT_EQ(channelCountForFormat(-1), 2);
    for (int api : {0, 2, 3}) {
        EXPECT_TRUE(DeviceOptionsManager::isApiFlagged(api, false));
        EXPECT_FALSE(DeviceOptionsManager::isApiFlagged(api, true));
    }
    EXPECT_TRUE(DeviceOptionsManager::isApiFlagged(1, true));
    EXPECT_FALSE(DeviceOptionsManager::isApiFlagged(1, false));
    EXPECT_FALSE(DeviceOptionsManager::isApiFlagged(4, true));
    const std::vector<std::string> names{"a", "b", "a"};
    EXPECT_EQ(DeviceOptionsManager::indexOfName(names.begin(), names.end(), "a", 7), 0);
    EXPECT_EQ(DeviceOptionsManager::indexOfName(names.begin() + 1, names.end(), "a", 7), 1);
    EXPECT_EQ(DeviceOptionsManager::indexOfName(names.begin(), names.end(), "c", 7), 7);
}

TEST(DeviceOptionsSelection, CopyKeepsSettingsButNotDevices)
{
    Fixture f;
    f.options.inputDevice = "USB Mic";
    f.options.enableASIO = true;
    f.options.enableDirectSound = true;
    f.options.soundGeneratorInputEnabled = false;
    f.options.inputChannelFormat3 = 5;
    f.options.enumerateDevices(false);
    const DeviceOptionsManager copy(f.options, false);
    EXPECT_TRUE(copy.inputDevices.empty());
    EXPECT_TRUE(copy.outputDevices.empty());
    EXPECT_EQ(copy.inputDevice, QStringLiteral("USB Mic"));
    EXPECT_EQ(copy.selectedInput, f.options.selectedInput);
    EXPECT_EQ(copy.inputChannelFormat3, 5);
    EXPECT_EQ(copy.midiOutputNames, f.options.midiOutputNames);
    EXPECT_FALSE(copy.enableASIO);
    EXPECT_FALSE(copy.enableDirectSound);
    EXPECT_TRUE(copy.soundGeneratorInputEnabled);
    EXPECT_EQ(copy.getSelectedInputDevice(), nullptr); // a stale index never reaches the empty list
    EXPECT_TRUE(DeviceOptionsManager::deviceListsDiffer(copy, f.options));
    EXPECT_FALSE(DeviceOptionsManager::deviceListsDiffer(f.options, f.options));
}

} // namespace DeviceOptionsSelectionTest
