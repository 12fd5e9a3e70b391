// The slider set: counting and layout in both modes, matching lines, focus and tones.
#include "Engine/generator/Tone.h"
#include "Engine/session/SliderData.h"

#include <gtest/gtest.h>

#include <vector>

namespace SliderSetTests {

/// A screen-mode set of sliders with the given fundamentals, one slot each.
SliderData screenSet(const std::vector<float>& fundamentals)
{
    SliderData set;
    set.setNumSliders(int(fundamentals.size()), true);
    for (std::size_t i = 0; i < fundamentals.size(); ++i)
        set.sliders[i].setFrequency(false, fundamentals[i]);
    set.normalize();
    for (Slider& slider : set.sliders)
        slider.rebuildLines(set.labelFlags());
    return set;
}

TEST(SliderSet, NumberOfScreenSlidersIsLimited)
{
    SliderData set;
    EXPECT_TRUE(set.sliders.empty());
    EXPECT_EQ(set.numSliders, 0);

    set.setNumSliders(20, false);
    ASSERT_EQ(set.numSliders, 16);
    ASSERT_EQ(set.sliders.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(set.sliders[std::size_t(i)].begin, float(i));
        EXPECT_FLOAT_EQ(set.sliders[std::size_t(i)].end, float(i + 1));
        EXPECT_FLOAT_EQ(set.sliders[std::size_t(i)].left, i / 16.0f);
        EXPECT_FLOAT_EQ(set.sliders[std::size_t(i)].right, (i + 1) / 16.0f);
    }
    EXPECT_EQ(set.layoutDirty, 1);

    set.setNumSliders(-4, false);
    EXPECT_EQ(set.numSliders, 0) << "a negative count is no count";
    EXPECT_TRUE(set.sliders.empty());

    set.setNumSliders(3, false);
    set.setTemporal(true);
    const std::size_t notes = set.sliders.size();
    set.setNumSliders(9, false);
    EXPECT_EQ(set.sliders.size(), notes) << "in timeline mode only a forced count acts";
    EXPECT_EQ(set.getSlider(int(notes)), nullptr);
}

TEST(SliderSet, IndicesBeyondTheListFindNoSlider)
{
    SliderData set = screenSet({100.0f, 200.0f});
    set.numSliders = 5; // as a snapshot or file might claim
    EXPECT_NE(set.getSlider(1), nullptr);
    EXPECT_EQ(set.getSlider(2), nullptr);
    EXPECT_EQ(set.getSlider(-1), nullptr);
    set.focusSlider = 4;
    EXPECT_EQ(set.getSelectedSlider(), nullptr);
    EXPECT_EQ(set.getFocusLine(), nullptr);
    set.markAllDirty(); // walks the counted sliders only as far as the list goes
    EXPECT_EQ(set.indexOf(nullptr), -1);
}

TEST(SliderSet, TimelineLayoutFindsTheVisibleNotes)
{
    SliderData set;
    set.setTemporal(true);
    const float times[][2] = {{0.0f, 1.0f}, {0.5f, 3.0f}, {2.0f, 2.5f}, {4.0f, 5.0f}, {6.0f, 7.0f}};
    for (const auto& t : times)
        set.insertSlider(0, t[0], t[1], 100.0f);
    ASSERT_EQ(set.sliders.size(), 5u);

    const std::pair<int, int> frames{88200, 220500};
    EXPECT_TRUE(set.computeLayout(2.0, 5.0, &frames, false));
    // The note 0.5 .. 3 s reaches into the range, the one that ends at 1 s does not.
    EXPECT_EQ(set.firstVisible, 1);
    EXPECT_EQ(set.endVisible, 4);
    EXPECT_FLOAT_EQ(set.sliders[3].left, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(set.sliders[3].right, 1.0f);
    EXPECT_FALSE(set.computeLayout(2.0, 5.0, &frames, false)) << "the same frames again change nothing";
    EXPECT_EQ(set.visibleEnd, 5.0);

    SliderData screen = screenSet({100.0f});
    EXPECT_FALSE(screen.computeLayout(2.0, 5.0, nullptr, false)) << "screen mode only when forced";
}

TEST(SliderSet, LinesWithinATenthOfAHertzMatch)
{
    struct Case
    {
        float low;
        bool match;
    };
    // The low slider's first overtone against the high slider's fundamental at 200 Hz.
    const Case cases[] = {{100.0f, true}, {100.04f, true}, {100.05f, false}, {100.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        SliderData set = screenSet({c.low, 200.0f});
        set.sliders[0].setNumOvertones(1);
        set.sliders[0].rebuildLines(set.labelFlags());
        set.updateMatchingLines();
        EXPECT_EQ(set.sliders[0].findLine(1)->textHighlighted, c.match);
        EXPECT_EQ(set.sliders[1].findLine(0)->textHighlighted, c.match);
        EXPECT_FALSE(set.sliders[0].findLine(0)->textHighlighted);
    }
}

TEST(SliderSet, FocusLineWrapsAndMovesBetweenSliders)
{
    SliderData set = screenSet({100.0f, 200.0f, 300.0f});
    set.sliders[0].setNumOvertones(2);
    set.sliders[0].setNumUndertones(1);
    set.sliders[1].setNumOvertones(1);
    for (Slider& slider : set.sliders)
        slider.rebuildLines(set.labelFlags());

    SliderHit hit;
    hit.init(0, &set.sliders[0], 2);
    set.setFocus(hit);
    ASSERT_NE(set.getFocusLine(), nullptr);
    EXPECT_EQ(set.getFocusLine()->harmonic, 2);
    set.moveFocusLine(1);
    EXPECT_EQ(set.focusLine, -1) << "up from the top overtone wraps to the lowest undertone";
    EXPECT_FALSE(set.sliders[0].findLine(2)->focused);
    set.moveFocusLine(0);
    EXPECT_EQ(set.focusLine, 2);

    set.moveFocusToNeighbourSlider(1);
    EXPECT_EQ(set.focusSlider, 1);
    EXPECT_EQ(set.focusLine, 1) << "an overtone focus moves to the next slider's top line";
    set.focusLine = -1;
    set.moveFocusToNeighbourSlider(0);
    EXPECT_EQ(set.focusSlider, 0);
    EXPECT_EQ(set.focusLine, -1) << "an undertone the slider has keeps its number";
    set.moveFocusToNeighbourSlider(0);
    EXPECT_EQ(set.focusSlider, 2) << "before the first comes the last";
    EXPECT_EQ(set.focusLine, 0) << "without the undertone: the top line, the fundamental";
    ASSERT_NE(set.getFocusLine(), nullptr);

    set.setFocusPlaying(true);
    std::vector<Tone> tones;
    EXPECT_FALSE(set.collectPlayingTones(0, tones));
    EXPECT_TRUE(set.collectPlayingTones(1, tones));
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0], Tone(3 * 1000 + 0 + 1000, 2, 300.0f)) << "above every slider's own keys";
    set.setFocusPlaying(false);
}

TEST(SliderSet, NeighbourSliderPrefersTheFocus)
{
    SliderData set = screenSet({100.0f, 200.0f, 300.0f, 400.0f});
    int index = -1;
    EXPECT_EQ(set.neighbourSlider(&set.sliders[2], true, &index), &set.sliders[1]);
    set.focusSlider = 3;
    EXPECT_EQ(set.neighbourSlider(&set.sliders[2], false, &index), &set.sliders[3]);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(set.neighbourSlider(&set.sliders[3], false, &index), &set.sliders[2]);
    EXPECT_EQ(set.neighbourSlider(&set.sliders[0], false, &index), &set.sliders[3]);
    set.focusSlider = 0;
    EXPECT_EQ(set.neighbourSlider(&set.sliders[0], false, &index), &set.sliders[1]) << "the second for the first";
    Slider stranger;
    EXPECT_EQ(set.neighbourSlider(&stranger, false, &index), nullptr);
    EXPECT_EQ(index, -1);
}

} // namespace SliderSetTests
