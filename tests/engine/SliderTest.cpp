// One note slider: its harmonic series, its lines and labels, the octave rule of the undertones,
// the limits and the drags, and the compact form kept for undo.
#include "Engine/generator/Tone.h"
#include "Engine/session/Slider.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/SliderHit.h"
#include "Engine/settings/ColorTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace SliderTests {

constexpr int normalLine = 42; // "Normal Line"
constexpr int octaveLine = 43; // "Octave Line"

Slider makeSlider(float f0, int overtones, int undertones, Slider::LabelFlags flags = {})
{
    Slider slider;
    slider.setFrequency(false, f0);
    slider.setNumOvertones(overtones);
    slider.setNumUndertones(undertones);
    slider.rebuildLines(flags);
    return slider;
}

std::vector<int> numbers(const std::vector<Line>& lines)
{
    std::vector<int> out;
    for (const Line& line : lines)
        out.push_back(line.harmonic);
    return out;
}

TEST(Slider, FundamentalWithOvertonesAndUndertonesHasItsLinesAndOctaves)
{
    const Slider slider = makeSlider(200.0f, 3, 2);
    ASSERT_EQ(numbers(slider.overtoneLines), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(numbers(slider.undertoneLines), (std::vector<int>{-1, -2}));

    struct Expected
    {
        int number;
        float frequency;
        bool octave;
    };
    // The octave lines are the fundamental, 400 and 800 Hz above it and 100 Hz below it.
    const Expected table[] = {{0, 200.0f, true},  {1, 400.0f, true},  {2, 600.0f, false},
                              {3, 800.0f, true},  {-1, 100.0f, true}, {-2, 200.0f / 3.0f, false}};
    for (const Expected& e : table) {
        SCOPED_TRACE(e.number);
        const Line* line = slider.findLine(e.number);
        ASSERT_NE(line, nullptr);
        EXPECT_FLOAT_EQ(line->frequency, e.frequency);
        EXPECT_FLOAT_EQ(slider.lineFrequency(e.number), e.frequency);
        // getTextColor is the colour the line itself is drawn in.
        EXPECT_EQ(std::uint32_t(line->getTextColor()), ColorTable::getRgb(e.octave ? octaveLine : normalLine));
    }
    EXPECT_FLOAT_EQ(slider.topLineFrequency(), 800.0f);
    EXPECT_FLOAT_EQ(slider.bottomLineFrequency(), 200.0f / 3.0f);
    EXPECT_EQ(slider.findLine(4), nullptr);
    EXPECT_EQ(slider.findLine(-3), nullptr);
    EXPECT_FALSE(slider.dirty);
}

TEST(Slider, OnlyOctaveUndertonesAreDrawnWhenAsked)
{
    Slider::LabelFlags octavesOnly;
    octavesOnly.drawOnlyUndertoneOctaves = true;
    const Slider slider = makeSlider(400.0f, 0, 7, octavesOnly);
    ASSERT_EQ(numbers(slider.undertoneLines), (std::vector<int>{-1, -3, -7}));
    EXPECT_FLOAT_EQ(slider.findLine(-1)->frequency, 200.0f);
    EXPECT_FLOAT_EQ(slider.findLine(-3)->frequency, 100.0f);
    EXPECT_FLOAT_EQ(slider.findLine(-7)->frequency, 50.0f);
    EXPECT_EQ(slider.findLine(-2), nullptr) << "lines are found by number, not by index";
    EXPECT_FLOAT_EQ(slider.lowestFrequency(), 50.0f);

    // With the middle labels hidden, only the outermost octave keeps its full label.
    octavesOnly.hideMiddleLabels = true;
    const Slider hidden = makeSlider(400.0f, 0, 7, octavesOnly);
    EXPECT_FALSE(hidden.findLine(-1)->shown);
    EXPECT_FALSE(hidden.findLine(-3)->shown);
    EXPECT_TRUE(hidden.findLine(-7)->shown);
    EXPECT_EQ(hidden.findLine(-3)->label, QStringLiteral("1/4")) << "a number-only label";

    // The same through the slider's own pinned format, whatever the set asks for.
    Slider pinned = makeSlider(400.0f, 0, 7);
    pinned.pinLabelFormat(octavesOnly);
    EXPECT_TRUE(pinned.dirty);
    pinned.rebuildLines(Slider::LabelFlags{});
    EXPECT_EQ(numbers(pinned.undertoneLines), (std::vector<int>{-1, -3, -7}));
    pinned.unpinLabelFormat();
    pinned.rebuildLines(Slider::LabelFlags{});
    EXPECT_EQ(pinned.undertoneLines.size(), 7u);
}

TEST(Slider, PinnedFormatStoresAllSixFlags)
{
    Slider slider;
    Slider::LabelFlags flags;
    flags.showNoteName = false;
    flags.showFrequency = true;
    slider.pinLabelFormat(flags);
    // makeLabels·2 + showFrequency·32 + showHarmonicNumber·512, every override bit set.
    EXPECT_EQ(slider.labelOverrides, (2u + 32u + 512u) | 0x555u);
    const Slider::LabelFlags applied = slider.applyOverrides(Slider::LabelFlags{});
    EXPECT_FALSE(applied.showNoteName);
    EXPECT_TRUE(applied.showFrequency);
}

TEST(Slider, DraggingALineMovesTheFundamental)
{
    struct Case
    {
        const char* what;
        int number;
        float hz;
        float fundamental;
    };
    const Case cases[] = {
        {"overtone 2 to 660 Hz", 2, 660.0f, 220.0f},
        {"undertone 1 to 50 Hz", -1, 50.0f, 100.0f},
        {"the fundamental to 0.3 Hz counts as 1 Hz", 0, 0.3f, 1.0f},
        {"overtone 1 below 1 Hz counts as 1 Hz", 1, -5.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Slider slider = makeSlider(300.0f, 3, 2);
        SliderHit hit;
        ASSERT_TRUE(hit.init(0, &slider, c.number));
        hit.setLineFrequency(false, c.hz);
        EXPECT_FLOAT_EQ(slider.fundamental, c.fundamental);
        EXPECT_TRUE(slider.dirty);
        slider.rebuildLines(Slider::LabelFlags{});
        EXPECT_FLOAT_EQ(SliderData::getLineFrequency(hit), std::max(c.hz, 1.0f));
    }

    Slider slider = makeSlider(100.0f, 0, 0);
    slider.setFundamentalFromOvertone(2, false, 660.0f);
    EXPECT_FLOAT_EQ(slider.fundamental, 220.0f);
    slider.setFundamentalFromUndertone(1, false, 50.0f);
    EXPECT_FLOAT_EQ(slider.fundamental, 100.0f);
}

TEST(Slider, LimitsFollowTheDraggedFrequency)
{
    Slider slider = makeSlider(220.0f, 0, 0);
    slider.setNumOvertonesFromFrequency(1000.0f); // 440, 660, 880 <= 1000 < 1100
    EXPECT_EQ(slider.numOvertones, 3);
    slider.setNumOvertonesFromFrequency(1100.0f);
    EXPECT_EQ(slider.numOvertones, 4) << "a limit exactly on a line includes it";
    slider.setNumOvertonesFromFrequency(439.0f);
    EXPECT_EQ(slider.numOvertones, 0);
    slider.setNumUndertonesFromFrequency(50.0f); // 110, 73.3, 55 >= 50 > 44
    EXPECT_EQ(slider.numUndertones, 3);
    slider.setNumUndertonesFromFrequency(111.0f);
    EXPECT_EQ(slider.numUndertones, 0);

    // However far a limit is dragged, a slider never builds more lines than its limit.
    Slider low = makeSlider(1.0f, 0, 0);
    low.setNumOvertonesFromFrequency(200000.0f);
    EXPECT_EQ(low.numOvertones, Slider::maxLineCount);
    low.setNumOvertones(-3);
    EXPECT_EQ(low.numOvertones, 0);
}

TEST(Slider, RebuildKeepsTheSelectionOfLinesThatStillExist)
{
    Slider slider = makeSlider(200.0f, 3, 2);
    slider.setLineSelected(*slider.findLine(3), true);
    slider.setLineSelected(*slider.findLine(-2), true);
    slider.setLineSelected(*slider.findLine(1), true);
    EXPECT_EQ(slider.selectedLines, (std::vector<int>{-2, 1, 3}));
    slider.setNumOvertones(2);
    slider.rebuildLines(Slider::LabelFlags{});
    EXPECT_EQ(slider.selectedLines, (std::vector<int>{-2, 1}));
    EXPECT_TRUE(slider.findLine(-2)->active);
    EXPECT_FALSE(slider.findLine(2)->active);
}

TEST(Slider, LineListSelectsEachNamedLineOnce)
{
    Slider slider = makeSlider(200.0f, 3, 2);
    slider.selectLineList(",2,,2,-1,9,-5,");
    EXPECT_EQ(slider.selectedLines, (std::vector<int>{-1, 2}));

    std::vector<Tone> tones;
    slider.left = 0.5f;
    slider.right = 0.75f;
    slider.appendSelectedTones(3, tones);
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_EQ(tones[0], Tone(3 * 1000 - 1 + 1000, 2, 100.0f));
    EXPECT_EQ(tones[1], Tone(3 * 1000 + 2 + 1000, 2, 600.0f));
}

TEST(Slider, SwappingTurnsTheSeriesAroundItsOutermostLine)
{
    Slider up = makeSlider(100.0f, 3, 0);
    up.swapUndertoneWithFundamental();
    EXPECT_FLOAT_EQ(up.fundamental, 400.0f);
    EXPECT_EQ(up.numOvertones, 0);
    EXPECT_EQ(up.numUndertones, 3);

    up.rebuildLines(Slider::LabelFlags{});
    up.swapUndertoneWithFundamental();
    EXPECT_FLOAT_EQ(up.fundamental, 100.0f);
    EXPECT_EQ(up.numOvertones, 3);
    EXPECT_EQ(up.numUndertones, 0);

    Slider single = makeSlider(100.0f, 1, 0);
    single.swapUndertoneWithFundamental();
    EXPECT_FLOAT_EQ(single.fundamental, 100.0f) << "one overtone is too few to turn around";
    EXPECT_EQ(single.numOvertones, 1);
}

TEST(Slider, CompactFormRestoresTheSlider)
{
    Slider slider = makeSlider(123.5f, 4, 2);
    slider.begin = 1.25f;
    slider.end = 2.5f;
    slider.labelOverrides = 0x555u;
    slider.selectLineList("-2,4,");
    SliderSnapshotEntry entry;
    slider.toSnapshotEntry(entry);
    EXPECT_EQ(entry.selectedLines, (std::vector<std::int16_t>{-2, 4}));

    Slider restored;
    restored.selected = true;
    restored.fromSnapshotEntry(entry);
    EXPECT_FLOAT_EQ(restored.fundamental, 123.5f);
    EXPECT_EQ(restored.numOvertones, 4);
    EXPECT_EQ(restored.numUndertones, 2);
    EXPECT_FLOAT_EQ(restored.begin, 1.25f);
    EXPECT_FLOAT_EQ(restored.end, 2.5f);
    EXPECT_EQ(restored.labelOverrides, 0x555u);
    EXPECT_EQ(restored.selectedLines, (std::vector<int>{-2, 4}));
    EXPECT_FALSE(restored.selected) << "the set marks the selected sliders, not the entry";
    EXPECT_TRUE(restored.dirty);
    EXPECT_TRUE(restored.findLine(4)->label.isEmpty()) << "restored with labels off until drawn";
}

TEST(SliderHit, CrosshairFlagsFollowTheCode)
{
    const int expected[16] = {3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 3, 0, 0};
    for (int code = 0; code < 16; ++code) {
        SliderHit hit;
        hit.code = code;
        EXPECT_EQ(hit.crosshairFlags(), expected[code]) << code;
    }
    SliderHit outside;
    outside.code = 99;
    EXPECT_EQ(outside.crosshairFlags(), 0);
}

TEST(SliderHit, LineToneAndSelectionGoThroughTheHitLine)
{
    Slider slider = makeSlider(200.0f, 2, 1);
    slider.left = 0.1f;
    slider.right = 0.3f;
    SliderHit hit;
    ASSERT_TRUE(hit.init(4, &slider, 2));
    EXPECT_EQ(SliderData::getLineTone(hit), Tone(4 * 1000 + 2 + 1000, 1, 600.0f));
    hit.toggleLineSelected();
    EXPECT_TRUE(hit.isLineSelected());
    // The hit survives a rebuild of the slider's lines.
    slider.rebuildLines(Slider::LabelFlags{});
    EXPECT_TRUE(hit.isLineSelected());
    hit.setLineSelected(false);
    EXPECT_TRUE(slider.selectedLines.empty());

    SliderHit none;
    EXPECT_FALSE(none.init(0, &slider, 7));
    EXPECT_EQ(SliderData::getLineTone(none).key, -1);
    SliderHit empty;
    EXPECT_EQ(SliderData::getLineFrequency(empty), 0.0f);
}

} // namespace SliderTests
