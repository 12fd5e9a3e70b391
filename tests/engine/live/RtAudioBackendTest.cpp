// The RtAudio recorder against the test sound server through RtAudio's PulseAudio API: the tone
// fed into the test microphone is recorded with the right frequency and level, a stream stopped
// behind the recorder's back or a failed start does not block the next start, two recorders on the
// shared instance leave each other's stream alone, and the format probing follows the device's
// channel count.
#include "Engine/audio/DeviceInfoRtAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RtAudioRecorder.h"
#include "LiveAudioSupport.h"
#include "platform/audio/RtAudioAdapter.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace RtAudioBackendTest {

using namespace LiveAudioSupport;

class RtAudioBackend : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!SoundServerTest::serverAnswers())
            SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (PULSE_SERVER unset or pactl fails)";
        RtAudioRecorder::useSharedInstance(pulse, RtAudioAdapter::LINUX_PULSE, true, false);
        for (unsigned id : pulse->getDeviceIds()) {
            const RtAudioAdapter::DeviceInfo info = pulse->getDeviceInfo(id);
            if (info.name != "CI_Mic")
                continue;
            RtAudioDeviceRecord record;
            record.id = info.id;
            record.name = info.name;
            record.inputChannels = info.inputChannels;
            record.sampleRates = info.sampleRates;
            record.preferredSampleRate = info.preferredSampleRate;
            record.nativeFormats = info.nativeFormats;
            options.inputDevices.push_back(new DeviceInfoRtAudio("CI_Mic", RtAudioAdapter::LINUX_PULSE, id, record));
            options.selectedInput = 0;
            options.audioRecordingAPI = 1;
            return;
        }
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "RtAudio's PulseAudio API lists no CI_Mic";
    }
    void TearDown() override { RtAudioRecorder::useSharedInstance(pulse, 0, true, true); }

    std::shared_ptr<RtAudioAdapter> pulse;
    DeviceOptionsManager options;
};

TEST_F(RtAudioBackend, RecordsTheFedToneWithItsFrequencyAndLevel)
{
    ToneFeed feed(440.0, 0.5, 4.0);
    CollectingClient client(floatFormat(0));
    std::unique_ptr<RecorderBase> recorder(DeviceOptionsManager::createRecorder(&options, nullptr, true));
    ASSERT_NE(dynamic_cast<RtAudioRecorder*>(recorder.get()), nullptr);
    recorder->setClient(&client);
    ASSERT_TRUE(recorder->start());
    EXPECT_TRUE(recorder->isRecording());
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    recorder->stop(false);
    EXPECT_FALSE(recorder->isRecording());

    const Measurement m = measure(client.floats(1), 1.0);
    EXPECT_EQ(m.dropouts, 0) << "the feed plays from the server's memory: a gap in the recording is the recorder's";
    EXPECT_NEAR(m.frequency, 440.0, 2.0);
    EXPECT_NEAR(m.rms, 0.5 / std::sqrt(2.0), 0.03);
    EXPECT_GT(client.callbacks, 10);
}

TEST_F(RtAudioBackend, StreamStoppedBehindItsBackOrFailedStartDoesNotBlockTheNextStart)
{
    CollectingClient client(floatFormat(0));
    RtAudioRecorder recorder(&options);
    recorder.setClient(&client);
    ASSERT_TRUE(recorder.start());

    // The shared instance's stream stops (as after a device error): open, no longer running.
    ASSERT_EQ(pulse->abortStream(), RTAUDIO_NO_ERROR);
    EXPECT_TRUE(pulse->isStreamOpen());
    EXPECT_FALSE(recorder.isRecording());
    recorder.stop(false);
    EXPECT_FALSE(pulse->isStreamOpen());
    ASSERT_TRUE(recorder.start());
    EXPECT_TRUE(recorder.isRecording());
    pulse->abortStream();
    ASSERT_TRUE(recorder.start()); // also without a stop in between

    // A device that cannot be opened fails the start and leaves nothing open.
    recorder.stop(false);
    static_cast<DeviceInfoRtAudio*>(options.inputDevices[0])->rtDeviceId = 999;
    EXPECT_FALSE(recorder.start());
    EXPECT_FALSE(pulse->isStreamOpen());
}

// Two recorders share the one PulseAudio instance, which opens one stream at a time: the second
// recorder's start fails and its start and stop leave the first one's stream recording.
TEST_F(RtAudioBackend, OneRecordersStartOrStopNeverClosesAnothersStream)
{
    CollectingClient first(floatFormat(0));
    CollectingClient second(floatFormat(0));
    RtAudioRecorder a(&options);
    RtAudioRecorder b(&options);
    a.setClient(&first);
    b.setClient(&second);
    ASSERT_TRUE(a.start());
    EXPECT_FALSE(b.start()) << "the instance is in use";
    EXPECT_FALSE(b.isRecording());
    b.stop(false);
    EXPECT_TRUE(a.isRecording()) << "untouched by the other recorder";
    const size_t before = first.byteCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GT(first.byteCount(), before) << "still delivering";
    EXPECT_EQ(second.byteCount(), 0u);

    a.stop(false);
    EXPECT_FALSE(pulse->isStreamOpen());
    ASSERT_TRUE(b.start()) << "free again";
    EXPECT_FALSE(a.isRecording());
    b.stop(false);
}

TEST_F(RtAudioBackend, ProbingFollowsTheDevicesChannelCount)
{
    RtAudioRecorder recorder(&options);
    options.enumerateValidSettings(recorder);
    EXPECT_EQ(options.inputSamplingRates, (std::vector<int>{22050, 44100, 48000})); // 11025 is not listed
    EXPECT_EQ(options.inputChannelFormats, (std::vector<int>{0}));                  // CI_Mic has one channel

    options.inputSamplingRate2 = 11025;
    options.inputChannelFormat3 = 2; // StereoLeft needs two channels: falls back to mono
    options.applyRecorderFormats(recorder);
    EXPECT_EQ(options.inputSamplingRate2, 44100);
    EXPECT_EQ(options.inputChannelFormat3, 0);
}

// The built-in defaults record through RtAudio: enumerate, choose the microphone by name, repair
// the format, let the factory pick the recorder, record.
TEST_F(RtAudioBackend, DefaultRecordingPathRecordsFromTheEnumeratedMicrophone)
{
    DeviceOptionsManager enumerated;
    enumerated.audioRecordingAPI = 1;
    enumerated.inputChannelFormat3 = 1; // the defaults' Stereo: CI_Mic has one channel
    enumerated.enumerateDevices(false);
    ASSERT_TRUE(enumerated.selectInputDeviceByName("CI_Mic"));
    std::unique_ptr<RecorderBase> recorder(DeviceOptionsManager::createRecorder(&enumerated, nullptr, true));
    ASSERT_NE(dynamic_cast<RtAudioRecorder*>(recorder.get()), nullptr);
    enumerated.applyRecorderFormats(*recorder);
    EXPECT_EQ(enumerated.inputChannelFormat3, 0);
    EXPECT_EQ(enumerated.inputSamplingRate2, 44100);

    ToneFeed feed(440.0, 0.5, 4.0);
    CollectingClient client(floatFormat(enumerated.inputChannelFormat3, enumerated.inputSamplingRate2));
    recorder->setClient(&client);
    ASSERT_TRUE(recorder->start());
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    recorder->stop(false);
    const Measurement m = measure(client.floats(1), 1.0, 0.05, 0.2, enumerated.inputSamplingRate2);
    EXPECT_EQ(m.dropouts, 0) << "the feed plays from the server's memory: a gap in the recording is the recorder's";
    EXPECT_NEAR(m.frequency, 440.0, 2.0);
    EXPECT_NEAR(m.rms, 0.5 / std::sqrt(2.0), 0.03);
}

} // namespace RtAudioBackendTest
