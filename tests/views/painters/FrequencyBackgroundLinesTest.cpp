// The background lines of a frequency pane: one line per note of the tuning over the visible
// range, fixed spacings and decibel lines that stay bounded whatever the settings, rebuilds only
// on change, and nothing drawn with the lines switched off.
#include "views/painters/FrequencyBackgroundLines.h"

#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SkarnelOptions.h"
#include "engine/AppEngineStateTestSupport.h"
#include "rhi/RhiRenderContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace FrequencyBackgroundLinesTest_detail {
LinLogConverter axis(int mode, double low, double high, int pixels)
{
    LinLogConverter c(1.0);
    c.setScaleMode(mode, false);
    c.setRange(false, low, high);
    c.setNumPixels(pixels);
    return c;
}

class FrequencyBackgroundLinesTest : public ::testing::Test
{
protected:
    Options::SkarnelOptions& options() { return engine.handle->getOptions(); }

    AppEngineStateTestSupport::EngineUnderTest engine;
    RhiRenderContext ctx; // no renderer: nothing is registered, the records are still built
};

TEST_F(FrequencyBackgroundLinesTest, NoteLinesOnePerNoteOfTheVisibleRangeInclusive)
{
    options().drawTempered = true;
    options().frequencyBackgroundLineType = 0;
    FrequencyBackgroundLines lines(true);
    lines.onResize(300, 400, 1.0);
    const LinLogConverter c = axis(LinLogConverter::logarithmicMode, 100.0, 1000.0, 400);
    ASSERT_NEAR(c.pixelToFrequency(0.0), 100.0, 1e-6);
    ASSERT_NEAR(c.pixelToFrequency(400.0), 1000.0, 1e-6);
    lines.update(c, ctx, nullptr);

    const FrequencyConverter& notes = FrequencyConverter::getInstance();
    const int first = notes.getNoteIndex(100.0, false);
    const int last = notes.getNoteIndex(1000.0, false);
    ASSERT_LT(notes.getNoteFrequency(first), 100.0); // the nearest notes lie outside: G2 and B5
    ASSERT_GT(notes.getNoteFrequency(last), 950.0);
    ASSERT_EQ(lines.lineCount(), last - first + 1);
    const auto& rects = lines.sink().rects();
    ASSERT_EQ(int(rects.size()), lines.lineCount());
    for (int i = first; i <= last; ++i) {
        const LineRect& r = rects[std::size_t(i - first)];
        const double expected = std::floor(c.frequencyToPixel(notes.getNoteFrequency(i))) * (2.0 / 400.0) - 1.0;
        EXPECT_FLOAT_EQ(r.y0, float(expected)) << "note " << i;
        EXPECT_NEAR(r.y1 - r.y0, 2.0f / 400.0f, 1e-6) << "one pixel high";
        EXPECT_FLOAT_EQ(r.x0, -1.0f);
        EXPECT_FLOAT_EQ(r.x1, 1.0f);
    }

    // With the frequency axis horizontal the lines are vertical, one pixel wide.
    FrequencyBackgroundLines across(false);
    across.setFrequencyVertical(false);
    across.onResize(400, 300, 1.0);
    across.update(c, ctx, nullptr);
    ASSERT_EQ(across.lineCount(), last - first + 1);
    EXPECT_FLOAT_EQ(across.sink().rects()[0].y0, -1.0f);
    EXPECT_NEAR(across.sink().rects()[0].x1 - across.sink().rects()[0].x0, 2.0f / 400.0f, 1e-6);
}

TEST_F(FrequencyBackgroundLinesTest, RebuildsOnlyOnChangeAndAlwaysAfterAResize)
{
    options().drawTempered = true;
    options().frequencyBackgroundLineType = 0;
    FrequencyBackgroundLines lines(true);
    lines.onResize(300, 400, 1.0);
    const LinLogConverter c = axis(LinLogConverter::logarithmicMode, 100.0, 1000.0, 400);
    lines.update(c, ctx, nullptr);
    const int count = lines.lineCount();
    const float middleY = lines.sink().rects()[std::size_t(count / 2)].y0;

    // The same range again: the records stay as they are (not appended, not rebuilt).
    lines.update(c, ctx, nullptr);
    EXPECT_EQ(int(lines.sink().rects().size()), count);

    // A resize of the same range rebuilds for the new pixel size.
    lines.onResize(300, 200, 1.0);
    lines.update(axis(LinLogConverter::logarithmicMode, 100.0, 1000.0, 200), ctx, nullptr);
    EXPECT_EQ(lines.lineCount(), count);
    EXPECT_NE(lines.sink().rects()[std::size_t(count / 2)].y0, middleY);

    // Switched off without levels or vibrato: nothing is built, the old records stay undrawn.
    options().drawTempered = false;
    lines.update(axis(LinLogConverter::logarithmicMode, 200.0, 2000.0, 200), ctx, nullptr);
    EXPECT_EQ(lines.lineCount(), count);
    EXPECT_EQ(int(lines.sink().rects().size()), count);
}

TEST_F(FrequencyBackgroundLinesTest, SpacedLinesStayBoundedForAnySpacingAndRange)
{
    options().drawTempered = true;
    options().frequencyBackgroundLineType = 2;
    struct Case
    {
        const char* what;
        double spacing;
        double low, high;
        int minLines, maxLines;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"every 1000 Hz over 0..10000 Hz", 1000.0, 0.0, 10000.0, 10, 10},
        {"every 1000 Hz over 2500..10000 Hz: the visible multiples", 1000.0, 2500.0, 10000.0, 8, 9},
        {"zero spacing", 0.0, 0.0, 10000.0, 0, 0},
        {"negative spacing", -100.0, 0.0, 10000.0, 0, 0},
        {"no spacing", nan, 0.0, 10000.0, 0, 0},
        {"infinite spacing", inf, 0.0, 10000.0, 0, 0},
        {"a spacing far below a pixel", 1e-9, 0.0, 20000.0, FrequencyBackgroundLines::maxLines,
         FrequencyBackgroundLines::maxLines},
    };
    for (const Case& c : cases) {
        options().frequencyBackgroundLineSpacing = c.spacing;
        FrequencyBackgroundLines lines(false);
        lines.onResize(200, 500, 1.0);
        lines.update(axis(LinLogConverter::linearMode, c.low, c.high, 500), ctx, nullptr);
        EXPECT_GE(lines.lineCount(), c.minLines) << c.what;
        EXPECT_LE(lines.lineCount(), c.maxLines) << c.what;
    }
    // Fixed lines sit on whole pixels: 1000 Hz on a 0..10000 Hz axis of 500 pixels is pixel 50.
    options().frequencyBackgroundLineSpacing = 1000.0;
    FrequencyBackgroundLines lines(false);
    lines.onResize(200, 500, 1.0);
    lines.update(axis(LinLogConverter::linearMode, 0.0, 10000.0, 500), ctx, nullptr);
    ASSERT_GE(lines.lineCount(), 1);
    EXPECT_FLOAT_EQ(lines.sink().rects()[0].y0, 50.0f * (2.0f / 500.0f) - 1.0f);
}

TEST_F(FrequencyBackgroundLinesTest, DecibelLinesAcrossTheLevelAxisAndCustomPositions)
{
    options().drawTempered = false; // levels are drawn even without frequency lines
    options().drawDecibelLines = 10.0;
    FrequencyBackgroundLines lines(false);
    lines.onResize(600, 300, 1.0);
    const LinLogConverter c = axis(LinLogConverter::logarithmicMode, 100.0, 1000.0, 300);
    // 60 dB over the 600 pixels of the level axis, centred on -30 dB.
    FrequencyBackgroundLines::LevelMapping levels{60.0, -30.0, 10.0, 300.0};
    lines.update(c, ctx, &levels);
    ASSERT_EQ(lines.lineCount(), 7); // -60, -50, ..., 0 dB
    // Vertical lines (the level axis is horizontal beside a vertical frequency axis).
    EXPECT_FLOAT_EQ(lines.sink().rects()[0].x0, -1.0f);
    EXPECT_FLOAT_EQ(lines.sink().rects()[6].x0, 600.0f * (2.0f / 600.0f) - 1.0f);
    EXPECT_FLOAT_EQ(lines.sink().rects()[3].y0, -1.0f);

    for (double spacing : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        options().drawDecibelLines = spacing;
        lines.update(c, ctx, &levels);
        EXPECT_EQ(lines.lineCount(), 0) << spacing;
    }

    // Custom positions: one line per position, counted from the bottom of a vertical axis.
    options().drawTempered = true;
    options().frequencyBackgroundLineType = 1;
    const std::vector<int> positions = {0, 10, 299};
    lines.setCustomPositions(&positions);
    lines.update(c, ctx, nullptr);
    ASSERT_EQ(lines.lineCount(), 3);
    // Position 0 lies on the bottom row of the pane, 299 on the top row.
    const LineRect& bottom = lines.sink().rects()[0];
    const LineRect& top = lines.sink().rects()[2];
    EXPECT_FLOAT_EQ(std::min(bottom.y0, bottom.y1), -1.0f);
    EXPECT_LE(std::max(bottom.y0, bottom.y1), -1.0f + 2.0f * (2.0f / 300.0f) + 1e-6f);
    EXPECT_GE(std::max(top.y0, top.y1), 1.0f);
    EXPECT_LE(std::min(top.y0, top.y1), 1.0f - 2.0f / 300.0f + 1e-6f);

    // An empty list counts as none: type 1 then draws spaced lines (every 400 Hz: 400 and 800 Hz).
    options().frequencyBackgroundLineSpacing = 400.0;
    const std::vector<int> none;
    FrequencyBackgroundLines spaced(false);
    spaced.onResize(600, 300, 1.0);
    spaced.setCustomPositions(&none);
    spaced.update(c, ctx, nullptr);
    EXPECT_EQ(spaced.lineCount(), 2);
}

} // namespace FrequencyBackgroundLinesTest_detail
