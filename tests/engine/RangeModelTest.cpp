// Valid and invalid column runs of a view as it scrolls, jumps and its file grows or shrinks, the
// painter's ring offset that turns with the picture, the selection in columns, and the dump line.
#include "Engine/analysis/RangeModel.h"

#include <gtest/gtest.h>

#include <string>

namespace RangeModelTests {

// A model that showed `range` of a file of `total` columns in a ring of `ring` places.
RangeModel shown(FrameRange range, int total, int ring)
{
    RangeModel m;
    m.setRingSize(ring);
    m.columnRange = range;
    m.fileColumns = FrameRange(0, total);
    m.validBounds = m.fileColumns;
    m.updateRanges(range, m.validBounds, true);
    m.clearChanges();
    return m;
}

// One step to `range` with the file at `total` columns.
void step(RangeModel& m, FrameRange range, int total)
{
    const FrameRange oldRange = m.columnRange;
    const FrameRange oldBounds = m.validBounds;
    m.columnRange = range;
    m.fileColumns = FrameRange(0, total);
    m.validBounds = m.fileColumns;
    m.updateRanges(oldRange, oldBounds, false);
}

TEST(RangeModelRuns, ScrollingComputesOnlyTheColumnsThatScrolledIn)
{
    RangeModel m = shown(FrameRange(10, 20), 1000, 10);
    step(m, FrameRange(13, 23), 1000);
    EXPECT_EQ(m.oldValidRange, FrameRange(13, 20));
    EXPECT_EQ(m.shift, -3);
    EXPECT_EQ(m.invalidRange0, FrameRange(20, 23));
    EXPECT_EQ(m.invalidRange1, FrameRange());
    EXPECT_EQ(m.ringOffset, 3);
    EXPECT_EQ(m.previousStart, 10);

    struct Case
    {
        FrameRange to;
        int ringOffset;
        FrameRange invalid;
    };
    const Case further[] = {
        {FrameRange(21, 31), 1, FrameRange(23, 31)}, // (3 + 8) mod 10
        {FrameRange(19, 29), 9, FrameRange(19, 21)}, // back by 2: (1 - 2) wrapped
        {FrameRange(60, 70), 0, FrameRange(60, 70)}, // a jump past the width starts the ring again
    };
    for (const Case& c : further) {
        m.clearChanges();
        step(m, c.to, 1000);
        EXPECT_EQ(m.ringOffset, c.ringOffset) << c.to.start;
        EXPECT_EQ(m.invalidRange0, c.invalid) << c.to.start;
    }
    EXPECT_EQ(m.oldValidRange, FrameRange());
    EXPECT_EQ(m.shift, 0);
}

TEST(RangeModelRuns, AnUnchangedViewOverAGrowingFileComputesTheNewColumns)
{
    RangeModel m = shown(FrameRange(90, 110), 100, 20);
    m.ringOffset = 7;
    step(m, FrameRange(90, 110), 104);
    EXPECT_EQ(m.invalidRange0, FrameRange(100, 104));
    EXPECT_EQ(m.invalidRange1, FrameRange());
    EXPECT_EQ(m.ringOffset, 7); // nothing moved

    m.clearChanges();
    step(m, FrameRange(90, 110), 104);
    EXPECT_EQ(m.invalidRange0, FrameRange()); // nothing new

    // Scrolling and growing at once: both runs, merged where they touch.
    m.clearChanges();
    step(m, FrameRange(92, 112), 108);
    EXPECT_EQ(m.invalidRange0, FrameRange(104, 108));
    EXPECT_EQ(m.invalidRange1, FrameRange());

    // A shorter file leaves nothing to compute past its end.
    m.clearChanges();
    step(m, FrameRange(92, 112), 100);
    EXPECT_EQ(m.invalidRange0, FrameRange());
    EXPECT_EQ(m.invalidRange1, FrameRange());
}

TEST(RangeModelRuns, TheWholeRangeWithinTheFileWhileEverythingIsInvalid)
{
    RangeModel m;
    m.columnRange = FrameRange(-5, 15);
    m.fileColumns = FrameRange(0, 10);
    EXPECT_EQ(m.getInvalidRange(0), FrameRange(0, 10));
    m.updateRanges(FrameRange(), FrameRange(), true);
    m.clearChanges();
    EXPECT_EQ(m.getInvalidRange(0), FrameRange());
    m.invalidate();
    EXPECT_EQ(m.getInvalidRange(0), FrameRange(-5, 15));
    EXPECT_TRUE(m.invalidateAll);
    EXPECT_EQ(m.getInvalidRange(5), FrameRange());
}

TEST(RangeModelRuns, SelectionInColumnsOfTheView)
{
    RangeModel m;
    m.columnRange = FrameRange(10, 30);
    m.setSelection(true, FrameRange(1050, 1949), 100);
    EXPECT_EQ(m.selectionColumns, FrameRange(1, 9)); // round(10.5) - 10, round(19.49) - 10
    EXPECT_DOUBLE_EQ(m.selectionPositions.first, 0.5);
    EXPECT_DOUBLE_EQ(m.selectionPositions.second, 9.49);
    m.setSelection(true, FrameRange(1050, 1949), 0);
    EXPECT_EQ(m.selectionColumns, FrameRange());
}

TEST(RangeModelRuns, DumpPrintsTheThreeRanges)
{
    RangeModel m;
    m.invalidRange0 = FrameRange(5, 10);
    testing::internal::CaptureStdout();
    m.dump();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "OldValidRange: 0, 0  InvalidRange0: 5, 10  InvalidRange1: 0, 0\n");
}

} // namespace RangeModelTests
