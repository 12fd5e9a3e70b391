// The frequency views' time model: dirty levels and their merging, column counts while idle and
// recording, clamped column ranges, continuous or page following, scrolling by tenths, following
// the play cursor and a recording's end, display-mode switches and pixel mapping.
#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/ReticuleSyncStates.h"

#include <gtest/gtest.h>

namespace FreqViewModelInputTests {

// A spectrogram view (mode 2) of `width` columns at `hop` frames over a file of `frames` frames,
// showing the columns [first, first + width). With the default window, hop * width / window stays
// below 12 in most views here, which forces continuous following.
FreqViewModelInput spectrogramView(int width, int hop, int frames, int first = 0, int window = 2048)
{
    FreqViewModelInput input;
    input.setDisplayMode(2, 0);
    input.setWindow(window, window / 2);
    input.setHop(hop);
    input.setTotalFrames(frames);
    input.width = width;
    input.visibleColumns = width;
    input.setColumnRange(FrameRange(first, first + width));
    input.applyPendingRange();
    input.clearDirty();
    return input;
}

TEST(FreqViewModelInputDirty, LowestLevelWinsAndClearingEmptiesIt)
{
    FreqViewModelInput input;
    EXPECT_EQ(input.dirtyLevel, 1);
    EXPECT_TRUE(input.resetRequested);
    input.clearDirty();
    EXPECT_EQ(input.dirtyLevel, 8);
    EXPECT_FALSE(input.analysisChanged);
    EXPECT_FALSE(input.resetRequested);
    input.markDirty(3);
    input.markDirty(5);
    EXPECT_EQ(input.dirtyLevel, 3);
    input.clearDirty();
    EXPECT_EQ(input.dirtyLevel, 8);
}

TEST(FreqViewModelInputDirty, MergingKeepsTheLowerLevelAndAnyFlagButNotTheViewFactors)
{
    FreqViewModelInput pending;
    pending.clearDirty();
    pending.markDirty(2);
    pending.centreFrame = 77.0;

    FreqViewModelInput request;
    request.clearDirty();
    request.markDirty(6);
    request.analysisChanged = true;
    request.pendingColumnRange = FrameRange(40, 90);
    request.centreFrame = 5.0;

    pending.assignMerged(request);
    EXPECT_EQ(pending.dirtyLevel, 2);
    EXPECT_TRUE(pending.analysisChanged);
    EXPECT_FALSE(pending.resetRequested);
    EXPECT_EQ(pending.pendingColumnRange, FrameRange(40, 90)); // everything else is copied
    EXPECT_EQ(pending.centreFrame, 77.0);

    request.clearDirty();
    pending.assignMerged(request);
    EXPECT_EQ(pending.dirtyLevel, 2);
    EXPECT_TRUE(pending.analysisChanged); // or-ed, never lost by a later copy

    pending.assignMerged(pending);
    EXPECT_EQ(pending.dirtyLevel, 2);
}

TEST(FreqViewModelInputColumns, CountsWhileIdleAndRecording)
{
    struct Case
    {
        int window, hop;
        bool recording;
        int analysable, columns;
    };
    const Case cases[] = {
        {2048, 512, false, 44100, 86},
        // Only complete windows: 44100 + 512 - 2048 + 1024.
        {2048, 512, true, 43588, 85},
        // A hop above the window: 44100 + 1024.
        {2048, 4096, true, 45124, 11},
    };
    for (const Case& c : cases) {
        FreqViewModelInput input;
        input.setWindow(c.window, c.window / 2);
        input.setHop(c.hop);
        input.setTotalFrames(44100);
        input.setIsRecording(c.recording);
        EXPECT_EQ(input.getAnalysisFrameCount(), c.analysable) << c.hop << " " << c.recording;
        EXPECT_EQ(input.totalColumns, c.columns) << c.hop << " " << c.recording;
    }

    FreqViewModelInput empty;
    empty.setWindow(2048, 1024);
    empty.setIsRecording(true);
    EXPECT_EQ(empty.getAnalysisFrameCount(), 0); // never negative
    empty.setHop(0);
    EXPECT_EQ(empty.hop, 1); // a hop of 0 would divide by zero everywhere
}

TEST(FreqViewModelInputColumns, RangesAreClampedToTheFileKeepingTheirLength)
{
    FreqViewModelInput input = spectrogramView(10, 100, 10000, 20);
    EXPECT_TRUE(input.setColumnRange(FrameRange(-5, 5)));
    EXPECT_EQ(input.pendingColumnRange, FrameRange(0, 10));
    EXPECT_EQ(input.dirtyLevel, 3);
    input.setColumnRange(FrameRange(200, 210));
    EXPECT_EQ(input.pendingColumnRange, FrameRange(100, 110)); // totalFrames / hop
    input.clearDirty();
    EXPECT_FALSE(input.setColumnRange(FrameRange(20, 30))); // the visible range
    EXPECT_EQ(input.dirtyLevel, 8);
}

TEST(FreqViewModelInputPixels, ZeroWidthGivesZeroFactors)
{
    FreqViewModelInput input = spectrogramView(10, 100, 10000, 20);
    input.setWidth(-5);
    EXPECT_EQ(input.width, 0);
    input.applyPendingRange();
    EXPECT_EQ(input.framesPerPixel, 0.0);
    EXPECT_EQ(input.centreFrame, 2500.0);
    EXPECT_EQ(input.pixelToFrame(7), 2500);
}

TEST(FreqViewModelInputPixels, FramesAndPixelsMapBothWays)
{
    FreqViewModelInput input = spectrogramView(100, 10, 100000, 50); // frames 500 .. 1500
    EXPECT_EQ(input.frameToPixel(500), 0);
    EXPECT_EQ(input.frameToPixel(1000), 50);
    EXPECT_EQ(input.frameToPixel(5000), 100); // limited to the width
    EXPECT_EQ(input.frameToPixel(100), -1);
    EXPECT_EQ(input.frameToPixel(-1), -1);
    EXPECT_EQ(input.pixelToFrame(25), 750);
    input.setSpectrumPixel(25);
    EXPECT_EQ(input.spectrumFrame, 750);
    EXPECT_EQ(input.dirtyLevel, 6);
}

TEST(FreqViewModelInputFollowing, ContinuousFollowingIsForcedForWideColumns)
{
    struct Case
    {
        int width;
        bool continuous;
    };
    // hop 512 and window 4096: 512 * 800 / 4096 = 100 keeps the user's page scrolling; 80 pixels
    // give 10, below 12, and scroll continuously.
    for (const Case c : {Case{800, false}, Case{80, true}}) {
        FreqViewModelInput input;
        input.setWindow(4096, 2048);
        input.width = c.width;
        input.setPageScrolling(true);
        EXPECT_EQ(input.followContinuously, c.continuous) << c.width;
        input.setHop(1024);
        input.setHop(512);
        EXPECT_EQ(input.followContinuously, c.continuous) << c.width;
    }
}

TEST(FreqViewModelInputFollowing, ScrollingByTenthsMovesAtLeastOneColumn)
{
    struct Case
    {
        int width;
        double steps;
        int moved;
    };
    const Case cases[] = {
        {5, 1.0, 1},    // 0.5 rounds away from zero
        {3, 1.0, 1},    // 0.3 rounds to 0: the minimum step
        {40, -2.5, -10},
    };
    for (const Case& c : cases) {
        FreqViewModelInput input = spectrogramView(c.width, 100, 1000000, 100);
        input.scrollByTenths(c.steps);
        EXPECT_EQ(input.visibleColumnRange, FrameRange(100 + c.moved, 100 + c.width + c.moved)) << c.width;
        EXPECT_EQ(input.dirtyLevel, 3);
    }
}

TEST(FreqViewModelInputFollowing, PageModeJumpsByOneWholePage)
{
    // 100 * 100 / 512 = 19: the user's page scrolling holds.
    FreqViewModelInput input = spectrogramView(100, 100, 10000000, 100, 512); // frames 10000 .. 20000
    input.setPageScrolling(true);
    ASSERT_FALSE(input.followContinuously);
    input.followCursor(19999);
    EXPECT_EQ(input.pendingColumnRange, FrameRange(100, 200));
    EXPECT_EQ(input.dirtyLevel, 8);
    input.followCursor(20000); // one frame past the span
    EXPECT_EQ(input.pendingColumnRange, FrameRange(200, 300));
    EXPECT_EQ(input.dirtyLevel, 3);
    EXPECT_DOUBLE_EQ(input.timeRange.start, 20000.0);
    EXPECT_DOUBLE_EQ(input.timeRange.end, 30000.0);
    EXPECT_EQ(input.reticuleFrame, 20000);
}

TEST(FreqViewModelInputFollowing, ContinuousModeHoldsTheCursorAtTheCentre)
{
    FreqViewModelInput input = spectrogramView(10, 100, 1000000, 0); // centre column 5
    input.followCursor(300); // before the centre: nothing moves
    EXPECT_EQ(input.pendingColumnRange, FrameRange(0, 10));
    EXPECT_EQ(input.followLock, 0);
    input.followCursor(550); // crossed the centre: snaps with the cursor at the centre
    EXPECT_EQ(input.pendingColumnRange, FrameRange(0, 10));
    EXPECT_EQ(input.followLock, 1);
    EXPECT_FLOAT_EQ(input.scrollFraction, 0.5f);
    input.followCursor(870); // held at the centre from now on
    EXPECT_EQ(input.pendingColumnRange, FrameRange(3, 13));
    EXPECT_EQ(input.dirtyLevel, 3);

    // The file's end in view stays in view.
    FreqViewModelInput atEnd = spectrogramView(10, 100, 1000, 0);
    atEnd.followCursor(800);
    EXPECT_EQ(atEnd.pendingColumnRange, FrameRange(0, 10));
    EXPECT_EQ(atEnd.followLock, 0);
}

TEST(FreqViewModelInputFollowing, TheSynchronisedReticuleFollowsThePlayCursor)
{
    // What the view update pass calls while playback runs: the view keeps the cursor in sight.
    FreqViewModelInput input = spectrogramView(10, 100, 1000000, 0);
    input.syncReticuleColumn(550);
    EXPECT_EQ(input.followLock, 1);
    input.syncReticuleColumn(870);
    EXPECT_EQ(input.pendingColumnRange, FrameRange(3, 13)) << "held at the centre";
    input.syncReticuleColumn(5000);
    EXPECT_EQ(input.pendingColumnRange, FrameRange(45, 55)) << "a cursor that jumped is followed there";
    EXPECT_EQ(input.dirtyLevel, 3);
}

TEST(FreqViewModelInputFollowing, RecordingEndIsShownContinuouslyOrByPage)
{
    FreqViewModelInput input = spectrogramView(10, 100, 1000000, 0);
    input.syncReticuleFrame(950); // e = 1000: the visible end, not inside
    EXPECT_EQ(input.pendingColumnRange, FrameRange(0, 10));
    EXPECT_EQ(input.followLock, 2);
    input.syncReticuleFrame(1234); // e = 1300
    EXPECT_EQ(input.pendingColumnRange, FrameRange(3, 13));
    EXPECT_EQ(input.dirtyLevel, 3);

    FreqViewModelInput paged = spectrogramView(100, 100, 10000000, 0, 512);
    paged.setPageScrolling(true);
    paged.followLock = 2;
    paged.syncReticuleFrame(12345); // e = 12400, on the second page
    EXPECT_EQ(paged.pendingColumnRange, FrameRange(100, 200));
    EXPECT_EQ(paged.followLock, 0);

    FreqViewModelInput frozen = spectrogramView(10, 100, 1000000, 0);
    frozen.freezeRange();
    frozen.followLock = 2;
    frozen.syncReticuleFrame(1234);
    frozen.syncReticuleColumn(5000);
    EXPECT_EQ(frozen.pendingColumnRange, FrameRange(0, 10));
    EXPECT_EQ(frozen.followLock, 0);
    EXPECT_FALSE(frozen.reticuleSyncState->isSynchronized());
    EXPECT_TRUE(frozen.reticuleSyncState->isFrameInView(frozen, 999));
    EXPECT_FALSE(frozen.reticuleSyncState->isFrameInView(frozen, 1000));
    EXPECT_EQ(ReticuleSyncStates::get(2), nullptr);
}

TEST(FreqViewModelInputDisplayMode, SwitchingToTheSameModeOnlyRefits)
{
    FreqViewModelInput input = spectrogramView(10, 100, 1000000, 0);
    EXPECT_FALSE(input.setDisplayMode(2, 0));
    EXPECT_EQ(input.dirtyLevel, 8);
    EXPECT_TRUE(input.setDisplayMode(3, 0));
    EXPECT_EQ(input.dirtyLevel, 2);
    EXPECT_TRUE(input.resetRequested);
    EXPECT_EQ(input.displayMode->modeId(), 3);
}

TEST(FreqViewModelInputDisplayMode, SpectrumShowsOneColumnOfOneWindow)
{
    FreqViewModelInput input = spectrogramView(10, 100, 1000000, 0);
    input.setDisplayMode(1, 5000);
    EXPECT_EQ(input.visibleColumns, 1);
    EXPECT_EQ(input.hop, 2048);
    EXPECT_EQ(input.visibleColumnRange, FrameRange(2, 3)); // 5000 / 2048
    // Following a recording shows the last column whose window is complete.
    input.clearDirty();
    input.syncReticuleFrame(9000); // page [8192, 10240): the page before it
    EXPECT_EQ(input.pendingColumnRange, FrameRange(3, 4));
}

TEST(FreqViewModelInputDisplayMode, HopsAndFitsOfTheSpectrogramModes)
{
    const AnalyzerDisplayMode* mode = AnalyzerDisplayMode::get(2);
    FreqViewModelInput input;
    input.width = 500;
    int covered = 0;
    int hop = 7;
    mode->computeHop(input, 10000, &covered, &hop);
    EXPECT_EQ(hop, 20);
    EXPECT_EQ(covered, 10000);
    input.width = 0;
    hop = 7;
    mode->computeHop(input, 10000, &covered, &hop);
    EXPECT_EQ(hop, 7);
    hop = 0;
    mode->computeHop(input, 10000, &covered, &hop);
    EXPECT_EQ(hop, 1);

    for (int mode_ : {0, 4, -1})
        EXPECT_EQ(AnalyzerDisplayMode::get(mode_)->modeId(), 0);

    // A range near the start never begins before column 0; it fits the width.
    FreqViewModelInput near = spectrogramView(100, 10, 1000000, 0);
    near.secondsPerFrame = 0.001;
    near.fitFrameRange(FrameRange(5, 1005));
    EXPECT_EQ(near.pendingColumnRange.start, 0);
    EXPECT_EQ(near.pendingColumnRange.length(), 100);
    EXPECT_GE(near.hop * 100, 1000);
}

} // namespace FreqViewModelInputTests
