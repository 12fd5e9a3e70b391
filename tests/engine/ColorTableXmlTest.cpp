// Reading and writing the colour table's XML body, and the colour tables of the built-in
// font-and-colour schemes as they stand in the defaults.
#include "common/TestMain.h"
#include "Engine/settings/ColorTable.h"

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlValues.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdint>
#include <string>
#include <vector>

namespace ColorTableXmlTestHelpers {

constexpr std::uint32_t packedRgb(std::uint32_t rrggbb)
{
    return ((rrggbb >> 16) & 0xFFu) | (rrggbb & 0xFF00u) | ((rrggbb & 0xFFu) << 16);
}

// Reads `body` (the children of a "ColorTable" element) into the table.
void readBody(ColorTable::ColorTableInstance& table, const std::string& body)
{
    const XmlDocument document = XmlDocument::parse("<ColorTable>" + body + "</ColorTable>");
    table.readXML(document.root());
}

std::string writeToString(ColorTable::ColorTableInstance& table, const char* elementName = "ColorTable")
{
    XmlDocument document(elementName);
    table.writeXML(document.root());
    return document.toString();
}

class ColorTableXmlTest : public ::testing::Test
{
protected:
    void SetUp() override { m_standard = ColorTable::defaultInstance(); }
    void TearDown() override { ColorTable::defaultInstance() = m_standard; }

private:
    ColorTable::ColorTableInstance m_standard{true};
};

// One colour (and optionally a width) a built-in scheme sets; width < 0 leaves the width alone.
struct SchemeColor
{
    int index;
    std::int64_t rrggbb; // < 0: colour unchanged
    float width;
};

// The scheme "Standard": where it differs from the built-in colours.
const std::vector<SchemeColor> standardScheme = {
    {2, 0xD04E40, -1},  {3, 0x4ED040, -1},  {5, -1, 1},         {9, 0x152845, -1},  {10, -1, 1},
    {11, -1, 1.5f},     {16, 0xF0F0F0, -1}, {18, -1, 1},        {24, 0x7979FF, -1}, {26, 0xAEB6DA, -1},
    {27, 0x878EB9, -1}, {28, 0xFDC76B, -1}, {29, 0xF55232, -1}, {30, 0x212121, -1}, {31, 0x212121, -1},
    {33, 0xBFB5B5, -1}, {34, 0xC1C1CB, -1}, {36, 0x464646, -1}, {39, 0xE6E6E6, -1}, {42, -1, 1},
    {43, 0xFF5501, 1},  {44, -1, 1},        {46, 0x9B049B, -1}, {48, 0x444444, -1}, {58, 0x6ACC66, -1},
    {60, 0xB766CC, -1}, {61, -1, 1},        {62, 0x66A6CC, -1}, {63, -1, 1},        {64, -1, 1},
    {69, 0x242424, -1}, {70, 0x1D375F, -1}, {73, -1, 1},        {82, 0xF6F5ED, -1}, {89, 0x060606, -1},
    {92, 0x800080, -1}, {93, 0x008080, -1}, {94, 0xFD8008, -1}, {95, 0xC56206, -1}, {97, 0x060606, -1},
    {98, -1, 1},        {99, 0x800080, 1.5f}, {100, 0x008080, 1},
};

// The scheme "White Background": every colour it sets, over the colours of "Standard".
const std::vector<SchemeColor> whiteBackgroundScheme = {
    {1, 0x7C7FFC, -1},  {2, 0xEE0C06, -1},  {3, 0x40FF40, -1},  {4, 0x707070, -1},  {7, 0xFFFFFF, -1},
    {9, 0xC1C1CD, -1},  {11, 0x0000FF, 1},  {10, 0xF2F2F2, 1},  {24, 0x4153FF, 2},  {26, 0x878EB9, -1},
    {27, 0xAEB6DA, -1}, {28, 0x4153FF, -1}, {29, 0x9894EE, -1}, {31, 0xFFFFFF, -1}, {33, 0xB5B5B5, -1},
    {34, 0xC1C1C1, -1},
    {35, 0xFFFFFF, -1}, {36, 0x0A0A0A, -1}, {39, 0xE0E0E0, -1}, {41, 0x010101, -1}, {42, 0x575757, 1},
    {43, 0xFF0000, 1},  {44, 0x00FF00, 1},  {45, 0xFF0000, -1}, {47, 0xFFFFFF, -1}, {69, 0xE4E4E4, -1},
    {70, 0x808080, -1}, {71, 0x1C1C1C, -1}, {72, 0x626262, -1}, {73, 0x505050, 1},  {82, 0xFFFFFF, -1},
    {83, 0x000000, -1}, {84, 0x010101, -1}, {102, 0xB9BBFF, -1}, {103, 0xFFBBB9, -1},
};

// The scheme "Lumarel Video".
const std::vector<SchemeColor> videoScheme = {{71, 0xFFFFC8, -1}, {72, 0xFFFFC8, -1}};

void apply(ColorTable::ColorTableInstance& table, const std::vector<SchemeColor>& colors)
{
    for (const SchemeColor& c : colors) {
        if (c.rrggbb >= 0)
            table.setColor(c.index, packedRgb(std::uint32_t(c.rrggbb)));
        if (c.width >= 0)
            table.setWidth(c.index, c.width);
    }
}

// The "Standard" scheme in full; the two others as override tables listing what they set, with
// the width of "Standard" where they set none (a width they do not name stays that one on reading).
std::string schemeColorsDocument()
{
    ColorTable::ColorTableInstance standard(false, false);
    apply(standard, standardScheme);

    ColorTable::ColorTableInstance white(true);
    for (const SchemeColor& c : whiteBackgroundScheme)
        white.setWidth(c.index, standard.getWidth(c.index));
    apply(white, whiteBackgroundScheme);

    ColorTable::ColorTableInstance video(true);
    apply(video, videoScheme);

    XmlDocument document("FontAndColorTable");
    const std::pair<const char*, ColorTable::ColorTableInstance*> schemes[] = {
        {"Standard", &standard}, {"White Background", &white}, {"Lumarel Video", &video}};
    for (const auto& [name, table] : schemes) {
        XmlElement scheme = document.root().appendChild("FontAndColorSchema");
        setXmlString(scheme, "name", name);
        table->writeXML(scheme.appendChild("Colors"));
    }
    return document.toString();
}

const char* const colorTableFragmentPath = TestEnv::sourcePath("res/defaults-fragments/ColorTable.xml");

} // namespace ColorTableXmlTestHelpers

using namespace ColorTableXmlTestHelpers;

TEST(ColorTableWrite, FreshTableIsWrittenByteExact)
{
    ColorTable::ColorTableInstance table;
    const std::string text = writeToString(table);
    EXPECT_EQ(XmlDocument::parse(text).root().countChildren("Color"), 90); // 106 less 16 headings

    // Index order, upper-case hex, eight digits only for alpha entries, width only for width entries.
    const char* const lines[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ColorTable>\n"
        "  <Color name=\"Selected\" value=\"ADB6D1\"/>\n"
        "  <Color name=\"Playing\" value=\"EE0C06\"/>\n"
        "  <Color name=\"PlaybackPositionLine\" value=\"40FF40\" width=\"1.0\"/>\n",
        "  <Color name=\"AverageSpectrumLine\" value=\"FFFFFF\" width=\"1.65\"/>\n"
        "  <Color name=\"PitchLine\" value=\"47B6F0\" width=\"3.0\"/>\n",
        "  <Color name=\"FrequencyFilterFrameLine\" value=\"DCDCFFC8\" width=\"1.5\"/>\n",
        "  <Color name=\"Automatic Marker Colors\" value=\"010000\"/>\n",
        "  <Color name=\"Image Export Area\" value=\"FF50FF66\"/>\n</ColorTable>",
    };
    std::size_t from = 0;
    for (const char* part : lines) {
        const std::size_t at = text.find(part, from);
        ASSERT_NE(at, std::string::npos) << part << "\nin\n" << text;
        from = at;
    }
    EXPECT_TRUE(text.ends_with(lines[4]));
    EXPECT_EQ(text.find("General"), std::string::npos);
}

TEST_F(ColorTableXmlTest, WriteAndReadBackRestoresEveryEntry)
{
    ColorTable::ColorTableInstance table;
    apply(table, standardScheme);
    table.setColor(53, 0x01020304u);
    table.setWidth(14, 0.3f);
    table.setSwitch(57, false);

    ColorTable::ColorTableInstance back;
    back.readXML(XmlDocument::parse(writeToString(table)).root());
    for (int i = 0; i < ColorTable::numEntries; ++i) {
        EXPECT_EQ(back.getRawColor(i), table.getRawColor(i)) << "entry " << i;
        EXPECT_FLOAT_EQ(back.getWidth(i), table.getWidth(i)) << "entry " << i;
    }
}

TEST_F(ColorTableXmlTest, OverrideFormKeepsNotSetEntries)
{
    ColorTable::ColorTableInstance linked(true);
    linked.setColor(7, packedRgb(0x0000FF));
    linked.setColor(105, 0x10203040u);
    EXPECT_EQ(writeToString(linked, "LinkedColors"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LinkedColors>\n"
              "  <Color name=\"Background\" value=\"0000FF\"/>\n"
              "  <Color name=\"Image Export Area\" value=\"40302010\"/>\n</LinkedColors>");

    ColorTable::ColorTableInstance back(true);
    back.setColor(9, 0u); // reading resets every entry to "not set" first
    readBody(back, R"(<Color name="Background" value="0000FF"/><Color name="Image Export Area" value="40302010"/>)");
    for (int i = 0; i < ColorTable::numEntries; ++i)
        EXPECT_EQ(back.getRawColor(i), linked.getRawColor(i)) << "entry " << i;

    ColorTable::ColorTableInstance empty(true);
    EXPECT_EQ(writeToString(empty, "Colors"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Colors/>");
}

TEST_F(ColorTableXmlTest, ValuesAndWidthsAsTheReaderTakesThem)
{
    struct Case
    {
        const char* child;
        int index;
        std::uint32_t color;
        float width;
    };
    // Built-in values: 1 "Selected" ADB6D1, 15 "PitchLine" 47B6F0 width 3, 53 alpha C8 width 1.5.
    const Case cases[] = {
        // six digits on an alpha entry keep the standard table's alpha
        {R"(<Color name="FrequencyFilterFrameLine" value="FF0000"/>)", 53, 0xC80000FFu, 1.5f},
        {R"(<Color name="FrequencyFilterFrameLine" value="FF000010" width="2.5"/>)", 53, 0x100000FFu, 2.5f},
        // eight digits on an opaque entry: the alpha byte is dropped
        {R"(<Color name="Selected" value="11223344"/>)", 1, 0x00332211u, 2.0f},
        {R"(<Color name="Selected" value="abcdef"/>)", 1, packedRgb(0xABCDEF), 2.0f},
        // other lengths give black
        {R"(<Color name="Selected" value="FFF"/>)", 1, 0u, 2.0f},
        {R"(<Color name="Selected" value="1234567"/>)", 1, 0u, 2.0f},
        {R"(<Color name="FrequencyFilterFrameLine" value="FFFFFFFFFF"/>)", 53, 0xC8000000u, 1.5f},
        // from the first character that is no hex digit on, the bytes are 0
        {R"(<Color name="Selected" value="12G456"/>)", 1, 0x12u, 2.0f},
        {R"(<Color name="Selected" value="1234X6"/>)", 1, 0x00003412u, 2.0f},
        {R"(<Color name="Selected" value="12345X"/>)", 1, 0x00053412u, 2.0f},
        {R"(<Color name="Selected" value="-1FFFF"/>)", 1, 0u, 2.0f},
        {R"(<Color name="Selected" value=" 12345"/>)", 1, 0u, 2.0f},
        // no usable value keeps the colour; the width is still read
        {R"(<Color name="PitchLine" value="" width="4.5"/>)", 15, packedRgb(0x47B6F0), 4.5f},
        {R"(<Color name="PitchLine" width=""/>)", 15, packedRgb(0x47B6F0), 3.0f},
        // a width on an entry without one is ignored
        {R"(<Color name="Selected" value="010203" width="9"/>)", 1, packedRgb(0x010203), 2.0f},
        // a heading's name is accepted although headings are never written
        {R"(<Color name="General" value="445566"/>)", 0, packedRgb(0x445566), 2.0f},
        // later children of the same name win
        {R"(<Color name="Selected" value="010101"/><Color name="Selected" value="020202"/>)", 1, packedRgb(0x020202), 2.0f},
    };
    for (const Case& c : cases) {
        ColorTable::ColorTableInstance table;
        readBody(table, c.child);
        EXPECT_EQ(table.getRawColor(c.index), c.color) << c.child;
        EXPECT_FLOAT_EQ(table.getWidth(c.index), c.width) << c.child;
    }

    // An opaque entry always reports alpha 255.
    ColorTable::ColorTableInstance table;
    readBody(table, R"(<Color name="Selected" value="11223344"/>)");
    EXPECT_EQ(table.getArgb(1), 0xFF332211u);
}

TEST_F(ColorTableXmlTest, UnknownAndBrokenChildrenAreSkipped)
{
    ColorTable::ColorTableInstance table;
    table.setColor(1, packedRgb(0x999999)); // reading starts from the standard table again
    readBody(table, R"(<Color value="111111"/>)"
                    R"(<Color name="" value="111111"/>)"
                    R"(<Color name="selected" value="111111"/>)"
                    R"(<Color name="BackgroundLine" value="111111"/>)"
                    R"(<Colour name="Selected" value="111111"/>)"
                    R"(<Color name="Background" value="222222"/>)");
    const ColorTable::ColorTableInstance& standard = ColorTable::defaultInstance();
    for (int i = 0; i < ColorTable::numEntries; ++i) {
        const std::uint32_t expected = i == 7 ? packedRgb(0x222222) : standard.getRawColor(i);
        EXPECT_EQ(table.getRawColor(i), expected) << "entry " << i;
    }

    // A null element only resets.
    table.setColor(1, packedRgb(0x999999));
    table.readXML(XmlElement());
    EXPECT_EQ(table.getRawColor(1), packedRgb(0xADB6D1));
}

TEST_F(ColorTableXmlTest, SchemeEqualToTheStandardIsWrittenEmpty)
{
    ColorTable::ColorTableInstance scheme;
    ColorTable::ColorTableInstance diff(true);
    diff.storeDifferencesFrom(scheme);
    EXPECT_EQ(writeToString(diff, "Colors"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Colors/>");

    scheme.setWidth(11, 1.5f);
    diff.storeDifferencesFrom(scheme);
    EXPECT_EQ(writeToString(diff, "Colors"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Colors>\n"
                                             "  <Color name=\"SpectrumLine\" value=\"7979FF\" width=\"1.5\"/>\n"
                                             "</Colors>");
}

TEST(ColorTableDefaultsFragment, MatchesTheWriterByteForByte)
{
    QFile file(QString::fromUtf8(colorTableFragmentPath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << colorTableFragmentPath;
    const std::string onDisk = file.readAll().toStdString();
    const std::string written = schemeColorsDocument();
    EXPECT_EQ(onDisk, written) << "expected:\n" << written;
}

TEST_F(ColorTableXmlTest, BuiltInSchemesReadOverTheStandardTable)
{
    const XmlDocument document = XmlDocument::parse(schemeColorsDocument());
    const std::vector<XmlElement> schemes = document.root().childElements("FontAndColorSchema");
    ASSERT_EQ(schemes.size(), 3u);
    EXPECT_EQ(schemes[0].findChild("Colors").countChildren("Color"), 90);

    // "Standard" is read first and becomes the standard table.
    ColorTable::ColorTableInstance standard;
    standard.readXML(schemes[0].findChild("Colors"));
    ColorTable::defaultInstance() = standard;
    EXPECT_EQ(standard.getRawColor(7), packedRgb(0x060606)); // "Background" stays as built in
    EXPECT_EQ(standard.getRawColor(2), packedRgb(0xD04E40));
    EXPECT_EQ(standard.getRawColor(53), 0xC8FFDCDCu);
    EXPECT_FLOAT_EQ(standard.getWidth(11), 1.5f);
    EXPECT_FLOAT_EQ(standard.getWidth(99), 1.5f);

    ColorTable::ColorTableInstance white;
    white.readXML(schemes[1].findChild("Colors"));
    EXPECT_EQ(white.getRawColor(7), packedRgb(0xFFFFFF));
    EXPECT_EQ(white.getRawColor(2), packedRgb(0xEE0C06));
    EXPECT_FLOAT_EQ(white.getWidth(3), 1.0f);
    EXPECT_FLOAT_EQ(white.getWidth(24), 2.0f);
    EXPECT_EQ(white.getRawColor(30), packedRgb(0x212121)); // not named: from "Standard"

    ColorTable::ColorTableInstance video;
    video.readXML(schemes[2].findChild("Colors"));
    for (int i = 0; i < ColorTable::numEntries; ++i) {
        const std::uint32_t expected = (i == 71 || i == 72) ? packedRgb(0xFFFFC8) : standard.getRawColor(i);
        EXPECT_EQ(video.getRawColor(i), expected) << "entry " << i;
        EXPECT_FLOAT_EQ(video.getWidth(i), standard.getWidth(i)) << "entry " << i;
    }
}
