// The 32 built-in colour maps of the default settings ("ColorGradientTable" fragment).
#include "common/TestMain.h"
#include "Engine/settings/ColorGradientModel.h"

#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdint>
#include <string>
#include <vector>

namespace ColorGradientBuiltInMapsTest {

const char* const colorMapsFragmentPath = TestEnv::sourcePath("res/defaults-fragments/ColorGradientTable.xml");

std::string readFragment()
{
    QFile file(QString::fromUtf8(colorMapsFragmentPath));
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().toStdString();
}

struct Entry {
    std::string name;
    ColorGradientModel model;
};

struct Fragment {
    std::string current;
    std::vector<Entry> entries;
};

// Reads the fragment as the profile holds it: a child of the settings root.
Fragment readEntries(const std::string& fragment)
{
    const XmlDocument document = XmlDocument::parse("<Harvelin>\n" + fragment + "</Harvelin>");
    const XmlElement table = document.root().findChild("ColorGradientTable");
    Fragment result;
    result.current = table.findAttribute("current").value();
    for (const XmlElement& element : table.childElements("ColorGradient")) {
        Entry entry;
        entry.name = element.findAttribute("name").value();
        entry.model.readXML(element);
        result.entries.push_back(entry);
    }
    return result;
}


TEST(ColorGradientBuiltInMaps, AllMapsLoadInOrderWithTheirStops)
{
    const std::string fragment = readFragment();
    ASSERT_FALSE(fragment.empty()) << colorMapsFragmentPath;
    const Fragment maps = readEntries(fragment);
    EXPECT_EQ(maps.current, "Lumarel Video");

    struct Expected {
        const char* name;
        std::size_t stops; // 0: the generator map
        bool linked;
    };
    const std::vector<Expected> expected = {
        {"Black and White", 12, false},      {"Black on White Background", 3, true},
        {"Black on White Background 2", 2, true}, {"Blue-Dark Orange", 12, true},
        {"Dark Orange", 5, false},           {"Blue-Green", 14, false},
        {"Blue-Orange", 12, false},          {"Brown-Blue", 12, false},
        {"Cherry", 3, false},                {"Speech", 15, true},
        {"Fire", 3, false},                  {"Grey-Blue", 8, false},
        {"Lumina", 6, false},                {"Jet", 26, false},
        {"CMRMap", 26, false},               {"Inferno", 26, false},
        {"Viridis", 26, false},              {"Plasma", 26, false},
        {"Magma", 26, false},                {"Rainbow", 5, false},
        {"Rainbow2", 15, false},             {"Lumina2", 21, false},
        {"Sinebow", 0, false},               {"Spectral", 11, true},
        {"Spectral2", 10, false},            {"Standard", 5, false},
        {"Temperature", 12, false},          {"Temperature2", 14, false},
        {"Temperature3", 10, false},         {"Temperature4", 7, false},
        {"Lumarel", 13, false},              {"Lumarel Video", 5, false},
    };
    ASSERT_EQ(maps.entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Entry& entry = maps.entries[i];
        const Expected& want = expected[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(entry.name, want.name);
        const ColorGradientModel& model = entry.model;
        EXPECT_TRUE(model.readOnly);
        EXPECT_TRUE(model.isDefault);
        EXPECT_FALSE(model.isWritable());
        EXPECT_EQ(model.useGenerator, want.stops == 0);
        // Reading adds black at 0 and white at 1 to the stop-less generator map.
        EXPECT_EQ(model.stops.size(), want.stops == 0 ? 2 : want.stops);
        EXPECT_EQ(model.interpolation, entry.name == "Lumarel Video" ? 2 : 1);
        EXPECT_EQ(model.gamma, 1.0);
        bool anyLinked = false;
        for (int index = 0; index < ColorTable::numEntries; ++index)
            anyLinked = anyLinked || model.linkedColors.getRawColor(index) != ColorTable::notSet;
        EXPECT_EQ(anyLinked, want.linked);

        // Every map fills a table with more than a handful of colours.
        ColorGradientModel copy(model);
        ColorGradientTable table(256, 0);
        copy.fillColorTable(table, 0, 0.0f);
        EXPECT_GT(table.countDistinctColors(), 20);
    }
}

TEST(ColorGradientBuiltInMaps, CurrentMapAndSpecialEntries)
{
    const Fragment maps = readEntries(readFragment());
    ASSERT_EQ(maps.entries.size(), 32u);

    const ColorGradientModel& video = maps.entries.back().model;
    std::vector<std::uint32_t> colors;
    std::vector<float> positions;
    for (const ColorGradientStop& stop : video.stops) {
        colors.push_back(stop.color());
        positions.push_back(stop.pos);
    }
    EXPECT_EQ(positions, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(colors, (std::vector<std::uint32_t>{13107200, 15779840, 6815743, 6255570, 6041276}));

    const ColorGradientModel& sinebow = maps.entries[22].model;
    EXPECT_EQ(sinebow.generator, 0);
    EXPECT_EQ(sinebow.offset, 0.92);
    EXPECT_EQ(sinebow.range, 1.0);

    const ColorGradientModel& whiteBackground = maps.entries[1].model;
    const int background = 7;
    const int averageSpectrumLine = 14;
    EXPECT_EQ(whiteBackground.linkedColors.getRawColor(background), 0xFFFFFFu);
    EXPECT_EQ(whiteBackground.linkedColors.getRawColor(averageSpectrumLine), 0x060606u);
    EXPECT_FLOAT_EQ(whiteBackground.linkedColors.getWidth(averageSpectrumLine), 1.65f);
}

// The fragment is exactly what the writer produces: reading every map and writing it again under a
// settings root gives the file back byte for byte (the generator map written, as authored, without
// the two stops that reading adds).
TEST(ColorGradientBuiltInMaps, FragmentIsTheWritersOwnForm)
{
    const std::string fragment = readFragment();
    Fragment maps = readEntries(fragment);
    ASSERT_EQ(maps.entries.size(), 32u);

    XmlDocument document("Harvelin");
    XmlElement table = document.root().appendChild("ColorGradientTable");
    table.getOrCreateAttribute("current").setValue(maps.current);
    for (Entry& entry : maps.entries) {
        if (entry.model.useGenerator)
            entry.model.stops.clear();
        XmlElement element = table.appendChild(entry.model.getElementName());
        element.getOrCreateAttribute("name").setValue(entry.name);
        entry.model.writeXML(element);
    }
    EXPECT_EQ(document.toString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Harvelin>\n" + fragment + "</Harvelin>");
}

} // namespace ColorGradientBuiltInMapsTest
