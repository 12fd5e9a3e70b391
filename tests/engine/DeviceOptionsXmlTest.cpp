// The "DeviceOptions" settings element: clamps and fallbacks of stored values, the overlay of a
// user file over the built-in defaults, the written attributes and the temporary-recording folder.
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/filestore/RecordingTempFolders.h"

#include "core/IOTempFiles.h"
#include "core/SettingsLoadingFlag.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlValues.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>

#include <string>
#include <vector>

namespace DeviceOptionsXmlTest {

// Reads one element text into the options, with or without the overlay (merge) mode.
void readElement(DeviceOptionsManager& options, const std::string& element, bool overlay = false)
{
    const XmlDocument document = XmlDocument::parse(element);
    SettingsLoadingScope mode(overlay);
    options.readXML(document.root());
}

std::vector<std::string> writtenAttributeNames(DeviceOptionsManager& options, XmlDocument& document)
{
    document = XmlDocument::parse("<DeviceOptions/>");
    options.writeXML(document.root());
    std::vector<std::string> names;
    for (const XmlAttribute& attribute : document.root().attributes())
        names.push_back(attribute.name());
    return names;
}

TEST(DeviceOptionsXml, StoredValuesAreClampedToTheirRanges)
{
    struct Case
    {
        const char* element;
        int api, bitDepth, channelFormat, inputRate, toneRate;
    };
    // Defaults after a plain read of an element without any of these attributes: API 1, bit depth
    // 0, channel format 1, both rates 44100.
    const Case cases[] = {
        {R"(<DeviceOptions/>)", 1, 0, 1, 44100, 44100},
        {R"(<DeviceOptions audioRecordingAPI="7"/>)", 1, 0, 1, 44100, 44100},
        {R"(<DeviceOptions audioRecordingAPI=""/>)", 1, 0, 1, 44100, 44100},
        {R"(<DeviceOptions audioRecordingAPI="-1"/>)", 1, 0, 1, 44100, 44100},
        {R"(<DeviceOptions audioRecordingAPI="3"/>)", 3, 0, 1, 44100, 44100},
        {R"(<DeviceOptions audioRecordingAPI="2x"/>)", 2, 0, 1, 44100, 44100}, // leading integer
        {R"(<DeviceOptions audioRecordingAPI="0"/>)", 0, 0, 1, 44100, 44100},
        {R"(<DeviceOptions inputBitDepthType="3"/>)", 1, 0, 1, 44100, 44100},
        {R"(<DeviceOptions inputBitDepthType="2"/>)", 1, 2, 1, 44100, 44100},
        {R"(<DeviceOptions inputChannelFormat3="6"/>)", 1, 0, 1, 44100, 44100},
        {R"(<DeviceOptions inputChannelFormat3="5"/>)", 1, 0, 5, 44100, 44100},
        {R"(<DeviceOptions inputChannelFormat3="0"/>)", 1, 0, 0, 44100, 44100},
        {R"(<DeviceOptions inputSamplingRate2="96000" waveGeneratorSamplingRate2="8000"/>)", 1, 0, 1, 44100, 44100},
        {R"(<DeviceOptions inputSamplingRate2="48000" waveGeneratorSamplingRate2="22050"/>)", 1, 0, 1, 48000, 22050},
        {R"(<DeviceOptions inputSamplingRate2="11025" waveGeneratorSamplingRate2="-5"/>)", 1, 0, 1, 11025, 44100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        DeviceOptionsManager options;
        options.inputChannelFormat3 = 4;
        options.inputBitDepthType = 1;
        readElement(options, c.element);
        EXPECT_EQ(options.audioRecordingAPI, c.api);
        EXPECT_EQ(options.inputBitDepthType, c.bitDepth);
        EXPECT_EQ(options.inputChannelFormat3, c.channelFormat);
        EXPECT_EQ(options.inputSamplingRate2, c.inputRate);
        EXPECT_EQ(options.waveGeneratorSamplingRate2, c.toneRate);
    }
}

TEST(DeviceOptionsXml, OverlayKeepsWhatTheUserFileLacks)
{
    DeviceOptionsManager options;
    readElement(options, R"(<DeviceOptions audioRecordingAPI="0" inputBitDepthType="2" inputChannelFormat3="3"
        midiOutDevice3="Synth A" midiInDevice="Keys" inputLatencyOSX="40" recordingPlaybackVolume="0.5"/>)");

    // A user file without these attributes over the values already loaded keeps them ...
    readElement(options, R"(<DeviceOptions midiOutDevice3="" midiInDevice=""/>)", true);
    EXPECT_EQ(options.audioRecordingAPI, 0);
    EXPECT_EQ(options.inputBitDepthType, 2);
    EXPECT_EQ(options.inputChannelFormat3, 3);
    EXPECT_EQ(options.midiOutDevice3, "Synth A");
    EXPECT_EQ(options.midiInDevice, "Keys");
    EXPECT_EQ(options.inputLatencyOSX, 40);
    EXPECT_FLOAT_EQ(options.recordingPlaybackVolume, 0.5f);

    // ... while a plain read falls back for the three enumerated values; names of devices are
    // always replaced (a missing one gives an empty name), MIDI names only by a non-empty text.
    options.inputDevice = "Old Mic";
    options.outputDevice = "Old Out";
    readElement(options, R"(<DeviceOptions midiOutDevice3=""/>)");
    EXPECT_EQ(options.audioRecordingAPI, 1);
    EXPECT_EQ(options.inputBitDepthType, 0);
    EXPECT_EQ(options.inputChannelFormat3, 1);
    EXPECT_EQ(options.inputDevice, QString());
    EXPECT_EQ(options.outputDevice, QString());
    EXPECT_EQ(options.midiOutDevice3, "Synth A");
    EXPECT_EQ(options.inputLatencyOSX, 40);
}

TEST(DeviceOptionsXml, BuiltInDefaultsAndAUserFileOverThem)
{
    DeviceOptionsManager options;
    {
        SettingsLoadingScope defaultsMode(false);
        ASSERT_TRUE(options.loadFromFile(":/res/DefaultSettings.hv", "DeviceOptions"));
    }
    EXPECT_EQ(options.audioRecordingAPI, 1);
    EXPECT_EQ(options.inputChannelFormat3, 1); // the older "inputChannelFormat" is not read
    EXPECT_EQ(options.inputBitDepthType, 0);
    EXPECT_EQ(options.tonePlayerInstrument, 0);
    EXPECT_EQ(options.midiOutInstrument, 0);
    EXPECT_EQ(options.inputBuffers, 4);
    EXPECT_EQ(options.inputDevice, QString());
    // Attributes the element lacks keep their constructor values.
    EXPECT_EQ(options.inputLatencyOSX, 17);
    EXPECT_EQ(options.outputLatency, 100);
    EXPECT_EQ(options.waveGeneratorLatency, 80);
    EXPECT_TRUE(options.enableWASAPI_Loopback);

    // The user's file without audioRecordingAPI keeps the API of the defaults.
    options.audioRecordingAPI = 0;
    readElement(options, R"(<DeviceOptions inputDevice="USB Mic"/>)", true);
    EXPECT_EQ(options.audioRecordingAPI, 0);
    EXPECT_EQ(options.inputDevice, QStringLiteral("USB Mic"));
}

TEST(DeviceOptionsXml, WritesEveryPersistedValueInOrderAndReadsItBack)
{
    DeviceOptionsManager options;
    options.inputDevice = QStringLiteral("Mikrofon “Ä”"); // not connected: written as remembered
    options.outputDevice = QStringLiteral("Speakers");
    options.signalOutDevice = QStringLiteral("Headphones");
    options.midiOutDevice3 = "Synth";
    options.midiInDevice = "Keys";
    options.inputFirstChannel = 2;
    options.inputSamplingRate2 = 48000;
    options.inputBitDepthType = 2;
    options.inputChannelFormat3 = 4;
    options.inputBuffers = 8;
    options.inputLatencyOSX = 30;
    options.outputLatency = 120;
    options.playbackVolume = 0.25f;
    options.audioRecordingAPI = 0;
    options.enableASIO = true;
    options.listCoreAudioTapAppSources = true;
    options.waveGeneratorSamplingRate2 = 22050;
    options.waveGeneratorLatency = 60;
    options.midiOutInstrument = 5;
    options.tonePlayerInstrument = 7;
    options.coreAudioTapEnabled = false;        // not persisted
    options.soundGeneratorInputEnabled = false; // not persisted

    XmlDocument document;
    const std::vector<std::string> expected{
        "inputDevice", "inputFirstChannel", "inputSamplingRate2", "inputBitDepthType", "inputChannelFormat3",
        "inputBuffers", "inputLatencyOSX", "outputLatency", "vowelChartVolume", "playbackVolume", "pianoVolume",
        "overtoneVolume", "recordingPlaybackVolume", "audioRecordingAPI", "enableWASAPI_Loopback", "enableASIO",
        "enableDirectSound", "listCoreAudioTapAppSources", "waveGeneratorSamplingRate2", "waveGeneratorLatency",
        "outputDevice", "signalOutDevice", "midiOutDevice3", "midiInDevice", "midiOutInstrument",
        "tonePlayerInstrument"}; // recordingTempFolder left out: it is the system temporary folder
    EXPECT_EQ(writtenAttributeNames(options, document), expected);
    EXPECT_EQ(document.root().findAttribute("playbackVolume").value(), "0.25");
    EXPECT_EQ(document.root().findAttribute("enableASIO").value(), "true");

    DeviceOptionsManager copy;
    copy.readXML(document.root());
    EXPECT_EQ(copy.inputDevice, options.inputDevice);
    EXPECT_EQ(copy.signalOutDevice, options.signalOutDevice);
    EXPECT_EQ(copy.midiInDevice, "Keys");
    EXPECT_EQ(copy.inputChannelFormat3, 4);
    EXPECT_EQ(copy.inputBitDepthType, 2);
    EXPECT_EQ(copy.waveGeneratorSamplingRate2, 22050);
    EXPECT_EQ(copy.audioRecordingAPI, 0);
    EXPECT_TRUE(copy.enableASIO);
    EXPECT_FLOAT_EQ(copy.playbackVolume, 0.25f);
    EXPECT_EQ(copy.tonePlayerInstrument, 7);
    EXPECT_TRUE(copy.coreAudioTapEnabled);
    EXPECT_TRUE(copy.soundGeneratorInputEnabled);
}

TEST(DeviceOptionsXml, TemporaryRecordingFolder)
{
    DeviceOptionsManager options;
    const std::string systemFolder = IO::tempPath().toStdString() + "/";
    EXPECT_EQ(options.recordingTempFolder, systemFolder);
    // The default never names a fixed folder in the shared temporary folder: this user's private
    // folder stands in for it.
    const std::string privateFolder = RecordingTempFolders::userBaseFolder() + "tervane-hvk-Temp/";
    ASSERT_NE(privateFolder, "tervane-hvk-Temp/");
    EXPECT_EQ(options.getRecordingTempFolder(), privateFolder);
    EXPECT_FALSE(QString::fromStdString(options.getRecordingTempFolder()).startsWith(IO::tempPath() + "/tervane"));

    // The system folder named another way is still not written.
    XmlDocument document;
    options.recordingTempFolder = IO::tempPath().toStdString() + "//";
    writtenAttributeNames(options, document);
    EXPECT_TRUE(document.root().findAttribute("recordingTempFolder").isNull());

    const QString mine = TestEnv::makeTempDir("recordings");
    options.setRecordingTempFolder(mine.toUtf8().constData());
    EXPECT_EQ(options.recordingTempFolder, mine.toStdString() + "/");
    EXPECT_EQ(options.getRecordingTempFolder(), mine.toStdString() + "/tervane-hvk-Temp/");
    const std::vector<std::string> names = writtenAttributeNames(options, document);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "recordingTempFolder");
    EXPECT_EQ(document.root().findAttribute("recordingTempFolder").value(), mine.toStdString() + "/");

    // Unusable folders are ignored by the setter and by the reader.
    for (const char* unusable : {"/Applications/Recordings", "/Applications", ""}) {
        SCOPED_TRACE(unusable);
        options.setRecordingTempFolder(unusable);
        EXPECT_EQ(options.recordingTempFolder, mine.toStdString() + "/");
        readElement(options, std::string(R"(<DeviceOptions recordingTempFolder=")") + unusable + R"("/>)");
        EXPECT_EQ(options.recordingTempFolder, mine.toStdString() + "/");
    }
    options.setRecordingTempFolder(nullptr);
    EXPECT_EQ(options.recordingTempFolder, mine.toStdString() + "/");

    // A usable folder read from a file is stored as read (no slash added).
    const QString other = TestEnv::makeTempDir("other");
    readElement(options, R"(<DeviceOptions recordingTempFolder=")" + other.toStdString() + R"("/>)");
    EXPECT_EQ(options.recordingTempFolder, other.toStdString());
}

} // namespace DeviceOptionsXmlTest
