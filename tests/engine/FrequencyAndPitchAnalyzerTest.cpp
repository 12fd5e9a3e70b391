// The pitch side of the analyzers: the harmonic score of the probe (weights, bins past the
// spectrum, and fundamentals that would index before it), where the pitch block sits in the
// analysis frame, and the pitch block carried through the spectrum's transform.
#include "Engine/analysis/FrequencyAndPitchAnalyzer.h"
#include "Engine/analysis/HarmonicLevelProbe.h"
#include "Engine/analysis/PitchFilterBase.h"
#include "Engine/analysis/PitchResult.h"
#include "Engine/analysis/Tartini3.h"
#include "Engine/analysis/WindowFunction.h"
#include "Engine/settings/AnalyzerData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <limits>
#include <vector>

namespace FrequencyAndPitchAnalyzerTests {

// A probe over `bins` bins of equal power, with poison before the spectrum: a read there would
// add an enormous level.
struct ProbeFixture
{
    explicit ProbeFixture(int bins, float power) : storage(static_cast<size_t>(bins) + 64, 1e30f)
    {
        std::fill(storage.begin() + 64, storage.end(), power);
        probe.set(1.0, bins, storage.data() + 64); // one bin per Hz
        probe.dBOffset = 0.0f;
    }
    std::vector<float> storage;
    HarmonicLevelProbe probe;
};

TEST(HarmonicLevelProbe, WeightsTheFirstTwelveHarmonics)
{
    // Power 1e-2: -20 dB, +120 = 100 per harmonic.
    ProbeFixture f(4096, 1e-2f);
    double expected = 0.0;
    for (int i = 0; i < 12; ++i)
        expected += (1.0 - i / 12.0) * 100.0;
    // The level is rounded to single precision: 100 within a few 1e-5.
    EXPECT_NEAR(f.probe.harmonicScore(12, 100.0), expected, 1e-3);
    EXPECT_EQ(f.probe.harmonicScore(0, 100.0), 0.0);
    EXPECT_EQ(f.probe.harmonicScore(-3, 100.0), 0.0);

    // 3 f0 reaches the bin count: only the first two harmonics count.
    EXPECT_NEAR(f.probe.harmonicScore(12, 4096.0 / 3.0), 100.0 + 100.0 * 11.0 / 12.0, 1e-3);

    // Silence counts with the floor: -60 dB + 120.
    ProbeFixture quiet(4096, 0.0f);
    EXPECT_NEAR(quiet.probe.harmonicScore(1, 100.0), 60.0, 1e-9);
}

TEST(HarmonicLevelProbe, NegativeOrNaNFundamentalsReadNothingBeforeTheSpectrum)
{
    ProbeFixture f(4096, 1e-2f);
    for (double f0 : {-1.0, -100.0, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(f.probe.harmonicScore(12, f0), 0.0) << f0;
    EXPECT_EQ(f.probe.harmonicScore(12, std::numeric_limits<double>::infinity()), 0.0);
}

TEST(HarmonicLevelProbe, AHarmonicOnTheFlankOfAnotherPeakCountsWithTheFloor)
{
    // One partial at bin 300 (-10 dB) whose skirt, the leakage of a wide window, falls by 0.4 dB
    // per bin down to silence 150 bins either way; one bin per Hz.
    ProbeFixture f(4096, 0.0f);
    float* spectrum = f.storage.data() + 64;
    for (int d = -150; d <= 150; ++d)
        spectrum[300 + d] = std::pow(10.0f, (-10.0f - 0.4f * static_cast<float>(std::abs(d))) / 10.0f);

    // The partial itself: -10 dB + 120 for the first harmonic, the floor's 60 for the others.
    double floorOnly = 0.0;
    for (int i = 0; i < 12; ++i)
        floorOnly += (1.0 - i / 12.0) * 60.0;
    EXPECT_NEAR(f.probe.harmonicScore(12, 300.0), floorOnly + 50.0, 1e-3);
    // Its third subharmonic meets the partial with its third harmonic (weight 10/12); its second
    // and fourth harmonics land on the skirt (-50 dB, above the floor) and count with the floor,
    // so the subharmonic scores below the partial.
    EXPECT_NEAR(f.probe.harmonicScore(12, 100.0), floorOnly + 50.0 * 10.0 / 12.0, 1e-3);
    EXPECT_LT(f.probe.harmonicScore(12, 100.0), f.probe.harmonicScore(12, 300.0));
    // A partial rated 2 bins off its peak still counts with the level of its bin.
    EXPECT_NEAR(f.probe.harmonicScore(1, 302.0), 120.0 - 10.8, 1e-3);
}

// A filter that records the block it was handed.
class RecordingFilter : public PitchFilterBase
{
public:
    explicit RecordingFilter(int w) : window(w) {}
    void configure(int, const Options::AnalyzerData&) override {}
    void setLowestFrequency(double) override {}
    void setThreshold(double) override {}
    void setParameter(HarmonicLevelProbe* p) override { probe = p; }
    int getWindowSize() const override { return window; }
    bool process(const float* block, PitchResult* result, float) override
    {
        firstSample = block[0];
        result->pitch = 1.0;
        return true;
    }
    void reset() override {}

    int window;
    HarmonicLevelProbe* probe = nullptr;
    float firstSample = -1.0f;
};

TEST(FrequencyAndPitchAnalyzer, CentresThePitchBlockAndHandsOverTheProbe)
{
    struct Case
    {
        int points, frames, window, offset;
        bool probe;
    };
    const Case cases[] = {
        {8192, 4096, 1024, 1536, true},
        {8192, 2048, 1024, 512, true},
        {1024, 512, 1024, 0, false}, // the block is longer than the frame
        // Frames above the transform are cut to it: the block stays inside the frame.
        {1024, 4096, 256, 384, true},
    };
    for (const Case& c : cases) {
        RecordingFilter filter(c.window);
        FrequencyAndPitchAnalyzer analyzer;
        analyzer.setPitchFilter(&filter);
        analyzer.init(c.points, c.frames, WindowFunction::DolphChebyshev, 44100.0, 0.0);
        EXPECT_EQ(analyzer.getPitchBlockOffset(), c.offset) << c.frames;
        EXPECT_EQ(filter.probe == analyzer.getHarmonicProbe(), c.probe) << c.frames;

        std::vector<float> frame(static_cast<size_t>(analyzer.getFrameCount()));
        for (size_t n = 0; n < frame.size(); ++n)
            frame[n] = static_cast<float>(n);
        PitchResult result;
        EXPECT_TRUE(analyzer.analyzePitch(frame.data(), &result, 0.0f));
        EXPECT_EQ(filter.firstSample, static_cast<float>(c.offset));
    }

    FrequencyAndPitchAnalyzer bare;
    bare.init(1024, 1024, WindowFunction::Hann, 44100.0, 0.0);
    std::vector<float> frame(1024, 0.0f);
    PitchResult untouched;
    untouched.pitch = 5.0;
    EXPECT_FALSE(bare.analyzePitch(frame.data(), &untouched, 0.0f));
    EXPECT_EQ(untouched.pitch, 5.0) << "without a filter the result is left alone";
}

TEST(FrequencyAndPitchAnalyzer, ThePitchBlockInTheSpectrumsTransformGivesTheResultOfItsOwnTransform)
{
    // The pitch cache's shape at 44.1 kHz: 2048 frames in 8192 points, the filter's block of 1024
    // samples autocorrelated over 2048 points -- a quarter of the spectrum's transform, so the
    // block rides along in it.
    constexpr double rate = 44100.0;
    Options::AnalyzerData settings;
    tartini::Tartini3 filter;
    filter.configure(static_cast<int>(rate), settings);
    FrequencyAndPitchAnalyzer analyzer;
    analyzer.setPitchFilter(&filter);
    analyzer.init(8192, 2048, settings.windowFunction, rate, 0.0);
    ASSERT_EQ(filter.getBlockSpectrumSize(), analyzer.getPoints() / 4);
    const int bins = analyzer.getHarmonicProbe()->binCount;
    const int w = filter.getWindowSize();

    // A voice-like tone, a low sine with an offset, and a tone in noise.
    const auto signal = [](int kind, int n) {
        const double t = n / rate;
        switch (kind) {
        case 0: {
            double v = 0.0;
            for (int h = 1; h <= 15; ++h)
                v += std::sin(2.0 * std::numbers::pi * 196.0 * h * t + 0.3 * h) / h;
            return 0.3 * v;
        }
        case 1:
            return 0.1 + 0.5 * std::sin(2.0 * std::numbers::pi * 82.0 * t);
        default:
            return 0.3 * std::sin(2.0 * std::numbers::pi * 440.0 * t) + 0.2 * std::sin(12345.678 * n * n);
        }
    };
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        std::vector<float> frame(static_cast<size_t>(analyzer.getFrameCount()));
        for (size_t n = 0; n < frame.size(); ++n)
            frame[n] = static_cast<float>(signal(kind, static_cast<int>(n)));

        PitchResult paired;
        analyzer.analyzePitch(frame.data(), &paired, 0.0f);
        const std::vector<float> pairedSpectrum(analyzer.getHarmonicProbe()->spectrum, analyzer.getHarmonicProbe()->spectrum + bins);
        const std::vector<float> pairedNsdf(filter.getNsdf(), filter.getNsdf() + w);

        // Each transform on its own.
        PitchResult alone;
        analyzer.computePowerSpectrumInternal(frame.data());
        filter.process(frame.data() + analyzer.getPitchBlockOffset(), &alone, 0.0f);
        const float* aloneSpectrum = analyzer.getHarmonicProbe()->spectrum;

        const float peak = *std::max_element(aloneSpectrum, aloneSpectrum + bins);
        for (int k = 0; k < bins; ++k)
            ASSERT_NEAR(pairedSpectrum[static_cast<size_t>(k)], aloneSpectrum[k], 2e-6f * peak) << "bin " << k;
        // Up to the largest lag searched: beyond it the denominators shrink towards a few samples'
        // energy and magnify the rounding of either transform alike.
        for (int tau = 0; tau <= filter.getMaxLag() + 1; ++tau)
            ASSERT_NEAR(pairedNsdf[static_cast<size_t>(tau)], filter.getNsdf()[tau], 2e-5f) << "lag " << tau;
        EXPECT_GT(alone.pitch, 0.0);
        EXPECT_NEAR(paired.pitch, alone.pitch, 1e-5 * alone.pitch);
        EXPECT_NEAR(paired.clarity, alone.clarity, 1e-5f);
        EXPECT_EQ(paired.level, alone.level) << "the level is read from the samples";
    }
}

} // namespace FrequencyAndPitchAnalyzerTests
