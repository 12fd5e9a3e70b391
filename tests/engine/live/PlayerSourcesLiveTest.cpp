// Player sources through the test sound server: a document mixed with a tone track
// (MixedPlaybackDataSource, pulled by a fade controller) and a held tone of the tone player
// (WavePlayerAdapter) play at once on two PortAudio players; the monitor of the default sink holds
// all three frequencies at their levels. And the sound-file player plays a file to its end.
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/FadeController.h"
#include "Engine/audio/PortAudioGuard.h"
#include "Engine/audio/PortAudioPlayer.h"
#include "Engine/generator/MixedPlaybackDataSource.h"
#include "Engine/generator/SoundFilePlayer.h"
#include "Engine/generator/WavePlayerAdapter.h"
#include "LiveAudioSupport.h"
#include "engine/FileManagerTestSupport.h"
#include "common/MissingService.h"

#include <portaudio.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstring>
#include <thread>

namespace PlayerSourcesLiveTest {

using namespace LiveAudioSupport;

// Amplitude of the sine at `frequency` in samples[from, from + count): a DFT bin over a whole
// number of its periods (no leakage from the other tones when they, too, fit whole periods).
double amplitudeAt(const std::vector<float>& samples, size_t from, size_t count, double frequency)
{
    std::complex<double> sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += double(samples[from + i]) * std::polar(1.0, -2.0 * M_PI * frequency * double(i) / kRate);
    return 2.0 * std::abs(sum) / double(count);
}

// The first sample where sound begins.
size_t onsetOf(const std::vector<float>& samples)
{
    size_t onset = 0;
    while (onset < samples.size() && std::fabs(samples[onset]) < 0.05f)
        ++onset;
    return onset;
}

// The median of amplitudeAt over `windows` consecutive quarter seconds from `from`: a dropout of a
// loaded machine spoils one window, not the result. Every frequency used here fits whole periods
// into a quarter second.
double medianLevel(const std::vector<float>& samples, size_t from, int windows, double frequency)
{
    constexpr size_t window = kRate / 4;
    std::vector<double> values;
    for (int w = 0; w < windows; ++w)
        values.push_back(amplitudeAt(samples, from + static_cast<size_t>(w) * window, window, frequency));
    std::nth_element(values.begin(), values.begin() + windows / 2, values.end());
    return values[static_cast<size_t>(windows / 2)];
}

// A mono float store of `seconds` of a sine.
std::unique_ptr<FileManagerTestSupport::Store> sineStore(double frequency, double amplitude, double seconds)
{
    auto store =
        std::make_unique<FileManagerTestSupport::Store>(RecordingFormat::Mono, RecordingFormat::BitDepthFloat32);
    EXPECT_TRUE(store->fm->openRecordingFile());
    const QByteArray bytes = sineBytes(frequency, amplitude, seconds);
    store->fm->appendRecordedData(bytes.constData(), static_cast<int>(bytes.size()), nullptr, false);
    store->fm->syncFiles(true, true);
    return store;
}

class PlayerSourcesLive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!SoundServerTest::serverAnswers())
            SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (PULSE_SERVER unset or pactl fails)";
        ensurePortAudio(false);
        for (int i = 0; i < Pa_GetDeviceCount(); ++i) {
            const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
            if (info && std::strcmp(info->name, "pulse") == 0)
                options.outputDevices.push_back(new DeviceInfoPortAudio("pulse", 8, i, kRate));
        }
        if (options.outputDevices.empty())
            SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "PortAudio lists no \"pulse\" device";
        options.selectedOutput = 0;
    }
    DeviceOptionsManager options;
};

TEST_F(PlayerSourcesLive, MixedDocumentAndToneComeOutAtTheirFrequenciesAndLevels)
{
    auto document = sineStore(440.0, 0.25, 3.0);
    auto toneTrack = sineStore(1000.0, 0.2, 3.0);
    MixedPlaybackDataSource mix(document->fm.get());
    mix.addTrack(document->fm.get());
    mix.addTrack(toneTrack->fm.get());

    QBasicMutex mixLock;
    FadeController controller(nullptr);
    controller.setSource(&mix);
    controller.setFormat(WaveFormat(1, kRate, 32), 50, 0);
    controller.setFadeLength(480, false);
    controller.reset(true);
    PortAudioPlayer mixPlayer(&options, &mixLock, 1, 0);
    mixPlayer.setSource(&controller);

    // The held tone: sustain level 0.6 x level 0.5.
    QBasicMutex toneLock;
    PortAudioPlayer tonePlayer(&options, &toneLock, 1, 0);
    WavePlayerAdapter adapter(&tonePlayer, &toneLock, kRate);
    adapter.setFormat(kRate, 50, 1);
    adapter.setLevel(0.5f);

    SinkCapture capture;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    adapter.setTones({Tone(1, 0, 660.f)});
    mixPlayer.start(true);
    ASSERT_TRUE(mixPlayer.isActive(true));
    mixPlayer.waitWhileActive(); // the document ends after 3 s
    adapter.stopAll(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const std::vector<float> samples = capture.finish();
    const size_t onset = onsetOf(samples);
    const size_t from = onset + static_cast<size_t>(0.8 * kRate); // past the tone's attack
    constexpr int windows = 6;
    ASSERT_LE(from + windows * kRate / 4, samples.size()) << "the capture is too short";
    const auto level = [&](double frequency) { return medianLevel(samples, from, windows, frequency); };
    // The sink's 16-bit path and the stream starts leave well under 1 % of error.
    EXPECT_NEAR(level(440.0), 0.25, 0.01);
    EXPECT_NEAR(level(1000.0), 0.2, 0.01);
    EXPECT_NEAR(level(660.0), 0.3, 0.01);
    EXPECT_LT(level(560.0), 0.01) << "nothing else";
}

TEST_F(PlayerSourcesLive, SoundFilePlayerPlaysTheFileAndReturnsAfterIt)
{
    const QString path = TestEnv::makeTempDir("speaker") + "/speakertest.wav";
    ASSERT_TRUE(TestWav::write(path, {.rate = kRate, .format = SF_FORMAT_WAV | SF_FORMAT_FLOAT},
                               sineSamples(800.0, 0.4, 1.0)));
    SinkCapture capture;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    {
        SoundFilePlayer player(&options, path.toUtf8().constData());
        ASSERT_TRUE(player.isOpen());
        player.playAndWait();
        EXPECT_FALSE(player.getPlayer()->isActive(true));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<float> samples = capture.finish();
    const size_t onset = onsetOf(samples);
    const size_t from = onset + kRate / 10;
    ASSERT_LE(from + 3 * kRate / 4, samples.size()) << "the capture is too short";
    EXPECT_NEAR(medianLevel(samples, from, 3, 800.0), 0.4, 0.01);
    EXPECT_LT(medianLevel(samples, from, 3, 600.0), 0.01) << "nothing else";
}

} // namespace PlayerSourcesLiveTest
