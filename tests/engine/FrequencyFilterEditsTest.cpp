// The frequency filter set's editing operations (placing a new band inside and outside the visible
// range, strength by mode, solo, enable, removal) and the rules of reading its XML element.
#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/settings/LinLogConverter.h"

#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace FrequencyFilterEditsTests {

// A linear axis of 150 pixels over 100..1600 Hz: 10 Hz a pixel, pixel p at 100 + 10 p Hz, and the
// half width of a new band c = round(150 / 15) = 10 pixels = 100 Hz.
LinLogConverter linearAxis()
{
    LinLogConverter axis(16.0);
    axis.setScaleMode(LinLogConverter::linearMode, false);
    axis.setRange(false, 100.0, 1600.0);
    axis.setNumPixels(150);
    return axis;
}

std::vector<std::pair<float, float>> bands(const FrequencyFilterData& set)
{
    std::vector<std::pair<float, float>> out;
    for (const FrequencyFilter& f : set.filters)
        out.emplace_back(f.lowerFrequency, f.upperFrequency);
    return out;
}

struct AddCase
{
    const char* name;
    std::vector<std::pair<float, float>> before;
    double frequency;
    std::pair<float, float> added;
};

TEST(FrequencyFilterEdits, AddFilterAtPlacesTheBandInsideOrAfterTheLastBand)
{
    const AddCase cases[] = {
        // Inside: pixel 50 of 600 Hz, +-10 pixels.
        {"inside, no bands", {}, 600.0, {500.0f, 700.0f}},
        {"inside, with a band", {{200.0f, 300.0f}}, 600.0, {500.0f, 700.0f}},
        // Outside, no bands: pixels c .. 1.6 c from pixel 0.
        {"above, no bands", {}, 2000.0, {200.0f, 260.0f}},
        {"below, no bands", {}, 50.0, {200.0f, 260.0f}},
        // The ends of the visible range are not strictly inside.
        {"at the top end", {}, 1600.0, {200.0f, 260.0f}},
        // Outside, after the last band: its upper edge 700 Hz at pixel 60, then 70 .. 76.
        {"above, after a band", {{500.0f, 700.0f}}, 2000.0, {800.0f, 860.0f}},
        // The last band's upper edge beyond the visible top counts as the top (pixel 150).
        {"after a band beyond the top", {{900.0f, 3000.0f}}, 2000.0, {1700.0f, 1760.0f}},
        // ... and one below the bottom as the bottom (pixel 0).
        {"after a band below the bottom", {{20.0f, 40.0f}}, 50.0, {200.0f, 260.0f}},
    };
    const LinLogConverter axis = linearAxis();
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrequencyFilterData set(true);
        for (const auto& [lower, upper] : c.before)
            set.filters.emplace_back(lower, upper, 1.0f);
        set.addFilterAt(axis, c.frequency);
        ASSERT_EQ(set.filters.size(), c.before.size() + 1);
        bool found = false;
        for (const FrequencyFilter& f : set.filters)
            if (std::abs(f.lowerFrequency - c.added.first) < 0.01f && std::abs(f.upperFrequency - c.added.second) < 0.01f) {
                found = true;
                EXPECT_TRUE(f.enabled);
                EXPECT_FLOAT_EQ(f.strength, 1.0f);
            }
        EXPECT_TRUE(found) << testing::PrintToString(bands(set));
        EXPECT_TRUE(set.anyEnabled);
        // The list stays sorted by lower frequency.
        for (std::size_t i = 1; i < set.filters.size(); ++i)
            EXPECT_LE(set.filters[i - 1].lowerFrequency, set.filters[i].lowerFrequency);
    }
}

TEST(FrequencyFilterEdits, AddingClearsTheActiveAndSoloBandsSoTheyNeverDangle)
{
    const LinLogConverter axis = linearAxis();
    FrequencyFilterData set(true);
    set.addFilterAt(axis, 600.0);
    set.addFilterAt(axis, 1000.0);
    set.setHover(&set.filters[1], 5, 0);
    set.toggleSolo();
    ASSERT_EQ(set.soloFilter, &set.filters[1]);
    set.addFilterAt(axis, 300.0);
    EXPECT_EQ(set.activeFilter, nullptr);
    EXPECT_EQ(set.soloFilter, nullptr);
    EXPECT_EQ(set.hoverPart, 0);
}

TEST(FrequencyFilterEdits, ExclusiveModeMutesEveryBandAndTheBandsAddedAfterIt)
{
    const LinLogConverter axis = linearAxis();
    FrequencyFilterData set(true);
    set.addFilterAt(axis, 600.0);
    set.filters[0].strength = 3.5f;
    set.setInclusive(false);
    EXPECT_FALSE(set.inclusive);
    EXPECT_FLOAT_EQ(set.filters[0].strength, 0.0f);
    set.addFilterAt(axis, 1000.0);
    for (const FrequencyFilter& f : set.filters)
        EXPECT_FLOAT_EQ(f.strength, 0.0f);
    set.setInclusive(true);
    for (const FrequencyFilter& f : set.filters)
        EXPECT_FLOAT_EQ(f.strength, 1.0f);
}

TEST(FrequencyFilterEdits, SoloNeedsTwoBandsAndAnActiveOneAndTogglesOff)
{
    const LinLogConverter axis = linearAxis();
    FrequencyFilterData set(true);
    set.addFilterAt(axis, 600.0);
    set.setHover(&set.filters[0], 11, 0);
    set.toggleSolo();
    EXPECT_EQ(set.soloFilter, nullptr) << "one band: no solo";

    set.addFilterAt(axis, 1000.0);
    set.toggleSolo();
    EXPECT_EQ(set.soloFilter, nullptr) << "no active band after the add";
    set.setHover(&set.filters[1], 11, 0);
    set.toggleSolo();
    EXPECT_EQ(set.soloFilter, &set.filters[1]);
    set.setHover(&set.filters[0], 11, 0);
    set.toggleSolo();
    EXPECT_EQ(set.soloFilter, &set.filters[0]) << "another active band takes the solo";
    set.toggleSolo();
    EXPECT_EQ(set.soloFilter, nullptr) << "the solo band again ends the solo";
}

TEST(FrequencyFilterEdits, EnableToggleEndsASoloAndRemoveActiveKeepsTheRest)
{
    const LinLogConverter axis = linearAxis();
    FrequencyFilterData set(true);
    set.addFilterAt(axis, 600.0);
    set.addFilterAt(axis, 1000.0);
    set.disableAll();
    EXPECT_FALSE(set.anyEnabled);
    set.enableAll();
    EXPECT_TRUE(set.anyEnabled);

    set.toggleEnabled(set.filters[0]);
    EXPECT_FALSE(set.filters[0].enabled);
    // With a solo band: the solo ends; the band is enabled unless it was the solo band.
    set.setHover(&set.filters[1], 11, 0);
    set.toggleSolo();
    set.toggleEnabled(set.filters[0]);
    EXPECT_EQ(set.soloFilter, nullptr);
    EXPECT_TRUE(set.filters[0].enabled);
    set.toggleSolo();
    set.toggleEnabled(set.filters[1]);
    EXPECT_EQ(set.soloFilter, nullptr);
    EXPECT_FALSE(set.filters[1].enabled);

    set.setHover(&set.filters[0], 6, 0);
    set.removeActive();
    ASSERT_EQ(set.filters.size(), 1u);
    EXPECT_FLOAT_EQ(set.filters[0].lowerFrequency, 900.0f);
    EXPECT_EQ(set.activeFilter, nullptr);
    EXPECT_FALSE(set.anyEnabled) << "the band left is the disabled one";
    set.removeActive();
    EXPECT_EQ(set.filters.size(), 1u) << "nothing without an active band";
}

FrequencyFilterData readSet(const std::string& xml, FrequencyFilterData set = FrequencyFilterData(true))
{
    set.readXML(XmlDocument::parse(xml).root());
    return set;
}

TEST(FrequencyFilterEdits, ReadingSwapsReversedBandsAndSortsWiderFirst)
{
    const FrequencyFilterData set = readSet(R"(<FrequencyFilter>
        <Filter lowerFrequency="900" upperFrequency="700" enabled="false" strength="0.5"/>
        <Filter lowerFrequency="300" upperFrequency="400"/>
        <Filter lowerFrequency="300" upperFrequency="600"/>
        <Filter lowerFrequency="100" upperFrequency="200"/>
    </FrequencyFilter>)");
    EXPECT_EQ(bands(set), (std::vector<std::pair<float, float>>{{100, 200}, {300, 600}, {300, 400}, {700, 900}}));
    EXPECT_FALSE(set.filters[3].enabled);
    EXPECT_FLOAT_EQ(set.filters[3].strength, 0.5f);
    EXPECT_TRUE(set.filters[0].enabled) << "a band without attributes is enabled with strength 1";
    EXPECT_FLOAT_EQ(set.filters[0].strength, 1.0f);
    EXPECT_TRUE(set.anyEnabled);
}

TEST(FrequencyFilterEdits, ReadingTakesASwitchOnlyWhenPresentAndTrueOnlyForExactlyTrue)
{
    FrequencyFilterData start(true);
    start.active = true;
    start.useCurve = true;
    const FrequencyFilterData set = readSet(R"(<FrequencyFilter inclusive="TRUE" active="yes"/>)", start);
    EXPECT_FALSE(set.inclusive);
    EXPECT_FALSE(set.active);
    EXPECT_TRUE(set.useCurve) << "a missing attribute leaves the value";

    const FrequencyFilterData on = readSet(R"(<FrequencyFilter inclusive="true" useCurve="true"/>)",
                                           FrequencyFilterData(false));
    EXPECT_TRUE(on.inclusive);
    EXPECT_TRUE(on.useCurve);
}

TEST(FrequencyFilterEdits, ReadingReplacesTheListAndForgetsThePointers)
{
    const LinLogConverter axis = linearAxis();
    FrequencyFilterData set(true);
    set.addFilterAt(axis, 600.0);
    set.addFilterAt(axis, 900.0);
    set.setHover(&set.filters[0], 4, 0);
    set.toggleSolo();
    set.readXML(XmlDocument::parse(R"(<FrequencyFilter><Filter lowerFrequency="50" upperFrequency="60"/></FrequencyFilter>)").root());
    EXPECT_EQ(bands(set), (std::vector<std::pair<float, float>>{{50, 60}}));
    EXPECT_EQ(set.activeFilter, nullptr);
    EXPECT_EQ(set.soloFilter, nullptr);
    EXPECT_EQ(set.hoverPart, 0);
}

} // namespace FrequencyFilterEditsTests
