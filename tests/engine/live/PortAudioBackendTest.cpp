// The PortAudio recorder and player against the test sound server: a 440 Hz tone fed into the test
// microphone is recorded with the right frequency and level; a 1 kHz tone played comes out of the
// default sink; the format probing finds what the "pulse" device offers.
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerListener.h"
#include "Engine/audio/PlayerSource.h"
#include "Engine/audio/PortAudioGuard.h"
#include "Engine/audio/PortAudioPlayer.h"
#include "Engine/audio/PortAudioRecorder.h"
#include "Engine/filestore/WaveFormat.h"
#include "LiveAudioSupport.h"
#include "PulsePortAudio.h"
#include "core/Logger.h"
#include "common/MissingService.h"

#include <portaudio.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace PortAudioBackendTest {

using namespace LiveAudioSupport;


class PortAudioBackend : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        const int index = PulsePortAudio::findDevice(&why);
        if (index < 0)
            SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << why;
        PulsePortAudio::select(options, index, PulsePortAudio::input | PulsePortAudio::output, 44100);
    }
    DeviceOptionsManager options;
};

TEST_F(PortAudioBackend, RecordsTheFedToneWithItsFrequencyAndLevel)
{
    ToneFeed feed(440.0, 0.5, 4.0);
    CollectingClient client(floatFormat(0));
    PortAudioRecorder recorder(&options);
    recorder.setClient(&client);
    ASSERT_TRUE(recorder.start());
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_TRUE(recorder.start()); // already running: stays running
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    recorder.stop(false);
    EXPECT_FALSE(recorder.isRecording());

    const Measurement m = measure(client.floats(1), 1.0);
    EXPECT_EQ(m.dropouts, 0) << "the feed plays from the server's memory: a gap in the recording is the recorder's";
    EXPECT_NEAR(m.frequency, 440.0, 2.0);
    EXPECT_NEAR(m.rms, 0.5 / std::sqrt(2.0), 0.03);
    EXPECT_GT(client.callbacks, 10);
}

TEST_F(PortAudioBackend, StopWithRestartStartsAgainWithTheClientsCurrentFormat)
{
    CollectingClient client(floatFormat(1)); // stereo float: 8 bytes per frame
    PortAudioRecorder recorder(&options);
    recorder.setClient(&client);
    // Until the client holds `bytes` (at most 10 s): how soon a loaded sound server delivers is
    // not what is tested here.
    const auto recordUntil = [&client](size_t bytes) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (client.byteCount() < bytes && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
    recorder.stop(true);
    EXPECT_TRUE(recorder.isRecording());
    recordUntil(size_t(kRate) * 8 / 10);
    recorder.stop(false);
    EXPECT_GT(client.byteCount(), 0u);
    EXPECT_EQ(client.byteCount() % 8, 0u);

    client.format.set(kRate, RecordingFormat::BitDepth24, 1, 0); // 24-bit arrives as 32-bit float
    client.bytes.clear();
    ASSERT_TRUE(recorder.start());
    recordUntil(size_t(kRate) * 4 / 10);
    recorder.stop(false);
    EXPECT_EQ(client.byteCount() % 4, 0u);
    EXPECT_GE(client.byteCount(), size_t(kRate) * 4 / 10);
}

TEST_F(PortAudioBackend, ProbingFindsTheStandardRatesAndBothChannelModes)
{
    PortAudioRecorder recorder(&options);
    options.enumerateValidSettings(recorder);
    EXPECT_EQ(options.inputSamplingRates, (std::vector<int>{11025, 22050, 44100, 48000}));
    EXPECT_EQ(options.inputChannelFormats, (std::vector<int>{0, 1, 2, 3}));
    options.inputSamplingRate2 = 22050;
    options.inputChannelFormat3 = 3;
    options.applyRecorderFormats(recorder); // accepted as it is
    EXPECT_EQ(options.inputSamplingRate2, 22050);
    EXPECT_EQ(options.inputChannelFormat3, 3);
}

// A stereo float sine of `seconds`; then it reports the end.
class SineSource : public PlayerSource
{
public:
    SineSource(double frequency, double seconds) : frequency(frequency), total(static_cast<long>(seconds * kRate)) {}
    bool render(float* buffer, unsigned, unsigned frameCount) override
    {
        for (unsigned i = 0; i < frameCount; ++i, ++frame) {
            const float v = frame < total ? static_cast<float>(0.5 * std::sin(2.0 * M_PI * frequency * frame / kRate)) : 0.f;
            buffer[2 * i] = buffer[2 * i + 1] = v;
        }
        return frame < total;
    }
    void onStreamFinished(int reason) override
    {
        finishedReason = reason;
        ++finished;
    }
    const WaveFormat* getFormat() override { return &format; }
    int getLatencyMs() override { return 50; }

    WaveFormat format{2, kRate, 32};
    double frequency;
    long total;
    long frame = 0;
    std::atomic<int> finished{0};
    std::atomic<int> finishedReason{-1};
};

TEST_F(PortAudioBackend, PlayedToneComesOutOfTheDefaultSink)
{
    QBasicMutex lock;
    SineSource source(1000.0, 1.5);
    SinkCapture capture;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    {
        PortAudioPlayer player(&options, &lock, 1, 0);
        player.setSource(&source);
        player.start(true);
        EXPECT_TRUE(player.isActive(true));
        player.start(true); // running: nothing changes
        player.waitWhileActive();
        EXPECT_EQ(source.finished.load(), 1);
        EXPECT_EQ(source.finishedReason.load(), 0);
        EXPECT_GE(source.frame, source.total);

        // The ended stream is replaced by a fresh one on the next start.
        source.frame = 0;
        source.total = kRate / 5;
        player.start(true);
        EXPECT_TRUE(player.isActive(true));
        player.waitWhileActive();
        EXPECT_EQ(source.finished.load(), 2);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Measurement m = measure(capture.finish(), 1.0);
    EXPECT_NEAR(m.frequency, 1000.0, 3.0) << m.dropouts << " dropouts";
    EXPECT_NEAR(m.rms, 0.5 / std::sqrt(2.0), 0.03) << m.dropouts << " dropouts";
}

TEST_F(PortAudioBackend, StoppedPlayerIsInactiveAndListenerKeepsItRunning)
{
    struct Listener : PlayerListener
    {
        void onPlayerData(PlayerBase*, float*, int sampleCount, int frameCount) override
        {
            samples += sampleCount;
            frames += frameCount;
        }
        bool isListening() override { return true; }
        std::atomic<long> samples{0}, frames{0};
    } listener;
    QBasicMutex lock;
    SineSource source(1000.0, 0.1);
    PortAudioPlayer player(&options, &lock, 1, 0);
    player.setSource(&source);
    player.setListener(&listener);
    player.start(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // well past the source's end
    EXPECT_TRUE(player.isActive(true));
    EXPECT_EQ(listener.samples.load(), 2 * listener.frames.load());
    EXPECT_GT(listener.frames.load(), kRate / 5);
    player.stop(true);
    EXPECT_FALSE(player.isActive(true));
}

// Routes the log into a file of its own and reads it back.
QString logText(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

TEST_F(PortAudioBackend, FailedStartsAreReported)
{
    const QString log = TestEnv::makeTempDir("log") + "/test.log";
    Logger::instance().open(log.toUtf8().constData(), LogLevel::Message, true);
    static_cast<DeviceInfoPortAudio*>(options.inputDevices[0])->paDeviceIndex = 9999;
    static_cast<DeviceInfoPortAudio*>(options.outputDevices[0])->paDeviceIndex = 9999;

    CollectingClient client(floatFormat(0));
    PortAudioRecorder recorder(&options);
    recorder.setClient(&client);
    EXPECT_FALSE(recorder.start());
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(logText(log).contains("Pa_GetDeviceInfo returned no device")) << logText(log).toStdString();

    QBasicMutex lock;
    SineSource source(1000.0, 0.5);
    PortAudioPlayer player(&options, &lock, 1, 0);
    player.setSource(&source);
    player.start(true);
    EXPECT_FALSE(player.isActive(true));
    EXPECT_TRUE(logText(log).contains("while starting playback on 'pulse'")) << logText(log).toStdString();
}

} // namespace PortAudioBackendTest
