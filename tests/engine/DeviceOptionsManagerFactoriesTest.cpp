// Which recorder and player the device options make, and the device-free contracts of the back
// ends (format tests from enumerated information, the once-only "no recording devices" message).
#include "common/LogCapture.h"
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceInfoRtAudio.h"
#include "Engine/audio/DeviceInfoSoundGenerator.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PortAudioPlayer.h"
#include "Engine/audio/PortAudioRecorder.h"
#include "Engine/audio/RtAudioRecorder.h"
#include "Engine/generator/ToneGeneratorRecorder.h"
#include "core/Logger.h"
#include "common/TestMain.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace DeviceOptionsManagerFactoriesTest {


RtAudioDeviceRecord rtRecord(unsigned inputChannels, std::vector<unsigned> rates)
{
    RtAudioDeviceRecord record;
    record.id = 1;
    record.name = "Fake";
    record.inputChannels = inputChannels;
    record.sampleRates = std::move(rates);
    record.preferredSampleRate = 48000;
    return record;
}

void selectInput(DeviceOptionsManager& options, DeviceInfo* device)
{
    options.inputDevices.push_back(device);
    options.selectedInput = static_cast<int>(options.inputDevices.size()) - 1;
}

TEST(DeviceOptionsManagerFactories, RecorderFollowsApiAndSelectedDevice)
{
    struct Case
    {
        const char* what;
        int api;
        int selectedType; // -1 none, 0 PortAudio, 1 RtAudio
        bool useSelected;
        int expected;     // 0 PortAudio, 1 RtAudio
        const char* logged;
    };
    const Case cases[] = {
        {"PortAudio API", 0, -1, true, 0, "Creating recorder for API PortAudio"},
        {"RtAudio API", 1, -1, true, 1, "Creating recorder for API RtAudio"},
        {"Qt API records through PortAudio", 2, -1, true, 0, "Creating recorder for API Qt"},
        {"selected RtAudio device decides", 0, 1, true, 1, "Creating recorder for API RtAudio"},
        {"selected PortAudio device decides", 1, 0, true, 0, "Creating recorder for API PortAudio"},
        {"configured API decides without useSelectedDevice", 0, 1, false, 0, "Creating recorder for API PortAudio"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        DeviceOptionsManager options;
        options.audioRecordingAPI = c.api;
        if (c.selectedType == 0)
            selectInput(options, new DeviceInfoPortAudio("pa", 8, 0, 44100));
        else if (c.selectedType == 1)
            selectInput(options, new DeviceInfoRtAudio("rt", 4, 1, rtRecord(2, {48000})));
        std::unique_ptr<RecorderBase> recorder(DeviceOptionsManager::createRecorder(&options, nullptr, c.useSelected));
        if (c.expected == 1)
            EXPECT_NE(dynamic_cast<RtAudioRecorder*>(recorder.get()), nullptr) << c.what;
        else
            EXPECT_NE(dynamic_cast<PortAudioRecorder*>(recorder.get()), nullptr) << c.what;
        EXPECT_TRUE(recorder->acceptsMode(c.expected)) << c.what;
        EXPECT_FALSE(recorder->acceptsMode(3)) << c.what;
        EXPECT_TRUE(log.text().contains(c.logged)) << c.what;
    }
}

TEST(DeviceOptionsManagerFactories, ToneGeneratorInputAlwaysGetsTheToneGeneratorRecorder)
{
    LogCapture log;
    DeviceOptionsManager options;
    options.audioRecordingAPI = 1;
    selectInput(options, new DeviceInfoSoundGenerator(&options));
    std::unique_ptr<RecorderBase> recorder(DeviceOptionsManager::createRecorder(&options, nullptr, true));
    EXPECT_NE(dynamic_cast<ToneGeneratorRecorder*>(recorder.get()), nullptr);
    EXPECT_FALSE(recorder->acceptsMode(6));
    EXPECT_TRUE(log.text().contains("Creating ToneGeneratorRecorder"));
    EXPECT_FALSE(log.text().contains("Creating recorder for API"));
}

TEST(DeviceOptionsManagerFactories, EveryPlayerIsAPortAudioPlayer)
{
    QBasicMutex lock;
    DeviceOptionsManager options;
    for (int type : {0, 1, 4, 8}) {
        for (int selector : {0, 1}) {
            LogCapture log;
            std::unique_ptr<PlayerBase> player(DeviceOptionsManager::createPlayer(&options, &lock, type, selector));
            EXPECT_NE(dynamic_cast<PortAudioPlayer*>(player.get()), nullptr);
            EXPECT_EQ(player->getType(), type);
            EXPECT_EQ(player->getOutputSelector(), selector);
            EXPECT_FALSE(player->isActive(true));
            EXPECT_TRUE(log.text().contains("Creating player for API 0"));
        }
    }
}

TEST(DeviceOptionsManagerFactories, PlayerWithoutOutputDevicesOpensNothing)
{
    QBasicMutex lock;
    DeviceOptionsManager options; // no enumeration: no outputs
    PortAudioPlayer player(&options, &lock, 1, 0);
    player.start(true);
    player.start(true);
    EXPECT_FALSE(player.isActive(true));
}

TEST(DeviceOptionsManagerFactories, RtAudioFormatTestUsesTheEnumeratedInformation)
{
    struct Case
    {
        unsigned channels;
        int rate, channelFormat;
        bool accepted;
    };
    const Case cases[] = {
        {1, 48000, 0, true},  {1, 48000, 2, false}, {1, 48000, 1, false}, {1, 22050, 0, false},
        {2, 44100, 1, true},  {2, 44100, 5, true},  {2, 0, 0, false},
    };
    for (const Case& c : cases) {
        DeviceOptionsManager options;
        selectInput(options, new DeviceInfoRtAudio("rt", 4, 1, rtRecord(c.channels, {44100, 48000})));
        RtAudioRecorder recorder(&options);
        EXPECT_EQ(recorder.testFormat(FormatRequest{c.rate, c.channelFormat, 2}), c.accepted)
            << c.channels << " channels, " << c.rate << " Hz, format " << c.channelFormat;
    }
    DeviceOptionsManager other;
    selectInput(other, new DeviceInfoPortAudio("pa", 8, 0, 44100));
    RtAudioRecorder recorder(&other);
    EXPECT_FALSE(recorder.testFormat(FormatRequest{44100, 0, 2})); // not an RtAudio device
}

TEST(DeviceOptionsManagerFactories, PortAudioFormatTestOfANonPortAudioDeviceOpensNothing)
{
    DeviceOptionsManager options;
    selectInput(options, new DeviceInfoRtAudio("rt", 4, 1, rtRecord(2, {44100})));
    PortAudioRecorder recorder(&options);
    EXPECT_FALSE(recorder.testFormat(FormatRequest{44100, 1, 2}));
    EXPECT_FALSE(recorder.isRecording());
}

TEST(DeviceOptionsManagerFactories, NoRecordingDeviceMessageIsShownOnceUntilReArmed)
{
    DeviceOptionsManager options; // no inputs
    PortAudioRecorder portAudio(&options);
    RtAudioRecorder rtAudio(&options);

    noRecordingDeviceMessageShown() = false;
    portAudio.setQuiet(true);
    EXPECT_FALSE(portAudio.start());
    EXPECT_FALSE(noRecordingDeviceMessageShown()); // quiet: neither shown nor marked

    portAudio.setQuiet(false);
    EXPECT_FALSE(portAudio.start());
    EXPECT_TRUE(noRecordingDeviceMessageShown());
    EXPECT_FALSE(rtAudio.start()); // the mark is shared
    EXPECT_FALSE(portAudio.start());
    EXPECT_TRUE(noRecordingDeviceMessageShown());

    noRecordingDeviceMessageShown() = false; // the engine re-arms it
    EXPECT_FALSE(rtAudio.start());
    EXPECT_TRUE(noRecordingDeviceMessageShown());
}

} // namespace DeviceOptionsManagerFactoriesTest
