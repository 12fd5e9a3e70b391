// The test-signal writers and generators: files read back with libsndfile (frame counts,
// formats, values), writers that leave an existing file alone, the click track's geometry, the
// printed partial levels and the tone labels.
#include "Engine/filestore/SoundFile.h"
#include "Engine/generator/SoundGenerator.h"
#include "Engine/generator/TestSignals.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <vector>

namespace TestSignalsTests {

struct ReadBack
{
    SF_INFO info{};
    std::vector<double> samples;
};

ReadBack readBack(const std::string& path)
{
    ReadBack r;
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &r.info);
    if (!file)
        return r;
    r.samples.resize(size_t(r.info.frames) * size_t(r.info.channels));
    sf_readf_double(file, r.samples.data(), r.info.frames);
    sf_close(file);
    return r;
}

std::string folder()
{
    return TestEnv::makeTempDir("signals").toStdString();
}

TEST(TestSignals, ToneFilesReadBackAndAreNotOverwritten)
{
    const std::string path = folder() + "/sub/tone.wav";
    testing::internal::CaptureStdout();
    TestSignals::writeToneFile(path, SF_FORMAT_FLOAT, 48000, 0.5, 1000.0, 0.25);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "created " + path + "\n");
    ReadBack r = readBack(path);
    EXPECT_EQ(r.info.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    EXPECT_EQ(r.info.channels, 1);
    ASSERT_EQ(r.info.frames, 12000);
    for (size_t i : {size_t(0), size_t(12), size_t(11999)})
        EXPECT_NEAR(r.samples[i], 0.5 * std::cos(2 * M_PI * 1000.0 / 48000 * double(i)), 1e-6) << i;

    testing::internal::CaptureStdout();
    TestSignals::writeToneFile(path, SF_FORMAT_PCM_16, 44100, 0.9, 440.0, 1.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "an existing file is left as it is";
    EXPECT_EQ(readBack(path).info.frames, 12000);

    const std::string two = folder() + "/two.flac";
    testing::internal::CaptureStdout();
    TestSignals::writeTwoToneFile(two, TestSignals::flac16, 44100, 0.5, 400.0, 1.0);
    testing::internal::GetCapturedStdout();
    r = readBack(two);
    EXPECT_EQ(r.info.channels, 2);
    EXPECT_EQ(r.info.frames, 256000) << "one whole block";
    EXPECT_NEAR(r.samples[2 * 100 + 1], 0.5 * std::cos(2 * M_PI * 600.0 / 44100 * 100), 1e-4);
}

TEST(TestSignals, ClickTrackGeometry)
{
    // 4 beats per second with a 100 Hz click at 44100 Hz: a beat every 11025 samples, clicks of
    // 441 samples, 2100 Hz on beats 0, 4, 8 and 1400 Hz on the others.
    std::vector<double> v;
    TestSignals::fillClickTrack(44100, 4.0, v, 100.0, 3.0);
    ASSERT_EQ(v.size(), 132300u);
    for (int beat = 0; beat < 12; ++beat) {
        const size_t start = size_t(beat) * 11025;
        const double f = beat % 4 == 0 ? 2100.0 : 1400.0;
        EXPECT_NEAR(v[start + 7], 0.9 * std::sin(2 * M_PI * f / 44100 * 7), 1e-12) << beat;
        EXPECT_EQ(v[start + 441], 0.0) << beat;
    }

    const std::string path = folder() + "/clicks.flac";
    TestSignals::writeClickTrackWithTone(path, 4.0, 100.0, 1.0, 50.0, 0.05);
    const ReadBack r = readBack(path);
    EXPECT_EQ(r.info.format, TestSignals::flac16);
    EXPECT_EQ(r.info.frames, 44100);
    EXPECT_NEAR(r.samples[5000], 0.05 * std::sin(2 * M_PI * 50.0 / 44100 * 5000), 1e-4) << "the tone between clicks";

    // A burst runs on to the sine's next zero crossing.
    std::vector<double> burst(100, 0.0);
    TestSignals::fillClickBurst(3, burst, 10, 1.0, 0.5);
    EXPECT_GT(burst[15], 0.0);
    EXPECT_EQ(burst[17], 0.0) << "sin(3.5) is negative: the burst ended";
}

TEST(TestSignals, PartialFilesHoldTheirPartials)
{
    const std::string partials = folder() + "/partials.wav";
    testing::internal::CaptureStdout();
    TestSignals::writeHarmonicPartialsFile(partials, 8000, 10, TestSignals::wavFloat, 30, false, 100.0);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("100.000Hz: 0.000000 decibel\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("1000.000Hz: -27.000000 decibel\n"), std::string::npos) << printed;
    ReadBack r = readBack(partials);
    ASSERT_EQ(r.info.frames, 240000);
    double peak = 0;
    for (double x : r.samples)
        peak = std::max(peak, std::fabs(x));
    EXPECT_NEAR(peak, 1.0, 1e-6);

    // 22 partials of 1000 Hz below 22050 Hz: the 22nd (22 kHz) is there, a 23rd is not.
    const std::string series = folder() + "/series.flac";
    testing::internal::CaptureStdout();
    TestSignals::writeHarmonicSeriesFile(series, 44100, 100, TestSignals::flac16, 1000.0);
    testing::internal::GetCapturedStdout();
    r = readBack(series);
    ASSERT_EQ(r.info.frames, 30 * 44100);
    const auto amplitudeAt = [&](double f) {
        double re = 0, im = 0;
        for (size_t i = 0; i < 44100; ++i) {
            re += r.samples[i] * std::cos(2 * M_PI * f * double(i) / 44100);
            im += r.samples[i] * std::sin(2 * M_PI * f * double(i) / 44100);
        }
        return 2.0 * std::hypot(re, im) / 44100;
    };
    EXPECT_NEAR(amplitudeAt(22000.0), 1.0 / 22, 0.002);
    EXPECT_NEAR(amplitudeAt(5000.0), 1.0 / 22, 0.002);

    const std::string vibrato = folder() + "/vibrato.wav";
    TestSignals::writeVibratoPartialsFile(vibrato, 8000, 3, 200.0, 5.0);
    r = readBack(vibrato);
    EXPECT_EQ(r.info.format, TestSignals::wavFloat);
    ASSERT_EQ(r.info.frames, 160000);
    peak = 0;
    for (double x : r.samples)
        peak = std::max(peak, std::fabs(x));
    EXPECT_NEAR(peak, 0.8912509381337456, 1e-6) << "-1 dB";
}

TEST(TestSignals, SawtoothsMelodyAndProfileFiles)
{
    const std::string saw = folder() + "/saw.flac";
    TestSignals::writeSawtoothFile(saw, 8000, 1, 100.0);
    ReadBack r = readBack(saw);
    ASSERT_EQ(r.info.frames, 8000);
    EXPECT_NEAR(r.samples[0], 0.0, 1e-4);
    EXPECT_NEAR(r.samples[20], 0.5, 1e-3);
    EXPECT_NEAR(r.samples[60], -0.5, 1e-3);
    EXPECT_NEAR(TestSignals::smoothSawtooth(0.038, 0.01), 0.418, 0.01);
    EXPECT_NEAR(TestSignals::smoothSawtooth(0.5, 0.01), 0.0, 1e-9);

    const std::string melody = folder() + "/melody.wav";
    testing::internal::CaptureStdout();
    TestSignals::writeDefaultStepMelodyFile(melody, 8000, 4.5);
    testing::internal::GetCapturedStdout();
    r = readBack(melody);
    EXPECT_EQ(r.info.channels, 2);
    EXPECT_EQ(r.info.frames, 36000) << "8096-frame blocks and the rest";

    const std::string profile = folder() + "/profile.wav";
    TestSignals::writeToneProfileFile(profile, "<ToneGeneratorOptions duration=\"0.5\" fundamentalFrom=\"441.0\" "
                                               "numHarmonics=\"1\"/>");
    r = readBack(profile);
    EXPECT_EQ(r.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(r.info.samplerate, 44100);
    ASSERT_EQ(r.info.frames, 22050);
    EXPECT_NEAR(r.samples[25], SoundGenerator::peakCeiling * std::sin(2 * M_PI * 441.0 * 25 / 44100), 1e-3)
        << "a sine at the generator's full level, just below full scale";
}

TEST(TestSignals, ToneLabels)
{
    EXPECT_EQ(TestSignals::toneLabelText({-6.0, 440.0}), "-6 dB\r\n440.00 Hz\r\n");
    EXPECT_EQ(TestSignals::toneLabelText({3.0, 440.0}), "440.00 Hz\r\n");
    EXPECT_EQ(TestSignals::toneLabelText({-2.5, 0.0}), "-3 dB\r\n");
    // The note form names the nearest note and its deviation, level and frequency aside.
    EXPECT_EQ(TestSignals::toneLabelText({-6.0, 440.0, true}), " A4 \r\n");
    EXPECT_EQ(TestSignals::toneLabelText({-6.0, 445.0, true}), " A4+20ct \r\n");
}

TEST(TestSignals, MonoFlacAndStepMelodyIfMissing)
{
    const std::string mono = folder() + "/mono.flac";
    TestSignals::writeMonoFlac16(mono, 8000, {0.0, 0.5, -0.5, 0.25});
    ReadBack r = readBack(mono);
    EXPECT_EQ(r.info.format, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    EXPECT_EQ(r.info.channels, 1);
    ASSERT_EQ(r.info.frames, 4);
    EXPECT_NEAR(r.samples[1], 0.5, 1e-4);
    EXPECT_NEAR(r.samples[2], -0.5, 1e-4);

    // A mono melody in the caller's format; an existing file is left as it is.
    const std::string melody = folder() + "/steps.flac";
    TestSignals::writeStepMelodyFileIfMissing(melody, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, false, 8000, -6, -30, 2.0, 3);
    r = readBack(melody);
    EXPECT_EQ(r.info.format, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    EXPECT_EQ(r.info.channels, 1);
    ASSERT_EQ(r.info.frames, 16000);
    double peak = 0.0;
    for (size_t i = 0; i < 800; ++i)
        peak = std::max(peak, std::fabs(r.samples[i]));
    EXPECT_NEAR(20.0 * std::log10(peak), -6.0, 3.5) << "starts near -6 dB (with a 3 dB tremolo)";
    TestSignals::writeStepMelodyFileIfMissing(melody, SF_FORMAT_WAV | SF_FORMAT_FLOAT, true, 8000, -3, -42, 1.0, 5);
    EXPECT_EQ(readBack(melody).info.frames, 16000);
}

} // namespace TestSignalsTests
