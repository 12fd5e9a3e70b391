// The pitch track's cent steps (whole track, ranges and the seams between ranges), the 0.1 Hz
// floor for slices without pitch, and the hand-off to the vibrato analysis.
#include "Engine/analysis/PitchTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace PitchTrackTests {

double cents(double from, double to)
{
    return std::fabs(1200.0 * std::log2(to / from));
}

PitchTrack trackOf(const std::vector<float>& pitch)
{
    PitchTrack t;
    t.resize(static_cast<int>(pitch.size()), true);
    t.pitch = pitch;
    return t;
}

TEST(PitchTrackCentSteps, StepsBetweenNeighbouringSlices)
{
    PitchTrack t = trackOf({220.0f, 233.08f, 220.0f, 0.0f, 440.0f, 440.0f});
    t.computeCentSteps(0);
    ASSERT_EQ(t.centStep.size(), 6u);
    // Single-precision ratio and logarithm: within 0.01 cent of the exact value.
    EXPECT_EQ(t.centStep[0], 0.0f);
    EXPECT_NEAR(t.centStep[1], cents(220.0, 233.08), 0.01);
    EXPECT_NEAR(t.centStep[2], cents(233.08, 220.0), 0.01);
    EXPECT_NEAR(t.centStep[3], cents(220.0, 0.1), 0.01); // no pitch counts as 0.1 Hz
    EXPECT_NEAR(t.centStep[4], cents(0.1, 440.0), 0.01);
    EXPECT_EQ(t.centStep[5], 0.0f);
    EXPECT_FLOAT_EQ(t.floored[3], 0.1f);

    PitchTrack one = trackOf({300.0f});
    one.computeCentSteps(0);
    EXPECT_EQ(one.centStep, std::vector<float>{0.0f});
}

TEST(PitchTrackCentSteps, RangesAndTheirSeams)
{
    PitchTrack t = trackOf({100.0f, 200.0f, 400.0f, 800.0f, 0.0f});
    t.computeCentStepsInRange(FrameRange(2, 9)); // clipped to the track
    EXPECT_EQ(t.centStep[2], 0.0f);           // its first slice has no neighbour in the range
    EXPECT_NEAR(t.centStep[3], 1200.0, 0.01);
    t.updateCentStepsAt({FrameRange(2, 4), FrameRange(0, 2), FrameRange(7, 9)}); // 0 and 7: no seam
    EXPECT_NEAR(t.centStep[2], 1200.0, 1e-4);
    EXPECT_EQ(t.centStep[0], 0.0f);

    t.zeroRange(1, 3);
    EXPECT_EQ(t.pitch, (std::vector<float>{100.0f, 0.0f, 0.0f, 800.0f, 0.0f}));
    t.zeroRange(3, 6); // past the end: nothing
    EXPECT_EQ(t.pitch[3], 800.0f);
}

} // namespace PitchTrackTests
