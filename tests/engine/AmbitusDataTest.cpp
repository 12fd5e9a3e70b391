// The voice-range profile: its exact written form, the reading rules (absent and out-of-range
// values, the settings-loading flag), the display modes, the nearest range of a frequency and the
// translated names.
#include "Engine/settings/AmbitusData.h"

#include "Engine/analysis/ColorForFrequency.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/NoteLabelFormat.h"
#include "core/SettingsLoadingFlag.h"
#include "core/StringTableQt.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace AmbitusDataTests {

using Options::AmbitusData;
using Range = AmbitusData::Range;

void readProfile(AmbitusData& profile, const std::string& xml, bool settingsLoading = false)
{
    SettingsLoadingScope scope(settingsLoading);
    const XmlDocument document = XmlDocument::parse(xml);
    profile.readXML(document.root());
}

std::string written(AmbitusData& profile)
{
    std::string text;
    profile.saveToString(text, false);
    return text;
}

std::vector<std::string> rangeNames(const AmbitusData& profile)
{
    std::vector<std::string> names;
    for (const Range& range : profile.ranges)
        names.push_back(range.name);
    return names;
}

TEST(AmbitusDataXml, ConstructedProfileIsWrittenWithEveryAttributeInOrder)
{
    AmbitusData profile;
    ASSERT_EQ(profile.ranges.size(), 5u);
    EXPECT_EQ(rangeNames(profile), (std::vector<std::string>{"Bass", "Tenor", "Alto", "Soprano", "Overtones"}));
    profile.ranges.erase(profile.ranges.begin() + 1, profile.ranges.end() - 1);

    EXPECT_EQ(written(profile),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<AmbitusData category=\"\" description=\"\" rangeBorder=\"3\" readOnly=\"true\" isDefault=\"true\" "
              "isVisible=\"true\" displayVoiceRanges=\"true\" displayNoteLines=\"true\" showCentDistOnLabels=\"true\" "
              "displayMode=\"0\" centRadius=\"20.0\" repeatAllOctaves=\"false\" numTracks=\"-1\">\n"
              "  <Range name=\"Bass\" center=\"0.0\" period=\"0.0\" octave=\"0\" customColor=\"16750220\" "
              "endColor=\"0\" outerStart=\"73.400000000000006\" innerStart=\"87.299999999999997\" innerEnd=\"294.0\" "
              "outerEnd=\"330.0\" color=\"2\" track=\"-1\"/>\n"
              "  <Range name=\"Overtones\" center=\"0.0\" period=\"0.0\" octave=\"0\" customColor=\"33023\" "
              "endColor=\"0\" outerStart=\"330.0\" innerStart=\"392.0\" innerEnd=\"2349.0\" outerEnd=\"3520.0\" "
              "color=\"2\" track=\"-1\"/>\n"
              "</AmbitusData>");
    EXPECT_FALSE(profile.isWritable()); // built-in until told otherwise
    profile.isDefault = false;
    EXPECT_TRUE(profile.isWritable());
}

TEST(AmbitusDataXml, WhatIsWrittenReadsBackToTheSameText)
{
    // Every field away from its default, a range in each colour rule, a name that needs escaping.
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<AmbitusData category=\"Mine\" description=\"Alto &amp; &quot;belt&quot;\" rangeBorder=\"5\" "
        "readOnly=\"false\" isDefault=\"false\" isVisible=\"true\" displayVoiceRanges=\"false\" "
        "displayNoteLines=\"false\" showCentDistOnLabels=\"false\" displayMode=\"0\" centRadius=\"12.5\" "
        "repeatAllOctaves=\"true\" numTracks=\"4\">\n"
        "  <Range name=\"Belt &lt;high&gt;\" center=\"440.25\" period=\"0.001\" octave=\"-3\" customColor=\"255\" "
        "endColor=\"65280\" outerStart=\"300.0\" innerStart=\"330.5\" innerEnd=\"700.0\" outerEnd=\"880.0\" "
        "color=\"0\" track=\"2\"/>\n"
        "  <Range name=\"Head\" center=\"0.0\" period=\"0.0\" octave=\"0\" customColor=\"0\" endColor=\"0\" "
        "outerStart=\"0.0\" innerStart=\"0.1\" innerEnd=\"0.9\" outerEnd=\"1.0\" color=\"4\" track=\"-1\"/>\n"
        "</AmbitusData>";
    AmbitusData profile;
    readProfile(profile, text);
    ASSERT_EQ(profile.ranges.size(), 2u);
    EXPECT_EQ(profile.ranges[0].name, "Belt <high>");
    EXPECT_EQ(profile.ranges[0].track, 2);
    EXPECT_EQ(profile.numTracks, 4);
    EXPECT_EQ(written(profile), text);
}

TEST(AmbitusDataXml, ARangeReadFromAFileStartsFromItsOwnDefaults)
{
    AmbitusData profile;
    readProfile(profile, "<AmbitusData><Range/><Other name=\"skipped\"/><Range name=\"\" color=\"\"/></AmbitusData>");
    ASSERT_EQ(profile.ranges.size(), 2u); // the five defaults are gone, "Other" is not a range
    for (const Range& range : profile.ranges) {
        EXPECT_EQ(range.name, "");
        EXPECT_EQ(range.outerStart, 0.0);
        EXPECT_EQ(range.innerStart, 0.1);
        EXPECT_EQ(range.innerEnd, 0.9);
        EXPECT_EQ(range.outerEnd, 1.0);
        EXPECT_EQ(range.customColor, 0);
        EXPECT_EQ(range.track, -1);
        EXPECT_EQ(range.color, 0);
    }
}

TEST(AmbitusDataXml, ColorRuleAndDisplayModeFollowTheSettingsLoadingFlag)
{
    struct Case
    {
        const char* label;
        const char* attribute; // on the range for color, on the profile for displayMode
        bool settingsLoading;
        int color;       // the range starts from rule 2
        int displayMode; // the profile starts from mode 1
    };
    const Case cases[] = {
        {"valid", "=\"4\"", false, 4, 0},
        {"too large", "=\"7\"", false, 0, 0},
        {"negative", "=\"-1\"", false, 0, 0},
        {"empty", "=\"\"", false, 0, 0},
        {"empty, while loading settings", "=\"\"", true, 0, 0},
        {"absent", "", false, 0, 0},
        {"absent, while loading settings", "", true, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string color = *c.attribute ? std::string(" color") + c.attribute : std::string();
        const std::string mode = *c.attribute ? std::string(" displayMode") + c.attribute : std::string();
        AmbitusData profile;
        profile.displayMode = AmbitusData::DisplayByCenter;
        readProfile(profile, "<AmbitusData" + mode + "><Range" + color + "/></AmbitusData>", c.settingsLoading);
        ASSERT_EQ(profile.ranges.size(), 1u);
        EXPECT_EQ(profile.ranges[0].color, c.color);
        EXPECT_EQ(profile.displayMode, c.displayMode);
    }
    AmbitusData profile;
    readProfile(profile, "<AmbitusData displayMode=\"2\"/>");
    EXPECT_EQ(profile.displayMode, 2);
}

TEST(AmbitusDataXml, AbsentOrEmptyAttributesKeepTheValuesAndModesOtherThanZeroHideTheProfile)
{
    struct Case
    {
        const char* attributes;
        bool readOnly;
        bool isDefault;
        bool isVisible;
    };
    const Case cases[] = {
        {"", true, true, true},
        {"readOnly=\"\" isDefault=\"\" isVisible=\"\"", true, true, true},
        {"readOnly=\"false\" isDefault=\"True\" isVisible=\"false\"", false, false, false},
        {"isVisible=\"true\" displayMode=\"2\"", true, true, false},
        {"isVisible=\"true\" displayMode=\"1\"", true, true, false},
        {"isVisible=\"true\" displayMode=\"3\"", true, true, true}, // out of range: mode 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        AmbitusData profile;
        profile.rangeBorder = 8;
        profile.centRadius = 33.0;
        profile.numTracks = 2;
        profile.repeatAllOctaves = true;
        readProfile(profile, std::string("<AmbitusData ") + c.attributes + " rangeBorder=\"\" centRadius=\"\"/>");
        EXPECT_EQ(profile.readOnly, c.readOnly);
        EXPECT_EQ(profile.isDefault, c.isDefault);
        EXPECT_EQ(profile.isVisible, c.isVisible);
        EXPECT_EQ(profile.isAdmittedToSchemaTable(), c.isVisible);
        EXPECT_EQ(profile.rangeBorder, 8);
        EXPECT_EQ(profile.centRadius, 33.0);
        EXPECT_EQ(profile.numTracks, 2);
        EXPECT_TRUE(profile.repeatAllOctaves);
    }
}

TEST(AmbitusDataDisplayMode, PeriodModeDerivesCentersColoursAndBoundsAndSortsByPlaceInTheOctave)
{
    AmbitusData profile;
    readProfile(profile, "<AmbitusData displayMode=\"2\" centRadius=\"25\">"
                         "<Range name=\"Sun\" period=\"32312.52\" octave=\"-7\" customColor=\"5\"/>"
                         "<Range name=\"None\" period=\"0\" octave=\"3\" customColor=\"77\" center=\"100\"/>"
                         "<Range name=\"Day\" period=\"86400\" octave=\"24\"/>"
                         "<Range name=\"Low A\" period=\"110\" octave=\"0\"/>"
                         "</AmbitusData>");
    // 110 Hz lies at the place of 220 and 440 Hz, after 194 and 252 Hz within the octave that
    // starts at 3.8e14 / 2^41 = 172.8 Hz; the range without a period has no place and comes first.
    EXPECT_EQ(rangeNames(profile), (std::vector<std::string>{"None", "Day", "Low A", "Sun"}));

    const Range& none = profile.ranges[0];
    EXPECT_EQ(none.center, 0.0);
    EXPECT_EQ(none.lightFrequency, 0.0);
    EXPECT_EQ(none.customColor, 0); // black
    EXPECT_EQ(none.outerStart, 0.0);

    const Range& day = profile.ranges[1];
    EXPECT_NEAR(day.center, 194.181, 0.0005);
    EXPECT_NEAR(day.lightFrequency, day.center * std::ldexp(1.0, 41), 1.0);
    EXPECT_EQ(static_cast<std::uint32_t>(day.customColor), ColorTable::fromQColor(colorForFrequency(day.center)));
    EXPECT_NEAR(1200.0 * std::log2(day.center / day.outerStart), 25.0, 1e-9);
    EXPECT_NEAR(1200.0 * std::log2(day.outerEnd / day.center), 25.0, 1e-9);
    EXPECT_EQ(day.innerStart, day.center);
    EXPECT_EQ(day.innerEnd, day.center);

    EXPECT_NEAR(profile.ranges[3].center, 252.442, 0.0005);
    EXPECT_EQ(profile.ranges[2].center, 110.0);
}

TEST(AmbitusDataDisplayMode, CenterModeSpansTheRadiusAndBoundsModeKeepsTheBounds)
{
    const std::string ranges = "<Range center=\"440\" outerStart=\"1\" innerStart=\"2\" innerEnd=\"3\" outerEnd=\"4\"/>";
    AmbitusData byCenter;
    readProfile(byCenter, "<AmbitusData displayMode=\"1\" centRadius=\"1200\">" + ranges + "</AmbitusData>");
    EXPECT_NEAR(byCenter.ranges[0].outerStart, 220.0, 1e-9);
    EXPECT_EQ(byCenter.ranges[0].innerStart, 440.0);
    EXPECT_EQ(byCenter.ranges[0].innerEnd, 440.0);
    EXPECT_NEAR(byCenter.ranges[0].outerEnd, 880.0, 1e-9);

    AmbitusData byBounds;
    readProfile(byBounds, "<AmbitusData displayMode=\"0\">" + ranges + "</AmbitusData>");
    EXPECT_EQ(byBounds.ranges[0].outerStart, 1.0);
    EXPECT_EQ(byBounds.ranges[0].outerEnd, 4.0);
    EXPECT_TRUE(byBounds.isVisible);

    // The editor's call copies the shown names into the stored ones.
    byBounds.ranges[0].displayName = "Renamed";
    byBounds.applyDisplayMode(true);
    EXPECT_EQ(byBounds.ranges[0].name, "Renamed");
}

// A profile of display mode 1 with ranges centred at 194.18 Hz and 300 Hz, radius 25 cents.
AmbitusData nearestRangeProfile(bool repeatAllOctaves)
{
    AmbitusData profile;
    profile.ranges.clear();
    profile.displayMode = AmbitusData::DisplayByCenter;
    profile.centRadius = 25.0;
    profile.repeatAllOctaves = repeatAllOctaves;
    for (double center : {194.18, 300.0}) {
        Range range("r", 0, -1, 0.0, 0.0, 0.0, 0.0);
        range.center = center;
        profile.addRange(range);
    }
    return profile;
}

TEST(AmbitusDataNearestRange, FindsTheNearestCenterWithinTheRadius)
{
    struct Case
    {
        const char* label;
        float frequency;
        bool repeatAllOctaves;
        int index;
        float cents; // when index is not -1
    };
    const double up30 = 194.18 * std::exp2(30.0 / 1200.0);
    const double down20 = 300.0 * std::exp2(-20.0 / 1200.0);
    const Case cases[] = {
        {"an octave up, all octaves", 388.36f, true, 0, 0.0f},
        {"an octave up, own octave only", 388.36f, false, -1, 0.0f},
        {"30 cents off, radius 25", float(up30), false, -1, 0.0f},
        {"20 cents below the second", float(down20), false, 1, -20.0f},
        {"20 cents below, two octaves down", float(down20 / 4.0), true, 1, -20.0f},
        {"no frequency", 0.0f, true, -1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const AmbitusData profile = nearestRangeProfile(c.repeatAllOctaves);
        int index = 42;
        float cents = 99.0f;
        QColor color;
        const std::uint32_t packed = profile.getNearestRange(c.frequency, index, cents, color);
        EXPECT_EQ(color, colorForFrequency(c.frequency));
        EXPECT_EQ(packed, ColorTable::fromQColor(color));
        EXPECT_EQ(index, c.index);
        if (c.index == -1) {
            EXPECT_EQ(cents, 99.0f);
        } else {
            EXPECT_NEAR(cents, c.cents, 0.01f);
        }
    }
}

TEST(AmbitusDataNearestRange, ModeZeroAndHiddenDistancesLeaveIndexAndCentsAlone)
{
    AmbitusData profile = nearestRangeProfile(false);
    int index = 7;
    float cents = 5.0f;
    QColor color;

    profile.showCentDistOnLabels = false;
    profile.getNearestRange(194.18f, index, cents, color);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(cents, 5.0f);

    index = 7;
    profile.showCentDistOnLabels = true;
    profile.displayMode = AmbitusData::DisplayByBounds;
    EXPECT_EQ(profile.getNearestRange(194.18f, index, cents, color), ColorTable::fromQColor(colorForFrequency(194.18f)));
    EXPECT_EQ(index, 7);
    EXPECT_EQ(cents, 5.0f);

    // Of two equally near centers the first wins; a distance past half an octave folds back.
    profile.displayMode = AmbitusData::DisplayByCenter;
    profile.centRadius = 1200.0;
    profile.ranges[1].center = 194.18;
    profile.getNearestRange(194.18f * 2.0f, index, cents, color);
    EXPECT_EQ(index, 0);
    EXPECT_NEAR(cents, 0.0f, 0.01f); // 1200 cents folds to 0
}

TEST(AmbitusDataRangeColor, RuleSelectsTableEntryOrOwnColour)
{
    Range range("r", 0x123456);
    const std::uint32_t overtone = ColorTable::getRgb(Range::overtoneColorIndex);
    const std::uint32_t voice = ColorTable::getRgb(Range::voiceColorIndex);
    ASSERT_NE(overtone, voice);
    const std::pair<int, std::uint32_t> cases[] = {{0, overtone}, {1, voice}, {2, 0x123456u}, {3, voice}, {4, voice}};
    for (const auto& [rule, expected] : cases) {
        range.color = rule;
        EXPECT_EQ(range.getColor(), expected) << rule;
    }
}

class AmbitusDataTranslation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        strings.contentTranslator().addTranslation("Bass", "Basso");
        strings.contentTranslator().addTranslation("Singing Voice Ranges", "Estensioni vocali");
        strings.contentTranslator().addTranslation("SATB vocal ranges", "Estensioni SATB");
    }

    StringTableQt strings;
    const std::string xml = "<AmbitusData category=\"Singing Voice Ranges\" description=\"SATB vocal ranges\">"
                            "<Range name=\"Bass\"/><Range name=\"My range\"/></AmbitusData>";
};

TEST_F(AmbitusDataTranslation, BuiltInNamesAreShownTranslatedAndWrittenAsShown)
{
    AmbitusData profile;
    readProfile(profile, xml);
    EXPECT_EQ(profile.category, "Estensioni vocali");
    EXPECT_EQ(profile.categorySource, "Singing Voice Ranges");
    EXPECT_EQ(profile.description, "Estensioni SATB");
    EXPECT_EQ(profile.ranges[0].name, "Bass");
    EXPECT_EQ(profile.ranges[0].displayName, "Basso");
    EXPECT_EQ(profile.ranges[0].displayNameText, QStringLiteral("Basso"));
    EXPECT_EQ(profile.ranges[1].displayName, "My range");

    const XmlDocument document = XmlDocument::parse(written(profile));
    EXPECT_EQ(document.root().findAttribute("category").value(), "Estensioni vocali");
    EXPECT_EQ(document.root().findChild("Range").findAttribute("name").value(), "Bass");
}

TEST_F(AmbitusDataTranslation, SettingsLoadKeepsStoredTextsAndRetranslateFollowsTheLanguage)
{
    AmbitusData profile;
    readProfile(profile, xml, true);
    EXPECT_EQ(profile.category, "Singing Voice Ranges");
    EXPECT_EQ(profile.description, "SATB vocal ranges");
    EXPECT_EQ(profile.ranges[0].displayName, "Bass");

    profile.retranslate();
    EXPECT_EQ(profile.category, "Estensioni vocali");
    EXPECT_EQ(profile.ranges[0].displayName, "Basso");

    strings.contentTranslator().addTranslation("Bass", "Basse");
    strings.contentTranslator().addTranslation("Singing Voice Ranges", "Tessitures chantées");
    profile.categorySource.clear();
    profile.retranslate();
    EXPECT_EQ(profile.ranges[0].displayName, "Basse");
    EXPECT_EQ(profile.ranges[0].displayNameText, QStringLiteral("Basse"));
    EXPECT_EQ(profile.category, "Estensioni vocali"); // an empty stored form leaves the shown text
    EXPECT_EQ(profile.description, "Estensioni SATB");
}

TEST(AmbitusDataCurrentProfile, NoteLabelsNameTheRangesOfTheCurrentProfile)
{
    const AmbitusData saved = currentAmbitusData;
    currentAmbitusData.ranges.resize(2);
    currentAmbitusData.ranges[1].displayName = "Tenore";
    EXPECT_EQ(NoteLabelFormat::rangeName(1), "Tenore");
    EXPECT_EQ(NoteLabelFormat::rangeName(2), "");
    EXPECT_EQ(NoteLabelFormat::rangeName(-1), "");
    currentAmbitusData = saved;
}

} // namespace AmbitusDataTests
