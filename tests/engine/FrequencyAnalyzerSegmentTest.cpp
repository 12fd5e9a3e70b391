// Segment boundaries: which part of an analysis window straddling boundaries is kept (the
// segment holding the window's centre), as offsets for the analyzer's zeroing.
#include "Engine/analysis/SegmentBoundaries.h"

#include <gtest/gtest.h>

#include <vector>

namespace FrequencyAnalyzerSegmentTests {

TEST(FrequencyAnalyzerSegmentBoundaries, GapForKeepsTheSegmentOfTheCentre)
{
    struct Case
    {
        const char* what;
        std::vector<int> boundaries;
        int low, high;
        bool found;
        int zeroBefore, zeroFrom;
    };
    // Window [500, 1500): centre 1000.
    const Case cases[] = {
        {"no boundaries", {}, 500, 1500, false, 7, 7},
        {"a boundary after the centre", {1200}, 500, 1500, true, -1, 700},
        {"a boundary before the centre", {800}, 500, 1500, true, 300, -1},
        {"on the centre: it counts as after the boundary", {1000}, 500, 1500, true, 500, -1},
        {"the nearer of two; the earlier one bounds the kept part", {700, 1200}, 500, 1500, true, 200, 700},
        {"the nearer of two; the later one bounds the kept part", {800, 1300}, 500, 1500, true, 300, 800},
        {"a tie goes to the later boundary", {900, 1100}, 500, 1500, true, 400, 600},
        {"a neighbour outside the window is not used", {100, 1200, 2000}, 500, 1500, true, -1, 700},
        {"a boundary outside the window", {2000}, 500, 1500, false, 7, 7},
        {"a boundary on the window's start is not inside", {500}, 500, 1500, false, 7, 7},
        {"a boundary on the window's end is not inside", {1500}, 500, 1500, false, 7, 7},
        {"unsorted input is sorted", {1300, 800}, 500, 1500, true, 300, 800},
        {"a frame listed twice counts once", {1200, 1200}, 500, 1500, true, -1, 700},
        {"the centre of [0, 3) rounds up to 2", {2}, 0, 3, true, 2, -1},
    };
    for (const Case& c : cases) {
        SegmentBoundaries boundaries;
        for (int frame : c.boundaries)
            boundaries.add(frame);
        boundaries.rebuild();
        int zeroBefore = 7;
        int zeroFrom = 7;
        EXPECT_EQ(boundaries.gapFor(c.low, c.high, zeroBefore, zeroFrom), c.found) << c.what;
        EXPECT_EQ(zeroBefore, c.zeroBefore) << c.what;
        EXPECT_EQ(zeroFrom, c.zeroFrom) << c.what;
    }
}

TEST(FrequencyAnalyzerSegmentBoundaries, TheRangeEndsAreBoundariesAfterRebuild)
{
    SegmentBoundaries boundaries;
    boundaries.setRange(0, 10000);
    int zeroBefore = 7;
    int zeroFrom = 7;
    EXPECT_FALSE(boundaries.gapFor(9500, 10500, zeroBefore, zeroFrom)) << "nothing before the rebuild";
    boundaries.rebuild();
    EXPECT_EQ(boundaries.getSorted(), (std::vector<int>{0, 10000}));
    EXPECT_TRUE(boundaries.gapFor(9000, 10500, zeroBefore, zeroFrom));
    EXPECT_EQ(zeroBefore, -1);
    EXPECT_EQ(zeroFrom, 1000) << "the frames past the range end are zeroed";

    boundaries.clear();
    EXPECT_TRUE(boundaries.getSorted().empty());
    boundaries.setRange(5, 5);
    boundaries.rebuild();
    EXPECT_TRUE(boundaries.getSorted().empty()) << "an empty range adds nothing";
}

} // namespace FrequencyAnalyzerSegmentTests
