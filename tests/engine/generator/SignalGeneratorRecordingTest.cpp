// The signal-generator recording read back with libsndfile: ten signals in 5-second slots, each
// 4 seconds of its level, frequency and duty cycle and then exact silence; and an engine the
// program already registered keeps its registration and its documents.
#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/generator/TestSignals.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace SignalGeneratorRecordingTests {

std::vector<float> readMono(const std::string& path, SF_INFO& info)
{
    info = SF_INFO{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return {};
    std::vector<float> samples(size_t(info.frames) * size_t(std::max(info.channels, 1)));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

struct Expected
{
    double amplitude;
    double frequency; // Hz that sounds
    double duty;      // share of positive samples; < 0 for a sawtooth
};

// Squares start high and stay high for their duty cycle; a sawtooth sounds frequency x 0.5 /
// parameter and falls once a period.
const Expected expectedSignals[10] = {
    {0.25, 110.0, 0.5}, {0.5, 110.0, 0.5}, {0.25, 110.0, 0.1}, {0.5, 110.0, 0.7},  {0.25, 50.0, 0.5},
    {0.25, 100.0, 0.5}, {0.25, 200.0, 0.5}, {0.5, 5500.0, -1}, {0.5, 550.0, -1}, {0.5, 275.0, -1},
};

TEST(SignalGeneratorRecording, TenSignalsOfFourSecondsEachFollowedByOneSecondOfSilence)
{
    const std::string path = TestEnv::makeTempDir("recording").toStdString() + "/sub/signals.wav";
    constexpr int rate = 44100;
    TestSignals::writeSignalGeneratorRecording(path, rate);

    SF_INFO info;
    const std::vector<float> samples = readMono(path, info);
    ASSERT_EQ(info.frames, 50 * rate) << "ten slots of 5 seconds";
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.samplerate, rate);
    EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);

    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const Expected& e = expectedSignals[k];
        // Signal k fills frames k x 220500 to k x 220500 + 176399.
        const size_t start = size_t(k) * 5 * rate;
        const size_t end = start + 4 * rate;
        float peak = 0.0f;
        size_t positive = 0, periods = 0;
        for (size_t i = start; i < end; ++i) {
            peak = std::max(peak, std::fabs(samples[i]));
            positive += samples[i] > 0.0f;
            if (i > start) {
                const bool newPeriod = e.duty < 0 ? samples[i] - samples[i - 1] < -e.amplitude
                                                  : samples[i - 1] < 0.0f && samples[i] > 0.0f;
                periods += newPeriod;
            }
        }
        EXPECT_NEAR(peak, e.amplitude, 2e-3);
        EXPECT_NEAR(double(periods) / 4.0, e.frequency, 0.5);
        if (e.duty >= 0) {
            EXPECT_NEAR(double(positive) / (4.0 * rate), e.duty, 0.01);
            EXPECT_NEAR(samples[start], e.amplitude, 1e-3) << "a square starts high";
        } else {
            EXPECT_NEAR(double(positive) / (4.0 * rate), 0.5, 0.03) << "a sawtooth is balanced";
        }
        EXPECT_NE(samples[end - 1], 0.0f) << "the signal lasts to its slot's fourth second";
        const auto silence = std::find_if(samples.begin() + long(end), samples.begin() + long(start + 5 * rate),
                                          [](float x) { return x != 0.0f; });
        EXPECT_EQ(silence - samples.begin(), long(start + 5 * rate)) << "a second of silence follows";
    }
}

TEST(SignalGeneratorRecording, ARegisteredEngineKeepsItsRegistrationAndDocuments)
{
    std::unique_ptr<AppEngine> own;
    if (!AppEngine::getRegistered())
        own = std::make_unique<AppEngine>(false, true);
    AppEngine* registered = AppEngine::getRegistered();
    const bool hadEngine = registered->hasImplementation();
    if (!hadEngine)
        registered->AppEngineWithMarkerDB(false, nullptr);
    const int documents = registered->getFileSessionCount();

    const std::string path = TestEnv::makeTempDir("recording").toStdString() + "/beside.wav";
    TestSignals::writeSignalGeneratorRecording(path, 8000);

    EXPECT_EQ(AppEngine::getRegistered(), registered);
    EXPECT_EQ(registered->getFileSessionCount(), documents) << "the writer's document is its own engine's";
    SF_INFO info;
    const std::vector<float> samples = readMono(path, info);
    ASSERT_EQ(info.frames, 50 * 8000);
    EXPECT_NEAR(samples[5 * 8000], 0.5f, 1e-3f) << "signal 1 in its slot";
    if (!hadEngine)
        registered->deleteImplementation();
}

} // namespace SignalGeneratorRecordingTests
