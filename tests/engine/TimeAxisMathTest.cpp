// Time-axis navigation arithmetic: the selection rule, factor zoom, wheel hop zoom, paging speed.
#include "Engine/audio/TimeAxisMath.h"

#include <gtest/gtest.h>

using namespace TimeAxisMath;

TEST(TimeAxisMath, SelectionsAreOrderedOrAtLeastAHundredFramesAndStayInTheFile)
{
    struct Case
    {
        int a, b, length;
        FrameRange expected;
    };
    const Case cases[] = {
        {1000, 1030, 10000, {1000, 1100}}, // a short drag forwards: 100 frames from its start
        {1000, 970, 10000, {900, 1000}},   // backwards: the 100 frames before its start
        {50, 20, 10000, {0, 50}},          // backwards near the start: clamped at 0
        {3000, 1000, 10000, {1000, 3000}}, // a long drag: ordered
        {1000, 1099, 10000, {1000, 1100}}, // 99 apart is still short
        {1000, 1100, 10000, {1000, 1100}}, // 100 apart is kept as it is
        {9950, 9960, 10000, {9950, 10000}}, // at the end: clamped to the file
    };
    for (const Case& c : cases) {
        const std::optional<FrameRange> got = selectionFor(c.a, c.b, c.length);
        ASSERT_TRUE(got.has_value()) << c.a << "->" << c.b;
        EXPECT_EQ(*got, c.expected) << c.a << "->" << c.b;
    }
    EXPECT_FALSE(selectionFor(5000, 5010, 100).has_value()) << "past the file's end nothing is left";
}

TEST(TimeAxisMath, ZoomBySpanLimits)
{
    // A factor of 0.001 on a 10,000-frame view gives the 100-frame minimum around the anchor.
    EXPECT_EQ(zoomedRange({0, 10000}, 5000, 0.001, 100000), FrameRange(4950, 5050));
    // On a file of 60 frames the span is the file's length.
    EXPECT_EQ(zoomedRange({0, 60}, 30, 0.001, 60), FrameRange(0, 60));
    // Zooming out keeps the anchor's relative place; a start before 0 moves to 0.
    EXPECT_EQ(zoomedRange({1000, 2000}, 1250, 2.0, 100000), FrameRange(750, 2750));
    EXPECT_EQ(zoomedRange({100, 1100}, 200, 4.0, 100000), FrameRange(0, 4000));
}

TEST(TimeAxisMath, WheelStepsChangeTheHopAndReturnExactly)
{
    EXPECT_EQ(hopAfterWheel(100, 120), 91);   // in: 100 x 10/11
    EXPECT_EQ(hopAfterWheel(100, -120), 110); // out: 100 x 1.1
    EXPECT_EQ(hopAfterWheel(5, 120), 4);      // in by at least one frame
    EXPECT_EQ(hopAfterWheel(5, -120), 6);     // out by at least one frame
    EXPECT_EQ(hopAfterWheel(1, 1200), 1);     // never below 1
    EXPECT_EQ(hopAfterWheel(100, 60), 96);    // half a notch: half way to 91, rounded
    EXPECT_EQ(hopAfterWheel(maxHop, -1200), maxHop);
    // Ten notches in and ten out within one gesture sum to 0: back at the starting hop.
    double delta = 0;
    for (int i = 0; i < 10; ++i)
        delta += 120;
    EXPECT_LT(hopAfterWheel(512, delta), 512);
    for (int i = 0; i < 10; ++i)
        delta -= 120;
    EXPECT_EQ(hopAfterWheel(512, delta), 512);
}

TEST(TimeAxisMath, RepeatedPagingAcceleratesUpToItsLimit)
{
    EXPECT_EQ(nextSpeedFactor(false, 7.0), 1.0) << "no animation runs: the base step";
    double factor = 1.0;
    int calls = 0;
    while (factor < maxSpeedFactor && calls < 1000) {
        const double next = nextSpeedFactor(true, factor);
        EXPECT_NEAR(next, std::min(factor * 1.025, 25.0), 1e-12);
        factor = next;
        ++calls;
    }
    EXPECT_EQ(factor, 25.0);
    EXPECT_EQ(nextSpeedFactor(true, factor), 25.0);
}
