// The pitch filter (tartini::Tartini3) alone and inside the pitch probe: its defaults at 44.1 kHz,
// sines and a voice-like tone read at their fundamental, and the blocks it must refuse.
#include "../fakes/MemorySampleSource.h"
#include "Engine/analysis/PitchProbe.h"
#include "Engine/analysis/PitchResult.h"
#include "Engine/analysis/Tartini3.h"
#include "Engine/settings/AnalyzerData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace PitchFilterTests {

constexpr int rate = 44100;

TEST(PitchFilter, DefaultsAt44100Hz)
{
    tartini::Tartini3 filter;
    EXPECT_EQ(filter.getMinimumClarity(), 0.34) << "a new filter";
    EXPECT_EQ(filter.getLevelFloor(), -150.0);
    EXPECT_EQ(filter.getWindowSize(), 0);

    Options::AnalyzerData settings;
    filter.configure(rate, settings);
    EXPECT_EQ(filter.getWindowSize(), 1024); // 2^ceil(log2(44100 / 50))
    EXPECT_EQ(filter.getMaxLag(), 678);      // round(44100 / 65)
    EXPECT_EQ(filter.getMinLag(), 31);       // floor(44100 / 1400)
    EXPECT_EQ(filter.getLowestFrequency(), 65.0);
    EXPECT_EQ(filter.getHighestFrequency(), 1400.0);
    EXPECT_EQ(filter.getThreshold(), 0.85);
    EXPECT_EQ(filter.getMinimumClarity(), 0.5);
    EXPECT_EQ(filter.getMinimumLevel(), -50.0);
    EXPECT_EQ(filter.getLevelFloor(), -135.0);
    EXPECT_TRUE(filter.getPreferHarmonicFundamental());

    settings.highestFrequency = 0.0;
    settings.pitchUpdatesPerSecond = 5.0; // a block of 8192, capped at 4096
    filter.configure(rate, settings);
    EXPECT_EQ(filter.getMinLag(), 0) << "no upper limit";
    EXPECT_EQ(filter.getWindowSize(), 4096);
}

// The probe's pitch at the middle of a long tone.
PitchResult probeAt(const std::vector<float>& samples, const Options::AnalyzerData& settings)
{
    MemorySampleSource source(samples, rate);
    PitchProbe probe;
    probe.configure(&source, settings, nullptr);
    PitchResult result;
    probe.pitchAtFrameInto(source.getFrameCount() / 2, result);
    return result;
}

TEST(PitchFilter, SinesReadAtTheirFrequency)
{
    Options::AnalyzerData settings;
    for (double f : {70.0, 110.0, 220.0, 440.0, 880.0, 1300.0}) {
        const PitchResult r = probeAt(MemorySampleSource::sine(f, 0.5, rate), settings);
        // The parabola through the NSDF peak finds the lag of a steady sine to well within
        // 0.5 Hz over this range; the issue asks 0.5 Hz at 220 Hz.
        EXPECT_NEAR(r.pitch, f, 0.5) << f;
        EXPECT_GT(r.clarity, 0.95f) << f;
        EXPECT_NEAR(r.level, 20.0 * std::log10(0.5), 0.1) << f;
    }
}

TEST(PitchFilter, AVoiceLikeToneReadsAtItsFundamental)
{
    // 20 harmonics falling by 6 dB per octave from a fundamental 12 dB weaker than the second
    // harmonic: the harmonic score, not the strongest partial, decides.
    Options::AnalyzerData settings;
    for (double f0 : {98.0, 196.0, 262.0}) {
        const auto tone = MemorySampleSource::harmonicTone(f0, 0.5, rate);
        EXPECT_NEAR(probeAt(tone, settings).pitch, f0, 0.5) << f0;
    }
}

TEST(PitchFilter, RefusedBlocksLeaveLevelAndClarityAlone)
{
    Options::AnalyzerData settings;
    struct Case
    {
        const char* name;
        std::vector<float> samples;
    };
    const Case cases[] = {
        {"silence", std::vector<float>(rate / 2, 0.0f)},
        {"above the highest frequency", MemorySampleSource::sine(1600.0, 0.5, rate)},
    };
    // Without the harmonic choice the maxima below the smallest lag are candidates too, and the
    // highest-frequency limit removes them.
    settings.preferHarmonicFundamental = false;
    for (const Case& c : cases) {
        MemorySampleSource source(c.samples, rate);
        PitchProbe probe;
        probe.configure(&source, settings, nullptr);
        PitchResult r;
        r.pitch = 123.0;
        r.level = 7.0f;
        r.clarity = 7.0f;
        EXPECT_FALSE(probe.pitchAtFrameInto(source.getFrameCount() / 2, r)) << c.name;
        EXPECT_EQ(r.pitch, 0.0) << c.name;
        EXPECT_EQ(r.level, 7.0f) << c.name;
        EXPECT_EQ(r.clarity, 7.0f) << c.name;
    }
}

TEST(PitchFilter, QuietAndUnclearBlocksAreMeasuredButNotVoiced)
{
    Options::AnalyzerData settings;
    // -55 dBFS is below the minimum level of -50 dB (and above the -60 dB floor of the harmonic
    // rating): level and clarity are reported, no pitch.
    const PitchResult quiet = probeAt(MemorySampleSource::sine(220.0, 0.5, rate, std::pow(10.0, -55.0 / 20.0)), settings);
    EXPECT_EQ(quiet.pitch, 0.0);
    EXPECT_NEAR(quiet.level, -55.0, 0.1);
    EXPECT_GT(quiet.clarity, 0.9f);
}

TEST(PitchFilter, WithoutTheSpectrumTheThresholdChoiceReadsASine)
{
    // The filter on its own (no analyzer, no probe) picks among the maxima between zero crossings.
    Options::AnalyzerData settings;
    tartini::Tartini3 filter;
    filter.configure(rate, settings);
    const auto tone = MemorySampleSource::sine(220.0, 0.1, rate);
    PitchResult r;
    EXPECT_TRUE(filter.process(tone.data(), &r, 0.0f));
    EXPECT_NEAR(r.pitch, 220.0, 0.5);
    ASSERT_FALSE(filter.getKeyMaxima().empty());
    EXPECT_TRUE(filter.getCandidates().empty()) << "no harmonic rating without a spectrum";
}

} // namespace PitchFilterTests
