// The pitch track's cent steps and the vibrato analysis over it: the running mean's window and
// lag, synthetic vibratos of known rate and extent, the half-waves and half periods that do not
// count, segment breaks, and the incremental analysis of a growing track.
#include "Engine/analysis/PitchTrack.h"
#include "Engine/analysis/VibratoAnalysis.h"
#include "Engine/settings/VibratoDisplaySettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace VibratoAnalysisTests {

// A track of n slices at `slicesPerSecond`: pitch(i) in Hz.
PitchTrack makeTrack(int n, const std::function<double(int)>& pitch)
{
    PitchTrack track;
    track.resize(n, true);
    for (int i = 0; i < n; ++i)
        track.pitch[static_cast<size_t>(i)] = static_cast<float>(pitch(i));
    track.computeCentSteps(0);
    return track;
}

// A vibrato around `centre` Hz of `rate` Hz and +-`extent` cents.
std::function<double(int)> vibrato(double centre, double rate, double extent, double slicesPerSecond)
{
    return [=](int i) {
        return centre * std::exp2(extent * std::sin(2.0 * std::numbers::pi * rate * i / slicesPerSecond) / 1200.0);
    };
}

TEST(PitchTrack, CentStepsFloorsAndSeams)
{
    PitchTrack track;
    track.resize(4, true);
    track.pitch = {100.0f, 200.0f, 0.0f, 200.0f};
    EXPECT_TRUE(track.floored.empty()) << "floored follows only the cent-step computations";
    track.computeCentSteps(0);
    ASSERT_EQ(track.floored.size(), 4u);
    EXPECT_EQ(track.floored[2], 0.1f);
    EXPECT_EQ(track.centStep[0], 0.0f);
    EXPECT_NEAR(track.centStep[1], 1200.0f, 0.01f);
    const double toSilence = 1200.0 * std::log2(200.0 / 0.1); // about 13159 cents
    EXPECT_NEAR(track.centStep[2], toSilence, 0.5);
    EXPECT_NEAR(track.centStep[3], toSilence, 0.5);

    // A range computed on its own leaves the step into its first slice as it was; the seam fix
    // computes it from the slice before.
    PitchTrack pieces;
    pieces.resize(4, true);
    pieces.pitch = {100.0f, 200.0f, 400.0f, 400.0f};
    pieces.computeCentStepsInRange(FrameRange(0, 2));
    pieces.computeCentStepsInRange(FrameRange(2, 9)); // clipped to the track
    EXPECT_EQ(pieces.centStep[2], 0.0f);
    pieces.updateCentStepsAt({FrameRange(0, 2), FrameRange(2, 4), FrameRange(9, 12)});
    EXPECT_NEAR(pieces.centStep[2], 1200.0f, 0.01f);
    EXPECT_NEAR(pieces.centStep[1], 1200.0f, 0.01f);

    pieces.zeroRange(1, 5); // reaches past the end: nothing
    EXPECT_EQ(pieces.pitch[1], 200.0f);
    pieces.zeroRange(1, 3);
    EXPECT_EQ(pieces.pitch[1], 0.0f);
    EXPECT_EQ(pieces.pitch[2], 0.0f);
    EXPECT_EQ(pieces.pitch[3], 400.0f);
}

TEST(VibratoAnalysis, RunningMeanWindowAndLag)
{
    const PitchTrack track = makeTrack(100, [](int) { return 220.0; });
    VibratoAnalysis analysis;
    track.analyzeAll(analysis, Options::VibratoDisplaySettings(), track.size(), 100.0);
    // 0.2 s at 100 slices per second.
    EXPECT_EQ(analysis.getRunningMean().size, 20);
    EXPECT_EQ(analysis.getRunningMean().delay, 10);
    const std::vector<float>& means = analysis.getMeans();
    ASSERT_EQ(means.size(), 100u);
    // The mean of slice m is written when slice m + 10 arrives and averages the 20 slices up to
    // it (m - 9 .. m + 10): it exists from slice 9 (the window is full at slice 19) up to slice 89
    // (the last slice, 99, is its newest).
    EXPECT_EQ(means[8], 0.0f);
    EXPECT_FLOAT_EQ(means[9], 220.0f);
    EXPECT_FLOAT_EQ(means[89], 220.0f);
    EXPECT_EQ(means[90], 0.0f);
    EXPECT_EQ(analysis.getRunningMean().nextMean, 90);
}

TEST(VibratoAnalysis, SyntheticVibratoGivesItsRateAndExtent)
{
    struct Case
    {
        double rate, extent, slicesPerSecond;
    };
    const Case cases[] = {{6.0, 50.0, 100.0}, {5.5, 50.0, 100.0}, {4.0, 80.0, 100.0}, {7.0, 30.0, 200.0}};
    for (const Case& c : cases) {
        const int n = static_cast<int>(4.0 * c.slicesPerSecond);
        const PitchTrack track = makeTrack(n, vibrato(220.0, c.rate, c.extent, c.slicesPerSecond));
        VibratoAnalysis analysis;
        track.analyzeAll(analysis, Options::VibratoDisplaySettings(), n, c.slicesPerSecond);

        const std::vector<double>& crossings = analysis.getCrossings();
        ASSERT_GE(crossings.size(), 10u) << c.rate;
        const double halfPeriod = c.slicesPerSecond / (2.0 * c.rate); // 8.33 slices at 6 Hz
        for (size_t k = 1; k < crossings.size(); ++k) {
            // The crossings come from lines between slices and a mean that ripples with the
            // vibrato: they stay within a fifth of a slice of even spacing.
            EXPECT_NEAR(crossings[k] - crossings[k - 1], halfPeriod, 0.2) << c.rate << " crossing " << k;
        }
        // One cycle per crossing from the third on.
        ASSERT_EQ(analysis.getCycleRates().size(), crossings.size() - 2) << c.rate;
        for (size_t k = 0; k < analysis.getCycleRates().size(); ++k) {
            // Rates from two half periods (within 1 %); extents from parabola-refined extremes of
            // a sampled sine (within half a cent).
            EXPECT_NEAR(analysis.getCycleRates()[k], c.rate, 0.01 * c.rate) << c.rate << " cycle " << k;
            EXPECT_NEAR(analysis.getCycleExtents()[k], c.extent, 0.5) << c.rate << " cycle " << k;
            EXPECT_NEAR(analysis.getCycleTimes()[k], crossings[k + 1], 1e-9);
        }
    }
}

TEST(VibratoAnalysis, HalfWavesThatDoNotCount)
{
    struct Case
    {
        const char* name;
        double rate, extent, slicesPerSecond;
        bool cycles;
    };
    const Case cases[] = {
        {"extent 4 cents, below the 5 cent threshold", 6.0, 4.0, 100.0, false},
        {"extent 6 cents", 6.0, 6.0, 100.0, true},
        // A rate of 40 Hz or more has half periods of 0.0125 s or less: no such cycle.
        {"45 Hz", 45.0, 50.0, 1000.0, false},
        {"30 Hz", 30.0, 50.0, 1000.0, true},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(3.0 * c.slicesPerSecond);
        const PitchTrack track = makeTrack(n, vibrato(220.0, c.rate, c.extent, c.slicesPerSecond));
        VibratoAnalysis analysis;
        track.analyzeAll(analysis, Options::VibratoDisplaySettings(), n, c.slicesPerSecond);
        int atRate = 0;
        for (double r : analysis.getCycleRates())
            atRate += std::fabs(r - c.rate) < 0.02 * c.rate ? 1 : 0;
        EXPECT_EQ(atRate > 0, c.cycles) << c.name;
        for (double r : analysis.getCycleRates())
            EXPECT_LT(r, 40.0) << c.name;
    }
}

TEST(VibratoAnalysis, BreaksAtSilenceJumpsAndMeanSteps)
{
    const auto wobble = vibrato(220.0, 6.0, 50.0, 100.0);
    struct Case
    {
        const char* name;
        std::function<double(int)> pitch;
        int breakSlice; // the cycles of one segment end before it and resume after it
    };
    const Case cases[] = {
        {"an unvoiced slice", [&](int i) { return i == 200 ? 0.0 : wobble(i); }, 200},
        {"a jump of an octave", [&](int i) { return i >= 200 ? 2.0 * wobble(i) : wobble(i); }, 200},
        // 150 cents: no jump between neighbours, but the mean moves by more than 100 cents
        // between the crossing two back and now.
        {"a step of 150 cents", [&](int i) { return i >= 200 ? std::exp2(150.0 / 1200.0) * wobble(i) : wobble(i); }, 200},
    };
    for (const Case& c : cases) {
        const PitchTrack track = makeTrack(400, c.pitch);
        VibratoAnalysis analysis;
        track.analyzeAll(analysis, Options::VibratoDisplaySettings(), 400, 100.0);
        const std::vector<double>& times = analysis.getCycleTimes();
        const std::vector<double>& rates = analysis.getCycleRates();
        const auto breakAt = std::find(rates.begin(), rates.end(), 0.0);
        ASSERT_NE(breakAt, rates.end()) << c.name;
        const size_t b = static_cast<size_t>(breakAt - rates.begin());
        ASSERT_GT(b, 0u) << c.name;
        // The mean needs its whole window: it ends half a window (10 slices) before the break.
        EXPECT_LT(times[b - 1], c.breakSlice) << c.name;
        EXPECT_GE(times[b], c.breakSlice - 10) << c.name;
        EXPECT_GT(rates.size(), b + 1) << c.name << ": the vibrato is found again after the break";
        // Once the mean's window (20 slices) has passed the break, the rate is the vibrato's again.
        for (size_t k = b + 1; k < rates.size(); ++k) {
            if (rates[k] > 0.0 && times[k] > c.breakSlice + 20) {
                EXPECT_NEAR(rates[k], 6.0, 0.06) << c.name;
            }
        }
        if (c.pitch(200) == 0.0) {
            EXPECT_EQ(analysis.getMeans()[200], 0.0f);
            // A cycle recorded at T1 runs from about T1 - 8.3 to T1 + 8.3 slices.
            for (size_t k = 0; k < times.size(); ++k) {
                if (rates[k] > 0.0) {
                    EXPECT_FALSE(times[k] - 8.4 < 200.0 && times[k] + 8.4 > 200.0) << "no cycle spans slice 200";
                }
            }
        }
    }
}

TEST(VibratoAnalysis, ShortTracksGiveNothing)
{
    for (int n : {0, 1, 10}) {
        const PitchTrack track = makeTrack(n, vibrato(220.0, 6.0, 50.0, 100.0));
        VibratoAnalysis analysis;
        track.analyzeAll(analysis, Options::VibratoDisplaySettings(), n, 100.0);
        EXPECT_TRUE(analysis.getCrossings().empty()) << n;
        EXPECT_TRUE(analysis.getCycleRates().empty()) << n;
    }
}

TEST(VibratoAnalysis, AGrowingTrackGivesWhatTheWholeTrackGives)
{
    // While a take is recorded the track grows by a few slices at a time and the analysis goes
    // on from where it stopped; at the end it must hold what one pass over the whole track holds.
    const auto pitch = [&](int i) { return i >= 250 && i < 253 ? 0.0 : vibrato(196.0, 5.5, 60.0, 100.0)(i); };
    const PitchTrack whole = makeTrack(500, pitch);
    VibratoAnalysis once;
    whole.analyzeAll(once, Options::VibratoDisplaySettings(), 500, 100.0);

    PitchTrack growing;
    VibratoAnalysis stepwise;
    int count = 0;
    for (int step : {1, 7, 30, 3, 60, 100, 99, 200}) {
        const int before = count;
        count = std::min(count + step, 500);
        growing.resize(count, false);
        for (int i = before; i < count; ++i)
            growing.pitch[static_cast<size_t>(i)] = static_cast<float>(pitch(i));
        growing.computeCentSteps(std::max(before - 1, 0));
        growing.analyzeIncremental(stepwise, Options::VibratoDisplaySettings(), count, before, 100.0);
    }
    ASSERT_EQ(count, 500);
    EXPECT_EQ(stepwise.getMeans(), once.getMeans());
    EXPECT_EQ(stepwise.getCrossings(), once.getCrossings());
    EXPECT_EQ(stepwise.getCycleTimes(), once.getCycleTimes());
    EXPECT_EQ(stepwise.getCycleRates(), once.getCycleRates());
    EXPECT_EQ(stepwise.getCycleExtents(), once.getCycleExtents());
    EXPECT_FALSE(once.getCycleRates().empty());
}

} // namespace VibratoAnalysisTests
