// The font table: built-in entries, reading and writing its XML body, the note-name face rule, and
// making QFonts (without metrics; those run in FontTableMetricsTest).
#include "Engine/settings/FontTable.h"

#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FrequencyConverter.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <QFont>

#include <string>

namespace FontTableTests {

FontTable::FontTableInstance readBody(const std::string& body)
{
    const XmlDocument document = XmlDocument::parse("<Fonts>" + body + "</Fonts>");
    FontTable::FontTableInstance table;
    table.readXML(document.root());
    return table;
}

std::string writeToString(FontTable::FontTableInstance& table)
{
    XmlDocument document("Fonts");
    table.writeXML(document.root());
    return document.toString();
}

const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The process-wide values these tests change, restored afterwards.
class FontTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_current = FontTable::getInstance();
        m_notation = FrequencyConverter::getInstance().getNotation();
        m_scale = ColorTable::displayScaleFactor();
    }
    void TearDown() override
    {
        FontTable::getInstance() = m_current;
        FrequencyConverter::getInstance().setNotation(unsigned(m_notation));
        ColorTable::setDisplayScaleFactor(m_scale);
    }

private:
    FontTable::FontTableInstance m_current;
    int m_notation = 1;
    double m_scale = 1.0;
};


TEST(FontTableEntries, BuiltInFontsNamesAndSavedEntries)
{
    struct Case
    {
        const char* name;
        bool saved;
        const char* face;
        double size;
        bool bold;
    };
    const Case cases[FontTable::numEntries] = {
        {"Slider Labels", true, "RuzuzozaVaveRazed3", 12.0, false},
        {"Scales", true, "Arial", 32.0 / 3.0, false},
        {"Piano", true, "Arial", 32.0 / 3.0, false},
        {"Staff View", true, "Verdana", 24.0, false},
        {"Markers", false, "Arial", 32.0 / 3.0, false},
        {"Text Display", true, "RuzuzozaVaveRazed3", 16.0, true},
        {"Label Harmonics", true, "Arial", 12.0, false},
        {"Vowel Chart", false, "Doulos SIL", 64.0 / 3.0, false},
        {"Harmonic Vowels", false, "Arial", 40.0 / 3.0, false},
        {"Statistics Panel", false, ".AppleSystemUIFont", 13.0, false},
        {"EGG Display", false, "Arial", 12.0, false},
    };
    const FontTable::FontTableInstance& builtIn = FontTable::defaultInstance();
    for (int i = 0; i < FontTable::numEntries; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(FontTable::getEntryName(i).toStdString(), cases[i].name);
        EXPECT_EQ(FontTable::isSaved(i), cases[i].saved);
        EXPECT_EQ(builtIn.entry(i).face, cases[i].face);
        EXPECT_NEAR(builtIn.entry(i).size, cases[i].size, 1e-12);
        EXPECT_EQ(builtIn.entry(i).bold, cases[i].bold);
        EXPECT_FALSE(builtIn.exclude[std::size_t(i)]);
    }
    for (int outside : {-1, FontTable::numEntries, 100}) {
        EXPECT_TRUE(FontTable::getEntryName(outside).isEmpty());
        EXPECT_FALSE(FontTable::isSaved(outside));
    }
    EXPECT_EQ(FontTable::systemFont().face, ".AppleSystemUIFont");
    EXPECT_EQ(FontTable::systemFont().size, 13.0);
    EXPECT_EQ(FontTable::Font("F", false, 9.0).size, 12.0); // 96-dpi points × 4/3
    EXPECT_EQ(FontTable::Font::pixelsToPoints(12.0), 9.0);
}

TEST(FontTableRead, FontChildrenAreReadOverTheBuiltInFonts)
{
    struct Case
    {
        const char* label;
        const char* body;
        int index;
        const char* face;
        double size;
        bool bold;
    };
    const double scales = 32.0 / 3.0;
    const Case cases[] = {
        {"no os: 96-dpi points", R"(<Font name="Scales" face="Helvetica" size="9"/>)", 1, "Helvetica", 12.0, false},
        {"os osx: as stored", R"(<Font name="Scales" face="Helvetica" size="9" os="osx"/>)", 1, "Helvetica", 9.0,
         false},
        {"other os: 96-dpi points", R"(<Font name="Scales" size="9" os="win"/>)", 1, "Arial", 12.0, false},
        {"name only: the built-in size converted", R"(<Font name="Scales"/>)", 1, "Arial", scales * 4.0 / 3.0,
         false},
        {"empty face and size keep them", R"(<Font name="Scales" face="" size="" os="osx"/>)", 1, "Arial", scales,
         false},
        {"size no number reads 0", R"(<Font name="Scales" size="abc"/>)", 1, "Arial", 0.0, false},
        {"bold exactly true", R"(<Font name="Piano" bold="true" os="osx"/>)", 2, "Arial", scales, true},
        {"bold True is false", R"(<Font name="Text Display" bold="True" os="osx"/>)", 5, "RuzuzozaVaveRazed3", 16.0,
         false},
        {"unsaved entry ignored", R"(<Font name="Markers" face="Courier" size="20" os="osx"/>)", 4, "Arial", scales,
         false},
        {"unknown name ignored", R"(<Font name="scales" face="Courier" os="osx"/>)", 1, "Arial", scales, false},
        {"other children ignored", R"(<Face name="Scales" face="Courier" os="osx"/>)", 1, "Arial", scales, false},
        {"later child wins",
         R"(<Font name="Staff View" size="30" os="osx"/><Font name="Staff View" size="20" os="osx"/>)", 3, "Verdana",
         20.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const FontTable::FontTableInstance table = readBody(c.body);
        EXPECT_EQ(table.entry(c.index).face, c.face);
        EXPECT_NEAR(table.entry(c.index).size, c.size, 1e-12);
        EXPECT_EQ(table.entry(c.index).bold, c.bold);
    }
}

TEST(FontTableRead, ReadingStartsFromTheBuiltInFontsAgain)
{
    FontTable::FontTableInstance table;
    table.setEntry(0, "Courier", 30, true);
    table.setEntry(7, "Courier", 30, true);
    table.readXML(XmlElement()); // a scheme without "Fonts"
    for (int i = 0; i < FontTable::numEntries; ++i) {
        EXPECT_EQ(table.entry(i).face, FontTable::defaultInstance().entry(i).face) << i;
        EXPECT_EQ(table.entry(i).size, FontTable::defaultInstance().entry(i).size) << i;
    }
}

TEST(FontTableWrite, OnlySavedEntriesThatDifferAreWritten)
{
    FontTable::FontTableInstance table;
    EXPECT_EQ(writeToString(table), header + "<Fonts/>");

    table.entry(3).size = 24.0005; // below the 0.001 tolerance
    table.entry(4).face = "Courier"; // not saved
    table.entry(9).size = 20.0;      // not saved
    EXPECT_EQ(writeToString(table), header + "<Fonts/>");

    table.entry(3).size = 25.0;
    table.entry(0).bold = true;
    table.setEntry(6, "Verdana", 12, false); // the face alone differs
    EXPECT_EQ(writeToString(table),
              header + "<Fonts>\n"
                       "  <Font name=\"Slider Labels\" face=\"RuzuzozaVaveRazed3\" size=\"12.0\" bold=\"true\""
                       " os=\"osx\"/>\n"
                       "  <Font name=\"Staff View\" face=\"Verdana\" size=\"25.0\" bold=\"false\" os=\"osx\"/>\n"
                       "  <Font name=\"Label Harmonics\" face=\"Verdana\" size=\"12.0\" bold=\"false\" os=\"osx\"/>\n"
                       "</Fonts>");

    // An excluded entry is skipped, and copies keep the byte.
    table.exclude[3] = true;
    FontTable::FontTableInstance copy = table;
    const std::string written = writeToString(copy);
    EXPECT_EQ(written.find("Staff View"), std::string::npos);
    EXPECT_NE(written.find("Label Harmonics"), std::string::npos);
}

TEST(FontTableWrite, WrittenEntriesReadBackByteExact)
{
    const std::string text =
        header + "<Fonts>\n"
                 "  <Font name=\"Scales\" face=\"DejaVu Sans\" size=\"9.5\" bold=\"true\" os=\"osx\"/>\n"
                 "  <Font name=\"Staff View\" face=\"Verdana\" size=\"10.666666666666666\" bold=\"false\""
                 " os=\"osx\"/>\n"
                 "  <Font name=\"Text Display\" face=\"Noto Sans ♯♭\" size=\"14.0\" bold=\"false\" os=\"osx\"/>\n"
                 "</Fonts>";
    FontTable::FontTableInstance table;
    table.readXML(XmlDocument::parse(text).root());
    EXPECT_EQ(table.entry(5).face, "Noto Sans ♯♭");
    EXPECT_EQ(writeToString(table), text);
}

TEST(FontTableWrite, FilesFromOtherPlatformsAreConvertedOnceAndWrittenNatively)
{
    FontTable::FontTableInstance table = readBody(R"(<Font name="Scales" face="Helvetica" size="9" bold="false"/>)");
    EXPECT_EQ(writeToString(table),
              header + "<Fonts>\n"
                       "  <Font name=\"Scales\" face=\"Helvetica\" size=\"12.0\" bold=\"false\" os=\"osx\"/>\n"
                       "</Fonts>");
}

TEST_F(FontTableTest, NoteNameFontsFollowTheNotation)
{
    FontTable::FontTableInstance& table = FontTable::getInstance();
    table.entry(6).face = "RuzuzozaVaveRazed3";
    table.entry(2).face = "RuzuzozaVaveRazed3 Bold"; // not exactly the face: unchanged

    FrequencyConverter::getInstance().setNotation(0); // Helmholtz: no accidental signs
    EXPECT_EQ(table.getEntry(0).face, "Arial");
    EXPECT_EQ(table.getEntry(5).face, "Arial");
    EXPECT_TRUE(table.getEntry(5).bold);
    EXPECT_EQ(table.getEntry(6).face, "Arial");
    EXPECT_EQ(table.getEntry(2).face, "RuzuzozaVaveRazed3 Bold");
    EXPECT_EQ(table.getEntry(3).face, "Verdana");
    EXPECT_EQ(table.entry(0).face, "RuzuzozaVaveRazed3"); // the table itself is untouched

    for (unsigned notation : {1u, 2u, 3u}) {
        FrequencyConverter::getInstance().setNotation(notation);
        EXPECT_EQ(table.getEntry(0).face, "RuzuzozaVaveRazed3") << notation;
    }
}

TEST_F(FontTableTest, ToQFontAppliesFactorDisplayScaleAndWeight)
{
    FontTable::Font font("Verdana", true, 9.0); // 12 points
    QFont out;
    out.setItalic(true);
    font.toQFont(out, false, 1.5);
    EXPECT_EQ(out.family().toStdString(), "Verdana");
    EXPECT_DOUBLE_EQ(out.pointSizeF(), 18.0);
    EXPECT_EQ(out.weight(), QFont::Bold);
    EXPECT_FALSE(out.italic()); // reset first

    ColorTable::setDisplayScaleFactor(2.0);
    font.toQFont(out, false, 1.0);
    EXPECT_DOUBLE_EQ(out.pointSizeF(), 12.0); // unscaled
    font.bold = false;
    const QFont scaled = font.toScaledQFont();
    EXPECT_DOUBLE_EQ(scaled.pointSizeF(), 24.0);
    EXPECT_EQ(scaled.weight(), QFont::Normal);
}

TEST_F(FontTableTest, EditorSettersAndTheCurrentTable)
{
    FontTable::FontTableInstance& current = FontTable::getInstance();
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(14.5);
    for (const auto& [weight, bold] : {std::pair{QFont::DemiBold, true}, std::pair{QFont::Medium, false}}) {
        font.setWeight(weight);
        current.setEntryFromQFont(1, font);
        EXPECT_EQ(FontTable::getFont(1).face, "DejaVu Serif");
        EXPECT_EQ(FontTable::getFont(1).size, 14.5);
        EXPECT_EQ(FontTable::getFont(1).bold, bold) << weight;
    }
    current.setEntrySize(1, 20);
    EXPECT_EQ(FontTable::getFont(1).size, 20.0);

    // Applying a scheme copies its fonts, exclude bytes included.
    FontTable::FontTableInstance scheme;
    scheme.setEntry(3, "Courier", 30, true);
    scheme.exclude[10] = true;
    current = scheme;
    EXPECT_EQ(FontTable::getFont(3).face, "Courier");
    EXPECT_EQ(FontTable::getFont(3).size, 30.0);
    EXPECT_TRUE(FontTable::getFont(3).bold);
    EXPECT_TRUE(current.exclude[10]);
    EXPECT_EQ(FontTable::defaultInstance().entry(3).face, "Verdana");
}

} // namespace FontTableTests
