// Font-and-colour schemes: reading and writing a scheme over the standard colours and the built-in
// fonts, the "isStandard" mark, and the three built-in schemes of the defaults.
#include "common/TestMain.h"
#include "Engine/settings/FontAndColorSchema.h"

#include "Engine/settings/SchemaTables.h"
#include "core/SettingsLoadingFlag.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdint>
#include <string>

namespace FontAndColorSchemaTests {

constexpr std::uint32_t packedRgb(std::uint32_t rrggbb)
{
    return ((rrggbb >> 16) & 0xFFu) | (rrggbb & 0xFF00u) | ((rrggbb & 0xFFu) << 16);
}

const char* const fragmentPath = TestEnv::sourcePath("res/defaults-fragments/FontAndColorTable.xml");
const char* const colorsFragmentPath = TestEnv::sourcePath("res/defaults-fragments/ColorTable.xml");

std::string readFile(const char* path)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

FontAndColorSchema readScheme(const std::string& xml)
{
    FontAndColorSchema scheme;
    scheme.readXML(XmlDocument::parse(xml).root());
    return scheme;
}

std::string writeToString(FontAndColorSchema& scheme)
{
    XmlDocument document("FontAndColorSchema");
    scheme.writeXML(document.root());
    return document.toString();
}

const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The standard colour table is process-wide and a scheme marked "isStandard" replaces it.
class FontAndColorSchemaTest : public ::testing::Test
{
protected:
    void SetUp() override { m_standard = ColorTable::defaultInstance(); }
    void TearDown() override { ColorTable::defaultInstance() = m_standard; }

private:
    ColorTable::ColorTableInstance m_standard{true};
};


TEST_F(FontAndColorSchemaTest, ColoursAndFontsAreReadOverTheDefaults)
{
    FontAndColorSchema scheme = readScheme(R"(<FontAndColorSchema readOnly="true">
        <Colors>
            <Color name="Background" value="FFFFFF"/><Color name="SpectrumLine" value="0000FF" width="1.0"/>
        </Colors>
        <Fonts><Font name="Scales" face="Helvetica" size="9"/></Fonts>
        <Colors><Color name="Playing" value="000000"/></Colors>
    </FontAndColorSchema>)");
    EXPECT_EQ(scheme.colors.getRawColor(7), packedRgb(0xFFFFFF));
    EXPECT_EQ(scheme.colors.getRawColor(11), packedRgb(0x0000FF));
    EXPECT_FLOAT_EQ(scheme.colors.getWidth(11), 1.0f);
    EXPECT_EQ(scheme.colors.getRawColor(2), ColorTable::defaultInstance().getRawColor(2)); // second "Colors" ignored
    EXPECT_FALSE(scheme.colors.isOverrideForm());
    EXPECT_EQ(scheme.fonts.entry(1).face, "Helvetica");
    EXPECT_DOUBLE_EQ(scheme.fonts.entry(1).size, 12.0);
    EXPECT_EQ(scheme.fonts.entry(3).face, "Verdana");
    EXPECT_TRUE(scheme.readOnly);
    EXPECT_FALSE(scheme.isDefault);

    // Reading again replaces everything that was read before; absent marks keep their values.
    scheme.readXML(XmlDocument::parse(R"(<FontAndColorSchema isDefault="true" readOnly=""/>)").root());
    EXPECT_EQ(scheme.colors.getRawColor(7), ColorTable::defaultInstance().getRawColor(7));
    EXPECT_EQ(scheme.fonts.entry(1).face, "Arial");
    EXPECT_TRUE(scheme.readOnly);
    EXPECT_TRUE(scheme.isDefault);
    scheme.readXML(XmlDocument::parse(R"(<FontAndColorSchema readOnly="True" isDefault="false"/>)").root());
    EXPECT_FALSE(scheme.readOnly);
    EXPECT_FALSE(scheme.isDefault);

    // Without "isStandard" the standard table is not touched.
    EXPECT_EQ(ColorTable::defaultInstance().getRawColor(7), packedRgb(0x060606));
}

TEST_F(FontAndColorSchemaTest, WrittenAsDifferencesWithBothMarks)
{
    FontAndColorSchema scheme;
    scheme.readOnly = true;
    scheme.isDefault = true;
    EXPECT_EQ(writeToString(scheme),
              header + "<FontAndColorSchema readOnly=\"true\" isDefault=\"true\">\n  <Colors/>\n  <Fonts/>\n"
                       "</FontAndColorSchema>");

    scheme.readOnly = false;
    scheme.isDefault = false;
    scheme.colors.setColor(7, packedRgb(0x112233));
    scheme.colors.setWidth(11, 4.0f); // same colour, other width
    scheme.fonts.entry(3).size = 25.0;
    const std::string written = writeToString(scheme);
    EXPECT_EQ(written,
              header + "<FontAndColorSchema readOnly=\"false\" isDefault=\"false\">\n"
                       "  <Colors>\n"
                       "    <Color name=\"Background\" value=\"112233\"/>\n"
                       "    <Color name=\"SpectrumLine\" value=\"7979FF\" width=\"4.0\"/>\n"
                       "  </Colors>\n"
                       "  <Fonts>\n"
                       "    <Font name=\"Staff View\" face=\"Verdana\" size=\"25.0\" bold=\"false\" os=\"osx\"/>\n"
                       "  </Fonts>\n"
                       "</FontAndColorSchema>");

    // What was written reads back as the same scheme.
    const FontAndColorSchema back = readScheme(written);
    for (int i = 0; i < ColorTable::numEntries; ++i) {
        EXPECT_EQ(back.colors.getRawColor(i), scheme.colors.getRawColor(i)) << i;
        EXPECT_FLOAT_EQ(back.colors.getWidth(i), scheme.colors.getWidth(i)) << i;
    }
    EXPECT_DOUBLE_EQ(back.fonts.entry(3).size, 25.0);
}

TEST_F(FontAndColorSchemaTest, IsStandardReplacesTheStandardColourTable)
{
    const FontAndColorSchema standard = readScheme(R"(<FontAndColorSchema isStandard="true">
        <Colors><Color name="Playing" value="D04E40"/><Color name="SelectionLine" value="FAFAFF" width="1.0"/></Colors>
    </FontAndColorSchema>)");
    EXPECT_EQ(ColorTable::defaultInstance().getRawColor(2), packedRgb(0xD04E40));
    EXPECT_FLOAT_EQ(ColorTable::defaultInstance().getWidth(5), 1.0f);

    // Later schemes start from these colours and are written as differences from them.
    FontAndColorSchema later = readScheme(R"(<FontAndColorSchema><Colors/></FontAndColorSchema>)");
    EXPECT_EQ(later.colors.getRawColor(2), packedRgb(0xD04E40));
    EXPECT_EQ(writeToString(later).find("<Color "), std::string::npos);
    FontAndColorSchema fresh;
    EXPECT_EQ(fresh.colors.getRawColor(2), packedRgb(0xD04E40));
    fresh.colors.setColor(2, packedRgb(0xEE0C06)); // the built-in colour now differs
    EXPECT_NE(writeToString(fresh).find("<Color name=\"Playing\" value=\"EE0C06\"/>"), std::string::npos);

    // "isStandard" is never written, and only exactly "true" counts.
    FontAndColorSchema copy = standard;
    EXPECT_EQ(writeToString(copy).find("isStandard"), std::string::npos);
    readScheme(R"(<FontAndColorSchema isStandard="1">
        <Colors><Color name="Playing" value="000000"/></Colors>
    </FontAndColorSchema>)");
    EXPECT_EQ(ColorTable::defaultInstance().getRawColor(2), packedRgb(0xD04E40));

    // resetToDefaults goes back to the (new) standard colours and the built-in fonts.
    copy.colors.setColor(7, 0u);
    copy.fonts.entry(0).face = "Courier";
    copy.readOnly = true;
    copy.resetToDefaults();
    EXPECT_EQ(copy.colors.getRawColor(7), ColorTable::defaultInstance().getRawColor(7));
    EXPECT_EQ(copy.fonts.entry(0).face, "RuzuzozaVaveRazed3");
    EXPECT_TRUE(copy.readOnly);
}

TEST_F(FontAndColorSchemaTest, TheThreeBuiltInSchemes)
{
    const std::string fragment = readFile(fragmentPath);
    ASSERT_FALSE(fragment.empty()) << fragmentPath;
    const std::string text = "<Harvelin releaseVersion=\"7\">" + fragment + "</Harvelin>";

    FontAndColorSchemaManager table;
    {
        SettingsLoadingScope scope(false);
        ASSERT_TRUE(table.loadFromString(text.c_str(), "FontAndColorTable"));
    }
    ASSERT_EQ(table.schemas.size(), 3u);
    EXPECT_EQ(table.currentName, "Standard");
    EXPECT_EQ(table.builtInNames, (std::vector<std::string>{"Standard", "White Background", "Lumarel Video"}));
    for (const auto& [name, scheme] : table.schemas) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(scheme.readOnly);
        EXPECT_TRUE(scheme.isDefault);
        for (int i = 0; i < FontTable::numEntries; ++i)
            EXPECT_EQ(scheme.fonts.entry(i).face, FontTable::defaultInstance().entry(i).face);
    }

    // "Standard" became the standard table; the others are read over it.
    const ColorTable::ColorTableInstance& standard = ColorTable::defaultInstance();
    EXPECT_EQ(standard.getRawColor(2), packedRgb(0xD04E40));
    EXPECT_EQ(standard.getRawColor(7), packedRgb(0x060606));
    EXPECT_FLOAT_EQ(standard.getWidth(11), 1.5f);
    const FontAndColorSchema& white = table.schemas.at("White Background");
    EXPECT_EQ(white.colors.getRawColor(7), packedRgb(0xFFFFFF));
    EXPECT_EQ(white.colors.getRawColor(30), packedRgb(0x212121)); // not named: from "Standard"
    const FontAndColorSchema& video = table.schemas.at("Lumarel Video");
    for (int i = 0; i < ColorTable::numEntries; ++i) {
        const std::uint32_t expected = (i == 71 || i == 72) ? packedRgb(0xFFFFC8) : standard.getRawColor(i);
        EXPECT_EQ(video.colors.getRawColor(i), expected) << i;
    }

    // Built-in schemes never go to the user's file: the table writes only its current name.
    std::string written;
    table.saveToString(written, false);
    EXPECT_EQ(written, header + "<FontAndColorTable current=\"Standard\"/>");
}

// The fragment is the writer's own form, with the "Colors" of the colour-table fragment verbatim
// and "isStandard" added on "Standard". The schemes' own colours are the standard ones here, so
// writing adds no "Color" child to the copied "Colors".
TEST_F(FontAndColorSchemaTest, DefaultsFragmentIsTheWrittenForm)
{
    const std::string fragment = readFile(fragmentPath);
    ASSERT_FALSE(fragment.empty()) << fragmentPath;
    const XmlDocument colors = XmlDocument::parse(readFile(colorsFragmentPath));
    const std::vector<XmlElement> colorSchemes = colors.root().childElements("FontAndColorSchema");
    ASSERT_EQ(colorSchemes.size(), 3u);

    XmlDocument document("Harvelin");
    XmlElement table = document.root().appendChild("FontAndColorTable");
    setXmlString(table, "current", "Standard");
    for (const XmlElement& source : colorSchemes) {
        const std::string name = source.findAttribute("name").value();
        XmlElement element = table.appendChild("FontAndColorSchema");
        setXmlString(element, "name", name);
        element.appendCopy(source.findChild("Colors"));
        FontAndColorSchema scheme;
        scheme.readOnly = true;
        scheme.isDefault = true;
        scheme.writeXML(element);
        if (name == "Standard")
            setXmlString(element, "isStandard", "true");
    }
    EXPECT_EQ(document.toString(), header + "<Harvelin>\n" + fragment + "</Harvelin>");
}

} // namespace FontAndColorSchemaTests
