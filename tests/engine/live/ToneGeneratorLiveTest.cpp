// The tone generator played for real: its live player on a PortAudio output through the test
// sound server, read back from the default sink's monitor. A major scale comes out note by note
// at its frequencies, and a vibrato tone's rate and extent, as the program's own pitch and
// vibrato analysis measures them, are the profile's.
#include "Engine/analysis/PitchCache.h"
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PortAudioGuard.h"
#include "Engine/generator/SoundGeneratorPlayer2.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/VibratoDisplaySettings.h"
#include "LiveAudioSupport.h"
#include "fakes/MemorySampleSource.h"
#include "common/MissingService.h"

#include <portaudio.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace ToneGeneratorLiveTest {

using namespace LiveAudioSupport;

class ToneGeneratorLive : public ::testing::Test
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
                devices.outputDevices.push_back(new DeviceInfoPortAudio("pulse", 8, i, kRate));
        }
        if (devices.outputDevices.empty())
            SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "PortAudio lists no \"pulse\" device";
        devices.selectedOutput = 0;
        devices.waveGeneratorSamplingRate2 = kRate;
        profile.sampleRate = kRate;
        profile.fromMagnitude = -6.0;
    }

    // Plays the profile for `seconds` and returns what the sink played, from the sound's onset.
    std::vector<float> playAndCapture(double seconds)
    {
        SinkCapture capture;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        {
            SoundGeneratorPlayer2 player(&devices, &profile);
            player.setSampleRate(kRate);
            player.play(0, 10, nullptr, 1.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(seconds * 1000)));
            player.stopAll();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::vector<float> samples = capture.finish();
        size_t onset = 0;
        while (onset < samples.size() && std::fabs(samples[onset]) < 0.05f)
            ++onset;
        samples.erase(samples.begin(), samples.begin() + static_cast<long>(std::min(onset, samples.size())));
        return samples;
    }

    DeviceOptionsManager devices;
    Options::ToneGeneratorOptions profile;
};

TEST_F(ToneGeneratorLive, AMajorScaleComesOutAtItsFrequencies)
{
    profile.fundamentalType = 2;
    profile.fundamentalFrom = 220.0;
    profile.fundamentalTo = 440.0;
    profile.duration = 4.0;
    profile.numHarmonics = 1;
    const std::vector<float> samples = playAndCapture(4.5);
    // The notes are held about 0.28 s each (13440 samples; the first longer). A loaded machine
    // may drop or stretch a few ms of the stream, so the notes are found, not timed: in windows
    // of 2400 samples (50 ms), each note must show as a run of at least three windows within
    // 0.2 % of its frequency (zero crossings over 50 ms are far more exact), in scale order.
    constexpr size_t window = 2400;
    std::vector<double> frequencies;
    for (size_t from = 0; from + window <= samples.size(); from += window) {
        const std::vector<float> part(samples.begin() + long(from), samples.begin() + long(from + window));
        frequencies.push_back(measure(part, double(window) / kRate, 0.0, 0.0).frequency);
    }
    const double cents[] = {0, 200, 400, 500, 700, 900, 1100, 1200};
    size_t at = 0;
    for (int i = 0; i < 8; ++i) {
        const double expected = 220.0 * std::exp2(cents[i] / 1200.0);
        int run = 0;
        while (at < frequencies.size() && run < 3) {
            run = std::fabs(frequencies[at] - expected) < expected * 0.002 ? run + 1 : 0;
            ++at;
        }
        EXPECT_EQ(run, 3) << "note " << i << " (" << expected << " Hz) not held in order";
    }
}

TEST_F(ToneGeneratorLive, TheVibratoAnalysisMeasuresTheVibratoPlayed)
{
    profile.fundamentalFrom = 220.0;
    profile.fundamentalTo = 440.0;
    profile.duration = 3.0;
    profile.numHarmonics = 4;
    profile.SineWaveParams[0] = Options::SineWaveParam(true, 5.5, 50.0);
    // A dropout of the server (the stream late on a loaded machine) breaks the pitch track and
    // costs the cycles around it; the stream went on where it stopped, so without the dropouts the
    // capture is the sound played.
    const std::vector<float> samples = withoutDropouts(playAndCapture(4.0));
    ASSERT_GT(samples.size(), size_t(3 * kRate));

    MemorySampleSource source(std::vector<float>(samples.begin(), samples.begin() + 3 * kRate), kRate);
    PitchCache cache(&source, 2, nullptr);
    bool finished = false;
    QObject::connect(&cache, &PitchCache::updateFinished, [&] { finished = true; });
    cache.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
    cache.recompute(false);
    QElapsedTimer clock;
    clock.start();
    while (!finished && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(finished);

    const VibratoAnalysis& vibrato = cache.getVibrato();
    std::vector<double> rates, extents;
    for (size_t i = 0; i < vibrato.getCycleRates().size(); ++i) {
        if (vibrato.getCycleRates()[i] > 0.0) {
            rates.push_back(vibrato.getCycleRates()[i]);
            extents.push_back(vibrato.getCycleExtents()[i]);
        }
    }
    ASSERT_GE(rates.size(), 8u) << "about 16 cycles in 3 s";
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    // Rates from half periods at 100 slices per second: a slice of error in a 91 ms half period
    // is about 6 %; the median over the cycles lies well within 0.3 Hz. Extents are half the
    // swing between neighbouring extremes, which the 10 ms slices sample within a few cents.
    EXPECT_NEAR(median(rates), 5.5, 0.3);
    EXPECT_NEAR(median(extents), 50.0, 6.0);
}

} // namespace ToneGeneratorLiveTest
