// Rulers: reading and writing their XML, keeping the lists in order, the nearest-ruler search,
// the active ruler across list changes, dB conversion, rebuilding from resonances, label cache.
#include "Engine/settings/RulerData.h"

#include "Engine/session/NoteSliderGrabDistance.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FontTable.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace RulerDataTestHelpers {

std::vector<float> values(const std::vector<RulerData::Entry>& list)
{
    std::vector<float> out;
    for (const RulerData::Entry& e : list)
        out.push_back(e.value);
    return out;
}

RulerData::Entry at(float value, int pixelA, int pixelB = 0)
{
    RulerData::Entry e;
    e.value = value;
    e.pixelA = pixelA;
    e.pixelB = pixelB;
    return e;
}

const char* const header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

} // namespace RulerDataTestHelpers

using RulerDataTestHelpers::values;

TEST(RulerDataXml, ReadsDropsAndSorts)
{
    RulerData rulers;
    rulers.addFreeRuler(5.0f);
    rulers.activeRuler = &rulers.freeRulers[0];
    ASSERT_TRUE(rulers.loadFromFile(TestEnv::fixture(QStringLiteral("settings/rulers.xml")).toStdString().c_str()));

    EXPECT_EQ(rulers.activeRuler, nullptr);
    // f <= 0, "nan", "inf" and a ruler without "f" are dropped; "Line" is not a ruler.
    ASSERT_EQ(values(rulers.indexedRulers), (std::vector<float>{700.0f, 2500.0f}));
    EXPECT_EQ(rulers.indexedRulers[0].index, 0);
    EXPECT_EQ(rulers.indexedRulers[0].intensity, RulerData::noIntensity);
    EXPECT_EQ(rulers.indexedRulers[1].index, 1);
    EXPECT_EQ(rulers.indexedRulers[1].intensity, -12.5f);
    EXPECT_EQ(rulers.indexedRulers[1].reserved, -1);
    // Rulers without "i" or with a negative one are free; their "d" is ignored.
    ASSERT_EQ(values(rulers.freeRulers), (std::vector<float>{300.0f, 450.5f, 1200.0f}));
    for (const RulerData::Entry& e : rulers.freeRulers) {
        EXPECT_EQ(e.index, -1);
        EXPECT_EQ(e.intensity, RulerData::noIntensity);
    }
}

TEST(RulerDataXml, WritesExactlyAndReadsBack)
{
    RulerData rulers;
    ASSERT_TRUE(rulers.loadFromFile(TestEnv::fixture(QStringLiteral("settings/rulers.xml")).toStdString().c_str()));
    const std::string expected = std::string(RulerDataTestHelpers::header)
                                 + "<RulerData>\n"
                                   "  <Ruler f=\"700.0\" i=\"0\"/>\n"
                                   "  <Ruler f=\"2500.0\" i=\"1\" d=\"-12.5\"/>\n"
                                   "  <Ruler f=\"300.0\"/>\n"
                                   "  <Ruler f=\"450.5\"/>\n"
                                   "  <Ruler f=\"1200.0\"/>\n"
                                   "</RulerData>";
    std::string text;
    rulers.saveToString(text, false);
    EXPECT_EQ(text, expected);

    RulerData again;
    ASSERT_TRUE(again.loadFromString(text.c_str()));
    again.saveToString(text, false);
    EXPECT_EQ(text, expected);

    XmlDocument freeOnly("Rulers");
    rulers.writeFreeRulers(freeOnly.root());
    EXPECT_EQ(freeOnly.toString(), std::string(RulerDataTestHelpers::header)
                                       + "<Rulers>\n"
                                         "  <Ruler f=\"300.0\"/>\n"
                                         "  <Ruler f=\"450.5\"/>\n"
                                         "  <Ruler f=\"1200.0\"/>\n"
                                         "</Rulers>");
}

TEST(RulerDataEdit, AddClearAndSetLists)
{
    RulerData rulers;
    rulers.addFreeRuler(500.0f);
    rulers.addFreeRuler(200.0f);
    rulers.addFreeRuler(800.0f);
    rulers.freeRulers[1].pixelA = 42; // mark the existing 500
    rulers.addFreeRuler(500.0f);      // an equal value goes before the existing one
    ASSERT_EQ(values(rulers.freeRulers), (std::vector<float>{200.0f, 500.0f, 500.0f, 800.0f}));
    EXPECT_EQ(rulers.freeRulers[1].pixelA, 0);
    EXPECT_EQ(rulers.freeRulers[2].pixelA, 42);

    rulers.addIndexedRuler(3, 900.0f);
    rulers.addIndexedRuler(1, 100.0f); // appended, not sorted
    EXPECT_EQ(values(rulers.indexedRulers), (std::vector<float>{900.0f, 100.0f}));
    rulers.sortIndexedRulers();
    EXPECT_EQ(rulers.indexedRulers[0].index, 1);

    rulers.clear(false);
    EXPECT_TRUE(rulers.indexedRulers.empty());
    EXPECT_EQ(rulers.freeRulers.size(), 4u);
    rulers.clear(true);
    EXPECT_TRUE(rulers.freeRulers.empty());

    rulers.setFreeRulers({RulerDataTestHelpers::at(900.0f, 0), RulerDataTestHelpers::at(100.0f, 0)});
    EXPECT_EQ(values(rulers.freeRulers), (std::vector<float>{900.0f, 100.0f})); // copied as given

    rulers.setFirstTwoValues(false, 1.0f, 2.0f); // nothing to set
    EXPECT_TRUE(rulers.indexedRulers.empty());
    rulers.setFirstTwoValues(true, 500.0f, 1500.0f);
    ASSERT_EQ(values(rulers.indexedRulers), (std::vector<float>{500.0f, 1500.0f}));
    EXPECT_EQ(rulers.indexedRulers[0].index, 0);
    EXPECT_EQ(rulers.indexedRulers[1].index, 1);
    rulers.addIndexedRuler(2, 2500.0f);
    rulers.setFirstTwoValues(true, 600.0f, 1600.0f);
    EXPECT_EQ(values(rulers.indexedRulers), (std::vector<float>{600.0f, 1600.0f, 2500.0f}));
}

TEST(RulerDataEdit, RebuildsFromEnabledResonances)
{
    struct Resonance : Options::FilterParamBase
    {
        int extra = 0; // a derived record, as the tone generator's filters are
    };
    std::vector<Resonance> resonances(4);
    const double frequencies[] = {700, 1200, 2600, 3500};
    for (std::size_t i = 0; i < resonances.size(); ++i) {
        resonances[i].frequency = frequencies[i];
        resonances[i].enabled = i != 1;
    }
    resonances[2].intensity = -6.0;

    RulerData rulers;
    rulers.addIndexedRuler(0, 50.0f);
    rulers.activeRuler = &rulers.indexedRulers[0];
    rulers.rebuildIndexedRulers(resonances, 3);
    EXPECT_EQ(rulers.activeRuler, nullptr);
    ASSERT_EQ(values(rulers.indexedRulers), (std::vector<float>{700.0f, 2600.0f}));
    EXPECT_EQ(rulers.indexedRulers[1].index, 2); // position among the records, disabled ones counted
    EXPECT_EQ(rulers.indexedRulers[1].intensity, -6.0f);
    EXPECT_EQ(rulers.indexedRulers[1].reserved, -1);

    // A count beyond the list (say, from a settings file) is limited to the list.
    rulers.rebuildIndexedRulers(resonances, 1000);
    EXPECT_EQ(rulers.indexedRulers.size(), 3u);
    rulers.rebuildIndexedRulers(resonances, -1);
    EXPECT_TRUE(rulers.indexedRulers.empty());
}

TEST(RulerDataSearch, FindsNearestWithinGrabDistance)
{
    const double savedGrab = noteSliderGrabDistance;
    noteSliderGrabDistance = 3.5;
    RulerData rulers;
    rulers.indexedRulers = {RulerDataTestHelpers::at(100.0f, 10, 200), RulerDataTestHelpers::at(200.0f, 50, 10)};
    rulers.freeRulers = {RulerDataTestHelpers::at(300.0f, 16, 300), RulerDataTestHelpers::at(400.0f, 90, 90)};

    struct Case
    {
        int position;
        int column;
        float expectedValue; // 0: none
        int expectedDistance;
    };
    const Case cases[] = {
        {13, 0, 300.0f, 3},   // 10 and 16 are both 3 away: the later in the scan (free) wins
        {11, 0, 100.0f, 1},   // nearest
        {54, 0, 0.0f, 4},     // 4 pixels is beyond 3.5
        {12, 1, 200.0f, 2},   // column 1 uses the second pixel column
        {90, 7, 400.0f, 0},   // any other column uses the first
        {20000, 0, 0.0f, 10000},
    };
    for (const Case& c : cases) {
        int distance = -1;
        RulerData::Entry* found = rulers.findNearestRuler(c.position, c.column, &distance);
        EXPECT_EQ(found ? found->value : 0.0f, c.expectedValue) << c.position;
        EXPECT_EQ(distance, c.expectedDistance) << c.position;
    }

    // A larger display scale widens the grab distance.
    noteSliderGrabDistance = 7.0;
    EXPECT_NE(rulers.findNearestRuler(54, 0), nullptr);
    noteSliderGrabDistance = savedGrab;

    RulerData empty;
    int distance = 0;
    EXPECT_EQ(empty.findNearestRuler(0, 0, &distance), nullptr);
    EXPECT_EQ(distance, 10000);
}

// Regression: moving or removing entries must not leave activeRuler pointing at another ruler or
// at freed memory.
TEST(RulerDataEdit, ActiveRulerFollowsItsEntry)
{
    RulerData rulers;
    for (float v : {100.0f, 200.0f, 300.0f})
        rulers.addFreeRuler(v);
    rulers.addIndexedRuler(0, 900.0f);
    rulers.activeRuler = &rulers.freeRulers[1]; // 200

    rulers.addFreeRuler(50.0f); // inserted before it, may reallocate
    ASSERT_NE(rulers.activeRuler, nullptr);
    EXPECT_EQ(rulers.activeRuler, &rulers.freeRulers[2]);
    for (int i = 0; i < 40; ++i)
        rulers.addIndexedRuler(i, 1000.0f + static_cast<float>(i));
    EXPECT_EQ(rulers.activeRuler->value, 200.0f);

    rulers.activeRuler->value = 1000.0f; // dragged to the end
    rulers.sortFreeRulers();
    EXPECT_EQ(rulers.activeRuler, &rulers.freeRulers[3]);
    EXPECT_EQ(values(rulers.freeRulers), (std::vector<float>{50.0f, 100.0f, 300.0f, 1000.0f}));

    rulers.removeRuler(&rulers.freeRulers[0]);
    EXPECT_EQ(rulers.activeRuler, &rulers.freeRulers[2]);
    EXPECT_EQ(rulers.activeRuler->value, 1000.0f);

    rulers.removeRuler(&rulers.indexedRulers[0]); // searched first
    EXPECT_EQ(rulers.indexedRulers.front().value, 1000.0f);
    RulerData::Entry stranger;
    rulers.removeRuler(&stranger); // belongs to no list: ignored
    rulers.removeRuler(nullptr);
    EXPECT_EQ(rulers.freeRulers.size(), 3u);

    rulers.removeRuler(rulers.activeRuler);
    EXPECT_EQ(rulers.activeRuler, nullptr);
    EXPECT_EQ(values(rulers.freeRulers), (std::vector<float>{100.0f, 300.0f}));

    rulers.activeRuler = &rulers.freeRulers[0];
    const RulerData copy(rulers);
    EXPECT_EQ(copy.activeRuler, nullptr); // never points into another object's lists
    EXPECT_EQ(values(copy.freeRulers), values(rulers.freeRulers));
    RulerData assigned;
    assigned = rulers;
    EXPECT_EQ(assigned.activeRuler, nullptr);
}

TEST(RulerDataEdit, DecibelConversion)
{
    RulerData rulers;
    for (float v : {0.0f, 0.1f, 1.0f, 10.0f})
        rulers.indexedRulers.push_back(RulerDataTestHelpers::at(v, 0));
    rulers.freeRulers.push_back(RulerDataTestHelpers::at(10.0f, 0));

    rulers.setDecibels(true);
    rulers.setDecibels(true); // converts only once
    EXPECT_TRUE(rulers.inDecibels);
    const std::vector<float> db = values(rulers.indexedRulers);
    EXPECT_EQ(db[0], 0.0f); // log10(0) is not finite: unchanged
    EXPECT_NEAR(db[1], -20.0f, 1e-5f);
    EXPECT_EQ(db[2], 0.0f);
    EXPECT_NEAR(db[3], 20.0f, 1e-5f);
    EXPECT_EQ(rulers.freeRulers[0].value, 10.0f); // only the indexed rulers convert

    rulers.indexedRulers[0].value = 1000.0f; // 10^50 does not fit a float: unchanged
    rulers.setDecibels(false);
    EXPECT_FALSE(rulers.inDecibels);
    const std::vector<float> linear = values(rulers.indexedRulers);
    EXPECT_EQ(linear[0], 1000.0f);
    EXPECT_NEAR(linear[1], 0.1f, 1e-6f);
    EXPECT_NEAR(linear[2], 1.0f, 1e-6f);
    EXPECT_NEAR(linear[3], 10.0f, 1e-5f);
}

TEST(RulerDataLabels, BuiltOnceAndCached)
{
    const QStaticText& label = RulerData::getRulerLabel(2);
    EXPECT_EQ(label.text(), QStringLiteral("<i>f</i><sub>R2</sub>"));
    EXPECT_EQ(label.textFormat(), Qt::RichText);
    EXPECT_EQ(label.performanceHint(), QStaticText::AggressiveCaching);
    EXPECT_EQ(&RulerData::getRulerLabel(2), &label);
    EXPECT_NE(&RulerData::getRulerLabel(3), &label);

    const QStaticText& withColon = RulerData::getRulerLabelWithColon(2);
    EXPECT_EQ(withColon.text(), QStringLiteral("<i>f</i><sub>R2</sub>: "));
    EXPECT_EQ(&RulerData::getRulerLabelWithColon(2), &withColon);
}

// The label font follows the current font table and the display scale; both are process-wide and
// restored afterwards.
class RulerDataLabelFont : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_fonts = FontTable::getInstance();
        m_scale = ColorTable::displayScaleFactor();
    }
    void TearDown() override
    {
        FontTable::getInstance() = m_fonts;
        ColorTable::setDisplayScaleFactor(m_scale);
    }

private:
    FontTable::FontTableInstance m_fonts;
    double m_scale = 1.0;
};

TEST_F(RulerDataLabelFont, IsTheSliderLabelFontAtOnePointTwoTimesItsSize)
{
    FontTable::getFont(0) = FontTable::Font("Verdana", true, 9.0); // 12 points
    FontTable::getFont(1) = FontTable::Font("Arial", false, 30.0); // another entry must not matter
    ColorTable::setDisplayScaleFactor(2.0);

    struct Case
    {
        bool scaled;
        double pointSize; // 12 × 1.2, and × 2 with the display scale
    };
    for (const Case& c : {Case{false, 14.4}, Case{true, 28.8}}) {
        SCOPED_TRACE(c.scaled);
        QFont font;
        font.setItalic(true);
        RulerData::getRulerLabelFont(font, c.scaled);
        EXPECT_EQ(font.family().toStdString(), "Verdana");
        EXPECT_NEAR(font.pointSizeF(), c.pointSize, 1e-9);
        EXPECT_EQ(font.weight(), QFont::Bold);
        EXPECT_FALSE(font.italic()); // the font is made afresh
    }

    // A scheme applied later changes the labels' font with it.
    FontTable::getFont(0) = FontTable::Font("Arial", false, 12.0); // 16 points
    QFont font;
    RulerData::getRulerLabelFont(font, false);
    EXPECT_EQ(font.family().toStdString(), "Arial");
    EXPECT_NEAR(font.pointSizeF(), 19.2, 1e-9);
    EXPECT_EQ(font.weight(), QFont::Normal);
}
