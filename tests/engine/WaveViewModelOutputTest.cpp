// The waveform's outputs: sample or column mode by the frames a column covers, the signed-peak line
// when few columns touch zero, the smoothed envelope, scrolling that fills only the uncovered
// columns, the columns past the end of a file an edit shortened, and the lane index space of the
// time ruler's model.
#include "Engine/session/ViewRange.h"
#include "Engine/session/WaveViewData.h"
#include "Engine/session/WaveViewModel.h"
#include "Engine/session/WaveViewModelOutput.h"
#include "fakes/FakeWaveSource.h"

#include <gtest/gtest.h>

#include <cmath>

namespace WaveViewModelOutputTests {

ViewRange viewOf(FrameRange frames, int width, int extent, bool aligned = true)
{
    ViewRange v;
    v.range = frames;
    v.width = width;
    v.extent = extent;
    v.alignedToColumns = aligned;
    v.level = 4;
    return v;
}

float ramp(int frame, int)
{
    return static_cast<float>(frame % 1000) / 1000.0f;
}

TEST(WaveViewModelOutput, TwelveFramesAColumnOrFewerDrawTheSamples)
{
    FakeWaveSource source(ramp, 100000);
    WaveViewData data(&source);
    ASSERT_TRUE(data.initCache(nullptr));
    WaveViewModelOutput out(&data);

    out.setRange(viewOf(FrameRange(0, 1200), 100, 100));
    EXPECT_FALSE(out.columnMode);
    EXPECT_EQ(out.framesPerColumn, 12.0);
    out.update();
    ASSERT_EQ(out.values.size(), 1200u) << "the samples of the visible frames";
    EXPECT_FLOAT_EQ(out.values[999], 0.999f);
    EXPECT_EQ(out.ring[0].firstFrame, -1) << "the ring is not touched";

    out.setRange(viewOf(FrameRange(0, 1250), 100, 100));
    EXPECT_TRUE(out.columnMode);
    EXPECT_EQ(out.framesPerColumn, 13.0);
    EXPECT_EQ(out.columns, 96);

    // Fractional frames per column stay in sample mode unless the range follows the frequency
    // view's columns.
    out.setRange(viewOf(FrameRange(0, 230), 100, 100, false));
    EXPECT_DOUBLE_EQ(out.framesPerColumn, 2.3);
    out.setRange(viewOf(FrameRange(0, 230), 100, 100, true));
    EXPECT_EQ(out.framesPerColumn, 3.0);

    // The pixel mapping of the columns.
    out.setRange(viewOf(FrameRange(2000, 4000), 100, 100));
    EXPECT_EQ(out.columnRange, FrameRange(100, 200));
    EXPECT_DOUBLE_EQ(out.frameSpan, 2000.0);
    EXPECT_DOUBLE_EQ(out.centreFrame, 3000.0);
    EXPECT_DOUBLE_EQ(out.pixelsPerFrame, 0.05);
    EXPECT_DOUBLE_EQ(out.centrePixel, 50.0);
}

// Column c of 512 frames: zero-crossing for c < crossing, a negative stretch whose maximum is
// exactly 0 for the last column, positive elsewhere.
FakeWaveSource::Generator columns(int crossing)
{
    return [crossing](int frame, int) {
        const int c = frame / 512;
        if (c == 99)
            return frame % 2 ? -0.3f : 0.0f;
        if (c < crossing)
            return frame % 2 ? -0.5f : 0.5f;
        return 0.25f + 0.5f * static_cast<float>(c % 3) / 2.0f;
    };
}

TEST(WaveViewModelOutput, FewColumnsTouchingZeroDrawALineOfSignedPeaks)
{
    for (int crossing : {28, 29}) {
        SCOPED_TRACE(crossing);
        // 100 columns of 512 frames; crossing + 1 of them touch zero.
        FakeWaveSource source(columns(crossing), 100 * 512);
        WaveViewData data(&source);
        ASSERT_TRUE(data.initCache(nullptr));
        WaveViewModelOutput out(&data);
        out.setRange(viewOf(FrameRange(0, 100 * 512), 100, 100));
        out.update();
        const bool line = crossing + 1 < 30;
        EXPECT_EQ(out.lineMode, line);
        if (line) {
            ASSERT_EQ(out.values.size(), 100u);
            EXPECT_FLOAT_EQ(out.values[0], 0.5f);
            EXPECT_FLOAT_EQ(out.values[50], 0.25f + 0.5f * (50 % 3) / 2.0f);
            EXPECT_FLOAT_EQ(out.values[99], -0.3f) << "a maximum of exactly 0 counts as negative";
        } else {
            // The envelope: the widest of three neighbours, the RMS weighted 1 : 2 : 1.
            const WaveColumnSummary& own = out.ring[51];
            EXPECT_FLOAT_EQ(own.smoothedMax, 0.75f);
            EXPECT_FLOAT_EQ(own.smoothedMin, 0.25f);
            EXPECT_FLOAT_EQ(own.smoothedRms, 0.25f * out.ring[50].rms + 0.5f * own.rms + 0.25f * out.ring[52].rms);
            EXPECT_FLOAT_EQ(out.ring[0].smoothedMax, out.ring[0].max) << "the ends keep their own values";
            EXPECT_FLOAT_EQ(out.ring[99].smoothedMin, out.ring[99].min);
        }
    }
}

TEST(WaveViewModelOutput, SmoothingNeedsThreeColumns)
{
    // Three columns of 1024 frames swinging ±0.1, ±0.9 and ±0.3 (all touch zero: no line mode).
    FakeWaveSource source(
        [](int frame, int) {
            const float a = frame < 1024 ? 0.1f : (frame < 2048 ? 0.9f : 0.3f);
            return frame % 2 ? -a : a;
        },
        3 * 1024);
    WaveViewData data(&source);
    ASSERT_TRUE(data.initCache(nullptr));
    WaveViewModelOutput two(&data);
    two.setRange(viewOf(FrameRange(0, 2048), 2, 2));
    two.update();
    EXPECT_EQ(two.ring[0].smoothedMax, 0.0f);
    WaveViewModelOutput three(&data);
    three.setRange(viewOf(FrameRange(0, 3072), 3, 3));
    three.update();
    EXPECT_FLOAT_EQ(three.ring[1].smoothedMax, 0.9f);
    EXPECT_FLOAT_EQ(three.ring[1].smoothedMin, -0.9f);
    EXPECT_NEAR(three.ring[1].smoothedRms, 0.25f * 0.1f + 0.5f * 0.9f + 0.25f * 0.3f, 1e-5);
    EXPECT_NEAR(three.ring[0].smoothedRms, 0.1f, 1e-6) << "the ends keep their own";
}

TEST(WaveViewModelOutput, ScrollingFillsOnlyTheUncoveredColumns)
{
    FakeWaveSource source(ramp, 200000);
    WaveViewData data(&source);
    ASSERT_TRUE(data.initCache(nullptr));
    WaveViewModelOutput out(&data);
    out.setRange(viewOf(FrameRange(0, 100 * 300), 100, 100));
    out.update();
    out.clearPending();

    // Mark column 50's record: it stays visible after a scroll by 3 columns and keeps its slot
    // contents; the three new columns are filled into the slots the old first columns left.
    WaveColumnSummary& kept = out.ring[static_cast<size_t>(out.slotOf(50))];
    kept.rms = 42.0f;
    out.setRange(viewOf(FrameRange(3 * 300, 103 * 300), 100, 100));
    EXPECT_EQ(out.getInvalidRange(0), FrameRange(100, 103));
    EXPECT_TRUE(out.getInvalidRange(1).isEmpty());
    out.update();
    EXPECT_EQ(out.ring[static_cast<size_t>(out.slotOf(50))].rms, 42.0f);
    for (int c : {100, 101, 102})
        EXPECT_EQ(out.ring[static_cast<size_t>(out.slotOf(c))].firstFrame, c * 300) << c;

    // A new pane width refills everything.
    out.clearPending();
    out.setRange(viewOf(FrameRange(3 * 300, 103 * 300), 120, 100));
    EXPECT_EQ(out.getInvalidRange(0), FrameRange(3, 103));
}

TEST(WaveViewModelOutput, ColumnsPastTheEndOfAShortenedFileAreSilence)
{
    // 100 columns of 512 frames, loud up to column 90 and quiet after it, in a window of 200
    // columns (a ruler wider than the take). Cutting columns 40 .. 80 leaves 60 columns whose last
    // ten are quiet; the records of columns 60 .. 100 held loud audio before the cut.
    bool cut = false;
    auto level = [](int column) { return column < 90 ? 0.8f : 0.01f; };
    FakeWaveSource source(
        [&](int frame, int) {
            const int column = frame / 512;
            const float a = level(cut && column >= 40 ? column + 40 : column);
            return frame % 2 ? -a : a;
        },
        100 * 512);
    WaveViewData data(&source);
    ASSERT_TRUE(data.initCache(nullptr));
    WaveViewModelOutput out(&data);
    out.setRange(viewOf(FrameRange(0, 200 * 512), 200, 200));
    out.update();
    out.clearPending();
    ASSERT_FLOAT_EQ(out.ring[static_cast<size_t>(out.slotOf(60))].max, 0.8f);

    cut = true;
    source.frames = 60 * 512;
    data.onFramesRemoved(FrameRange(40 * 512, 80 * 512), 60 * 512);
    ViewRange after = viewOf(FrameRange(0, 200 * 512), 200, 200);
    after.level = 0; // an edit rebuilds the whole range
    out.setRange(after);
    out.update();
    EXPECT_EQ(out.dataColumns, FrameRange(0, 60));
    const WaveColumnSummary& last = out.ring[static_cast<size_t>(out.slotOf(59))];
    EXPECT_FLOAT_EQ(last.max, 0.01f);
    EXPECT_FLOAT_EQ(last.smoothedMax, 0.01f) << "the last column drawn takes nothing from the audio cut away";
    EXPECT_FLOAT_EQ(out.ring[static_cast<size_t>(out.slotOf(60))].max, 0.0f);
}

TEST(WaveViewModel, LanesOfBothTracksShareOneIndexSpace)
{
    FakeWaveSource mono(ramp, 1000);
    WaveViewData primary(&mono);
    FakeWaveSource stereo(ramp, 1000, 2);
    WaveViewData reference(&stereo);
    reference.resizeLevels(2);
    WaveViewModel model(&primary);
    ASSERT_EQ(model.channelCount, 1);

    EXPECT_EQ(model.getOutput(1), &model.mainOutput) << "no reference track";
    model.setReferenceSource(&reference);
    ASSERT_EQ(model.referenceOutputs.size(), 2u);
    EXPECT_EQ(model.getOutput(1), model.referenceOutputs[0].get());
    EXPECT_EQ(model.getOutput(2), model.referenceOutputs[1].get());
    EXPECT_EQ(model.getOutput(3), &model.mainOutput);
    EXPECT_EQ(model.getOutput(-1), &model.mainOutput);
    WaveViewModelOutput* first = model.referenceOutputs[0].get();
    model.setReferenceSource(&reference);
    EXPECT_EQ(model.referenceOutputs[0].get(), first) << "the same reference keeps its outputs";

    model.setNumPrimaryLanes(2); // a stereo primary track shown as two lanes
    EXPECT_EQ(model.getOutput(1), model.channelOutputs[0].get());
    EXPECT_EQ(model.getOutput(2), model.referenceOutputs[0].get());
    model.setReferenceSource(nullptr);
    EXPECT_TRUE(model.referenceOutputs.empty());
}

} // namespace WaveViewModelOutputTests
