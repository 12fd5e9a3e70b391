// Edits of the slider set: insertion, deletion, even spacing, sorting by pitch, linked drags and
// the switch between screen mode and timeline mode.
#include "Engine/session/SliderData.h"

#include "fakes/FakeDeviceContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace SliderEditsTests {

SliderData screenSet(const std::vector<float>& fundamentals)
{
    SliderData set;
    set.setNumSliders(int(fundamentals.size()), true);
    for (std::size_t i = 0; i < fundamentals.size(); ++i)
        set.sliders[i].setFrequency(false, fundamentals[i]);
    set.normalize();
    return set;
}

std::vector<float> fundamentals(const SliderData& set)
{
    std::vector<float> out;
    for (const Slider& slider : set.sliders)
        out.push_back(slider.fundamental);
    return out;
}

TEST(SliderEdits, InsertingOnScreenClampsToThePane)
{
    SliderData set = screenSet({100.0f, 200.0f});
    set.visibleBegin = 10.0;
    set.visibleEnd = 20.0;
    ASSERT_TRUE(set.insertSlider(3, 8.0, 15.0, 0.0f));
    ASSERT_EQ(set.sliders.size(), 3u);
    EXPECT_EQ(set.numSliders, 3);
    EXPECT_EQ(set.maxSliders, 17);
    const Slider* inserted = nullptr;
    for (const Slider& slider : set.sliders)
        if (slider.numOvertones == 3)
            inserted = &slider;
    ASSERT_NE(inserted, nullptr);
    EXPECT_FLOAT_EQ(inserted->left, 0.0f) << "a selection that starts before the visible range";
    EXPECT_FLOAT_EQ(inserted->right, 0.5f);
    EXPECT_FLOAT_EQ(inserted->fundamental, 220.0f) << "no known pitch keeps the default";

    // In timeline mode the note is appended at the times given.
    SliderData notes;
    notes.setTemporal(true);
    notes.insertSlider(0, 1.0, 2.0, 180.0f);
    ASSERT_EQ(notes.sliders.size(), 1u);
    EXPECT_FLOAT_EQ(notes.sliders[0].begin, 1.0f);
    EXPECT_FLOAT_EQ(notes.sliders[0].fundamental, 180.0f);
    EXPECT_EQ(notes.numSliders, 1);
}

TEST(SliderEdits, DeletingKeepsTheRestInPlace)
{
    SliderData set = screenSet({100.0f, 200.0f, 300.0f});
    const float left2 = set.sliders[2].left;
    set.sliders[1].selected = true;
    set.deleteSelected();
    EXPECT_EQ(fundamentals(set), (std::vector<float>{100.0f, 300.0f}));
    EXPECT_EQ(set.numSliders, 2);
    EXPECT_FLOAT_EQ(set.sliders[1].left, left2);
    EXPECT_TRUE(set.selectedSliders.empty());

    Slider stranger;
    set.deleteSlider(&stranger);
    set.deleteSlider(nullptr);
    set.deleteSelected(); // nothing selected
    EXPECT_EQ(set.sliders.size(), 2u) << "a slider not in the list, or none, changes nothing";

    set.deleteSlider(&set.sliders[0]);
    EXPECT_EQ(fundamentals(set), (std::vector<float>{300.0f}));
    EXPECT_EQ(set.numSliders, 1);
}

TEST(SliderEdits, SpacingEvenlyCutsTheRangeIntoEqualParts)
{
    SliderData set;
    set.setTemporal(true);
    for (double t : {0.0, 5.0, 9.0})
        set.insertSlider(0, t, t + 0.5, 100.0f);
    set.selectAll();
    set.spacingBegin = 1.0;
    set.spacingEnd = 4.0;
    set.spaceEvenly();
    ASSERT_EQ(set.sliders.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(set.sliders[std::size_t(k)].begin, 1.0f + float(k));
        EXPECT_FLOAT_EQ(set.sliders[std::size_t(k)].end, 2.0f + float(k));
    }
}

TEST(SliderEdits, SortingByPitchReassignsTheSlots)
{
    SliderData set = screenSet({300.0f, 100.0f, 200.0f, 50.0f});
    const float slot0 = set.sliders[0].left;
    for (int i = 0; i < 3; ++i)
        set.sliders[std::size_t(i)].selected = true;
    set.sortByPitch(nullptr);
    EXPECT_EQ(fundamentals(set), (std::vector<float>{100.0f, 200.0f, 300.0f, 50.0f}))
        << "the unselected slider keeps its slot";
    EXPECT_FLOAT_EQ(set.sliders[0].left, slot0);
    EXPECT_FLOAT_EQ(set.sliders[0].begin, 0.0f);
    EXPECT_TRUE(set.sliders[0].selected);
}

TEST(SliderEdits, DraggingALineOfLinkedSlidersKeepsTheirRatio)
{
    SliderData set = screenSet({100.0f, 150.0f, 400.0f});
    set.sliders[0].selected = true;
    set.sliders[1].selected = true;
    set.normalize();
    for (Slider& slider : set.sliders)
        slider.rebuildLines(set.labelFlags());
    SliderHit hit;
    hit.init(0, &set.sliders[0], 0);
    set.setLineFrequency(hit, false, 200.0f);
    EXPECT_FLOAT_EQ(set.sliders[0].fundamental, 200.0f);
    EXPECT_FLOAT_EQ(set.sliders[1].fundamental, 300.0f);
    EXPECT_FLOAT_EQ(set.sliders[2].fundamental, 400.0f) << "an unselected slider stays";
    EXPECT_FLOAT_EQ(set.sliders[1].findLine(0)->frequency, 300.0f) << "lines follow during the drag";

    // An overtone of the second slider moves both as well.
    hit.init(1, &set.sliders[1], 1);
    set.setLineFrequency(hit, false, 900.0f);
    EXPECT_FLOAT_EQ(set.sliders[1].fundamental, 450.0f);
    EXPECT_FLOAT_EQ(set.sliders[0].fundamental, 300.0f);

    // Without a linked selection only the hit slider moves.
    set.deselectAll();
    hit.init(2, &set.sliders[2], 0);
    set.setLineFrequency(hit, false, 0.3f);
    EXPECT_FLOAT_EQ(set.sliders[2].fundamental, 1.0f);
    EXPECT_FLOAT_EQ(set.sliders[0].fundamental, 300.0f);
}

TEST(SliderEdits, MovingLinkedSlidersShiftsThemAll)
{
    SliderData set = screenSet({100.0f, 200.0f, 300.0f, 400.0f});
    set.sliders[0].selected = true;
    set.sliders[2].selected = true;
    set.normalize();
    FakeDeviceContext pane(400, 1000);
    SliderHit hit;
    hit.set(0, &set.sliders[0], 0, 6, 0);
    set.moveSlider(hit, false, pane, 0.25f); // centre 0.125 -> 0.25: one slot of four
    EXPECT_FLOAT_EQ(set.sliders[0].begin, 0.5f);
    EXPECT_FLOAT_EQ(set.sliders[2].begin, 2.5f);
    EXPECT_FLOAT_EQ(set.sliders[1].begin, 1.0f);

    // A single slider snaps to a neighbour's edge within the tolerance (3.5 px of a 400 px pane).
    // The third slider now spans 0.625 .. 0.875 of the pane.
    set.deselectAll();
    hit.set(3, &set.sliders[3], 0, 6, 0);
    set.moveSlider(hit, true, pane, 0.888f); // left edge 0.763: 45 px from 0.875
    EXPECT_FLOAT_EQ(set.sliders[3].left, 0.763f);
    set.moveSlider(hit, true, pane, 1.002f); // left edge 0.877: 0.8 px from 0.875
    EXPECT_FLOAT_EQ(set.sliders[3].left, 0.875f);
    EXPECT_FLOAT_EQ(set.sliders[3].right, 1.125f);
    EXPECT_FLOAT_EQ(set.sliders[3].begin, 3.5f);
}

TEST(SliderEdits, SwitchingModesTurnsScreenSlidersIntoNotesAndBack)
{
    SliderData set = screenSet({100.0f, 200.0f});
    set.visibleBegin = 10.0;
    set.visibleEnd = 14.0;
    set.setTemporal(true);
    ASSERT_TRUE(set.temporal);
    ASSERT_EQ(set.sliders.size(), 2u);
    // The screen sliders covered 10..12 and 12..14 s of the visible range.
    EXPECT_FLOAT_EQ(set.sliders[0].begin, 10.0f);
    EXPECT_FLOAT_EQ(set.sliders[1].end, 14.0f);
    EXPECT_EQ(set.numSliders, 2);

    set.insertSlider(0, 20.0, 21.0, 300.0f);
    set.setTemporal(true); // unchanged: nothing happens
    EXPECT_EQ(set.sliders.size(), 3u);

    set.setTemporal(false);
    EXPECT_EQ(fundamentals(set), (std::vector<float>{100.0f, 200.0f})) << "only notes beginning in view";
    EXPECT_EQ(set.copiedFirst, 0);
    EXPECT_EQ(set.copiedEnd, 2);
    EXPECT_EQ(set.parkedSliders.size(), 3u);
    EXPECT_EQ(set.maxSliders, 16);
    EXPECT_TRUE(set.sliders[0].dirty);
}

TEST(SliderEdits, FrequenciesBecomeScreenSliders)
{
    SliderData set;
    set.setTemporal(true);
    set.setFromFrequencies({110.0f, 220.0f, 330.0f, 440.0f});
    EXPECT_FALSE(set.temporal);
    ASSERT_EQ(set.sliders.size(), 4u);
    EXPECT_EQ(fundamentals(set), (std::vector<float>{110.0f, 220.0f, 330.0f, 440.0f}));
    EXPECT_FLOAT_EQ(set.sliders[2].left, 0.5f);
    EXPECT_FLOAT_EQ(set.sliders[2].right, 0.75f);
}

} // namespace SliderEditsTests
