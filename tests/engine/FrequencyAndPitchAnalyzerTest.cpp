// The pitch side of the analyzers: the harmonic score of the probe (weights, bins past the
// spectrum, and fundamentals that would index before it), and where the pitch block sits in the
// analysis frame.
#include "Engine/analysis/FrequencyAndPitchAnalyzer.h"
#include "Engine/analysis/HarmonicLevelProbe.h"
#include "Engine/analysis/PitchFilterBase.h"
#include "Engine/analysis/PitchResult.h"
#include "Engine/analysis/WindowFunction.h"

#include <gtest/gtest.h>

#include <cmath>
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

} // namespace FrequencyAndPitchAnalyzerTests
