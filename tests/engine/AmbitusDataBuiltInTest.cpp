// The built-in voice-range profiles of the defaults: they are exactly what the profile writes,
// their texts are content names the translations know, and the table takes them as built-in.
#include "common/TestMain.h"
#include "Engine/settings/AmbitusData.h"

#include "Engine/settings/SchemaTables.h"
#include "core/ContentNameTable.h"
#include "core/SettingsLoadingFlag.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlValues.h"

#include <gtest/gtest.h>

#include <QFile>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace AmbitusDataBuiltInTests {

using Options::AmbitusData;

std::string fragmentText()
{
    QFile file(QString::fromUtf8(TestEnv::sourcePath("res/defaults-fragments/AmbitusDataTable.xml")));
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().toStdString();
}

// A document's text as a child of the defaults' root: without the declaration, every line
// indented by two blanks and ended by a line feed.
std::string asRootChild(const std::string& documentText)
{
    std::istringstream in(documentText);
    std::string line;
    std::string out;
    std::getline(in, line); // the declaration
    while (std::getline(in, line))
        out += "  " + line + "\n";
    return out;
}

TEST(AmbitusDataBuiltIn, FragmentIsExactlyWhatTheProfilesWrite)
{
    const std::string text = fragmentText();
    ASSERT_FALSE(text.empty());
    const XmlDocument source = XmlDocument::parse(text);
    const XmlElement table = source.root();
    ASSERT_EQ(table.name(), AmbitusData::tableElementName);

    // Rebuild the table element: each profile read (as the built-in defaults are read) and
    // written again; the table's own attributes and lists copied.
    XmlDocument rebuilt(AmbitusData::tableElementName);
    for (const XmlAttribute& attribute : table.attributes())
        setXmlString(rebuilt.root(), attribute.name(), attribute.value());
    SettingsLoadingScope defaults(false);
    for (const XmlElement& child : table.childElements()) {
        if (child.name() != AmbitusData::entryElementName) {
            rebuilt.root().appendCopy(child);
            continue;
        }
        AmbitusData profile;
        profile.readXML(child);
        XmlElement entry = rebuilt.root().appendChild(AmbitusData::entryElementName);
        setXmlString(entry, "name", child.findAttribute("name").value());
        profile.writeXML(entry);
    }
    EXPECT_EQ(asRootChild(rebuilt.toString()), text);
}

TEST(AmbitusDataBuiltIn, ProfilesUseKnownContentNamesAndTheStatedRanges)
{
    const XmlDocument source = XmlDocument::parse(fragmentText());
    const XmlElement table = source.root();
    std::set<std::string> rows;
    for (const char* row : ContentNameTable::rows())
        rows.insert(row);

    std::map<std::string, AmbitusData> profiles;
    std::vector<std::string> order;
    SettingsLoadingScope defaults(false);
    for (const XmlElement& child : table.childElements(AmbitusData::entryElementName)) {
        const std::string name = child.findAttribute("name").value();
        AmbitusData& profile = profiles[name];
        profile.readXML(child);
        order.push_back(name);
        SCOPED_TRACE(name);
        EXPECT_TRUE(rows.count(name));
        EXPECT_TRUE(rows.count(profile.categorySource)) << profile.categorySource;
        EXPECT_TRUE(rows.count(profile.descriptionSource)) << profile.descriptionSource;
        EXPECT_TRUE(profile.readOnly && profile.isDefault);
        EXPECT_EQ(profile.rangeBorder, 3);
        for (const AmbitusData::Range& range : profile.ranges)
            EXPECT_TRUE(rows.count(range.name)) << range.name;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"SATB+Overtones by Technique", "SATB", "SATB+Resonances",
                                                "SATB+Resonances+Overtones", "Speaking Voice Ranges", "Standard",
                                                "Planetary Tones", "Earth Tones", "Moon Tones", "All Planetary Tones",
                                                "Planetary Tones (extended)"}));
    EXPECT_EQ(table.findAttribute("current").value(), "Standard");
    EXPECT_EQ(table.findChild("Hidden").findAttribute("h0").value(), "Planetary Tones");
    std::vector<std::string> categories;
    for (const XmlAttribute& attribute : table.findChild("CategoryOrder").attributes())
        categories.push_back(attribute.value());
    EXPECT_EQ(categories,
              (std::vector<std::string>{"Speaking Voice Ranges", "Singing Voice Ranges", "Planetary Tones"}));

    // A voice-range profile with the bounds the chart draws (outerStart, innerStart, innerEnd,
    // outerEnd) and colour rules.
    const AmbitusData& standard = profiles["Standard"];
    ASSERT_EQ(standard.ranges.size(), 5u);
    const AmbitusData::Range& soprano = standard.ranges[3];
    EXPECT_EQ(soprano.name, "Soprano");
    EXPECT_EQ(soprano.color, AmbitusData::Range::VoiceColor);
    EXPECT_EQ(std::vector<double>({soprano.outerStart, soprano.innerStart, soprano.innerEnd, soprano.outerEnd}),
              std::vector<double>({220, 260, 1047, 1319}));
    EXPECT_EQ(standard.ranges[4].name, "Singable Overtones");
    EXPECT_EQ(standard.ranges[4].color, AmbitusData::Range::OvertoneColor);
    EXPECT_EQ(profiles["SATB+Resonances+Overtones"].ranges.size(), 10u);

    // The planetary profiles: centers from periods, sorted by their place in the octave.
    const AmbitusData& planets = profiles["Planetary Tones"];
    EXPECT_EQ(planets.displayMode, AmbitusData::DisplayByPeriod);
    EXPECT_EQ(planets.centRadius, 25.0);
    EXPECT_TRUE(planets.repeatAllOctaves);
    EXPECT_FALSE(planets.displayNoteLines);
    EXPECT_FALSE(planets.isVisible);
    std::vector<std::string> planetNames;
    for (const AmbitusData::Range& range : planets.ranges)
        planetNames.push_back(range.name);
    EXPECT_EQ(planetNames, (std::vector<std::string>{"Jupiter", "Uranus", "Neptune", "Venus", "Sun", "Earth", "Pluto",
                                                      "Mercury", "Mars", "Saturn"}));
    EXPECT_NEAR(planets.ranges[0].center, 183.577, 0.0005);
    EXPECT_NEAR(planets.ranges[4].center, 252.442, 0.0005);
    EXPECT_EQ(profiles["All Planetary Tones"].ranges.size(), 25u);
    EXPECT_EQ(profiles["Planetary Tones (extended)"].ranges.size(), 28u);
}

TEST(AmbitusDataBuiltIn, TableKeepsTheVoiceProfilesAsBuiltInAndHidesPlanetaryTones)
{
    const std::string text = "<Harvelin releaseVersion=\"2\">" + fragmentText() + "</Harvelin>";
    AmbitusDataSchemaManager table;
    {
        SettingsLoadingScope defaults(false);
        ASSERT_TRUE(table.loadFromString(text.c_str(), AmbitusData::tableElementName));
    }
    // The profiles laid out by period read as not visible, so only the six voice profiles stay.
    EXPECT_EQ(table.schemas.size(), 6u);
    EXPECT_EQ(table.builtInNames.size(), 6u);
    EXPECT_EQ(table.schemas.count("Planetary Tones"), 0u);
    EXPECT_EQ(table.currentName, "Standard");
    ASSERT_NE(table.currentSchema, nullptr);
    EXPECT_EQ(table.currentSchema->ranges.size(), 5u);
    EXPECT_EQ(table.hiddenNames, (std::set<std::string>{"Planetary Tones"}));
    EXPECT_EQ(table.categoryOrder,
              (std::vector<std::string>{"Speaking Voice Ranges", "Singing Voice Ranges", "Planetary Tones"}));

    // Built-in profiles never reach the user's file.
    std::string written;
    table.saveToString(written, false);
    EXPECT_EQ(XmlDocument::parse(written).root().countChildren(AmbitusData::entryElementName), 0);
}

} // namespace AmbitusDataBuiltInTests
