// The time models: pending levels that only go down, the clamps of the visible range, the window
// following a dragged selection edge, the window growing with a recording, and the frequency views'
// pending window made visible on the time ruler.
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/session/ViewRange.h"
#include "Engine/viewmodel/FreqViewMarker.h"

#include <gtest/gtest.h>

namespace TimeSelectionModelTests {

TEST(ViewRange, LevelsOnlyGoDownAndPixelsMapToFrames)
{
    ViewRange range;
    range.markClean();
    EXPECT_TRUE(range.setRange(FrameRange(0, 1000)));
    EXPECT_EQ(range.level, 1);
    range.markClean();
    EXPECT_FALSE(range.setRange(FrameRange(0, 1000)));
    EXPECT_EQ(range.level, 4) << "an equal range changes nothing";
    range.invalidate(3);
    range.invalidate(2);
    range.invalidate(3);
    EXPECT_EQ(range.level, 2);

    range.setWidth(500);
    EXPECT_EQ(range.level, 0);
    range.markClean();
    range.setExtent(600, true, false); // min(width, pixels) less the label margin and the gap
    EXPECT_EQ(range.extent, 500 - ViewRange::scaleLabelMargin() - ViewRange::scaleGap());
    EXPECT_EQ(range.level, 0);
    range.markClean();
    range.setExtent(600, true, false);
    EXPECT_EQ(range.level, 4);

    range.centreFrame = 500.0;
    range.centrePixel = 250.0;
    range.framesPerPixel = 2.0;
    EXPECT_EQ(range.pixelToFrame(300), 600);
    EXPECT_EQ(range.pixelToFrame(-100), 0) << "left of the range: frame 0, never a negative frame";
}

// A window model of 100 columns of 10 frames showing frames 1000 .. 2000.
struct TimeModel : ::testing::Test
{
    FreqViewModelInput input;
    ViewRange wave;
    TimeSelectionModel time{&input, &wave};

    void SetUp() override
    {
        input.secondsPerFrame = 1.0 / 44100;
        input.setDisplayMode(2, -1);
        input.setWidth(100);
        input.setTotalFrames(10000000);
        input.setHop(10);
        input.setColumnRange(FrameRange(100, 200));
        input.applyPendingRange();
        clean();
    }
    void clean()
    {
        input.markClean();
        wave.markClean();
        time.visibleRange.markClean();
    }
};

TEST_F(TimeModel, VisibleRangeStartsAtZeroAtTheEarliest)
{
    time.setVisibleRange(FrameRange(-100, 400));
    EXPECT_EQ(time.getVisibleRange(), FrameRange(0, 500));
    EXPECT_EQ(time.visibleRange.level, 1);
}

TEST_F(TimeModel, SettingTheSameSelectionTwiceDoesNothingTheSecondTime)
{
    time.setSelection(FrameRange(1200, 1500));
    EXPECT_EQ(input.getDirtyLevel(), 4);
    EXPECT_EQ(wave.level, 1);
    EXPECT_EQ(input.selection, FrameRange(1200, 1500));
    clean();
    time.setSelection(FrameRange(1200, 1500), 1, 50);
    EXPECT_EQ(input.getDirtyLevel(), 8);
    EXPECT_EQ(wave.level, 4);
    EXPECT_EQ(time.visibleRange.level, 4);
    EXPECT_FALSE(input.hasPendingRange()) << "no scroll either";
}

TEST_F(TimeModel, TheWindowFollowsTheDraggedEdge)
{
    const struct
    {
        int mode;
        FrameRange selection;
        int offset;
        int start; // of the new window (1000 frames long)
    } cases[] = {
        {1, {1500, 2500}, 50, 1550},  // the end 50 frames left of the right edge
        {2, {1500, 2500}, 50, 1000},  // never forward beyond the visible end
        {2, {900, 1030}, 50, 980},    // the end 50 frames right of the left edge
        {-1, {1500, 2500}, 50, 550},  // the start 50 frames left of the right edge
        {-2, {1500, 2500}, 50, 1450}, // the start 50 frames right of the left edge
        {-2, {30, 500}, 100, 0},      // ... but never before frame 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        SetUp();
        time.setSelection(FrameRange(0, 0));
        time.setSelection(c.selection, c.mode, c.offset);
        EXPECT_EQ(input.pendingColumnRange.start * input.hop, c.start);
        EXPECT_EQ(input.pendingColumnRange.length() * input.hop, 1000);
    }
}

TEST_F(TimeModel, ARecordingGrowsTheWindowFromFrameZero)
{
    // 10 s at 44.1 kHz, one screen of 100 columns of 441 frames (1 s).
    input.setHop(441);
    input.setColumnRange(FrameRange(900, 1000));
    input.applyPendingRange();
    time.setVisibleRange(FrameRange(0, 441000));
    clean();

    time.followRecording(300000, false, false, 0);
    EXPECT_EQ(time.getVisibleRange(), FrameRange(0, 441000)) << "the analysed end is still inside";
    EXPECT_EQ(wave.level, 1);

    time.followRecording(441000, true, false, 0);
    EXPECT_EQ(time.getVisibleRange(), FrameRange(0, 529200)) << "a fifth more: 12 s";
    EXPECT_EQ(time.getCursor(), 441000) << "cursor 0 stands for the end";
    EXPECT_FALSE(time.cursorTag);
    EXPECT_LE(input.getDirtyLevel(), 3);
}

TEST_F(TimeModel, TheCursorTagAloneChangesOnlyTheTag)
{
    time.setCursor(1500, false);
    EXPECT_EQ(input.getDirtyLevel(), 5);
    EXPECT_EQ(wave.level, 3);
    EXPECT_EQ(time.visibleRange.level, 3);
    clean();
    time.setCursor(1500, true);
    EXPECT_TRUE(time.cursorTag);
    EXPECT_EQ(input.getDirtyLevel(), 8);
    EXPECT_EQ(wave.level, 4);
}

TEST_F(TimeModel, ThePendingWindowIsMadeVisibleOnTheRuler)
{
    const struct
    {
        FrameRange pending; // frames, multiples of the hop
        FrameRange visible;
        bool answer;
    } cases[] = {
        {{500, 2500}, {500, 2500}, true},  // longer than the window: shown whole
        {{800, 1200}, {800, 1800}, true},  // starts before it
        {{1800, 2300}, {1300, 2300}, true}, // ends after it
        {{1200, 1500}, {1000, 2000}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pending.start);
        time.visibleRange.setRange(FrameRange(1000, 2000));
        time.visibleRange.markClean();
        input.pendingColumnRange = FrameRange(c.pending.start / 10, c.pending.end / 10);
        EXPECT_EQ(time.ensurePendingRangeVisible(), c.answer);
        EXPECT_EQ(time.getVisibleRange(), c.visible);
    }
}

TEST_F(TimeModel, ADisplayModeChangeRebuildsTheWaveform)
{
    time.setDisplayMode(2);
    EXPECT_EQ(wave.level, 4) << "the same mode";
    time.setDisplayMode(1);
    EXPECT_EQ(wave.level, 0);
    EXPECT_EQ(time.visibleRange.level, 2);
    EXPECT_FALSE(wave.hasSpectrogram);

    EXPECT_FALSE(time.previewSelection()) << "nothing selected";
    time.setDisplayMode(2);
    input.setWidth(100);
    time.setSelection(FrameRange(3000, 5000));
    clean();
    EXPECT_TRUE(time.previewSelection());
    EXPECT_TRUE(input.isRangeFrozen());
}

TEST_F(TimeModel, TheFrequencyViewsWindowAsARulerMark)
{
    TimeRulerMarker& mark = *time.marker;
    EXPECT_EQ(mark.position(), FrameRange(1000, 2000));

    // Dragged past its other end: the ends are put in order, and the answer is where the window
    // now starts (the move state makes it the cursor).
    EXPECT_EQ(mark.setPosition(FrameRange(5000, 3000), true), 3000);
    EXPECT_EQ(mark.secondaryRange(), FrameRange(3000, 5000)) << "asked for";
    input.applyPendingRange();
    EXPECT_EQ(mark.position(), FrameRange(3000, 5000)) << "shown";

    EXPECT_EQ(mark.setPosition(FrameRange(6000, 8000), false), 6000);
    input.markClean();
    mark.select();
    EXPECT_EQ(input.getDirtyLevel(), 3);
}

} // namespace TimeSelectionModelTests
