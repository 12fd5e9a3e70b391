// The "LinLog" element and the scale description: the written form byte for byte, the readers'
// fallbacks and clamps, merge mode, and texts such as "C2-C8 / 65-4186 Hz; log".
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "core/StringTableQt.h"

#include <gtest/gtest.h>

#include <string>

namespace LinLogConverterXmlTestHelpers {

const char* const linLogDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

struct LinLogMergeModeScope
{
    LinLogMergeModeScope() { LoadableFromXML::mergeMode = true; }
    ~LinLogMergeModeScope() { LoadableFromXML::mergeMode = false; }
};

} // namespace LinLogConverterXmlTestHelpers

using namespace LinLogConverterXmlTestHelpers;

TEST(LinLogConverterXml, BuiltInScaleReadsSnapsAndWritesBack)
{
    LinLogConverter c(16.0);
    ASSERT_TRUE(c.loadFromString(
        "<LinLog scaleMode=\"1\" requiredMin=\"65\" requiredMax=\"4186\" adjustPianoKeys=\"true\"/>"));
    EXPECT_TRUE(c.isLogarithmic());
    EXPECT_TRUE(c.getAdjustPianoKeys());
    EXPECT_NEAR(c.getWorkingMin(), 63.807, 1e-3);
    EXPECT_NEAR(c.getWorkingMax(), 4508.721, 1e-3);

    std::string out;
    c.saveToString(out);
    EXPECT_EQ(out, std::string(linLogDeclaration)
                       + "<LinLog scaleMode=\"1\" requiredMin=\"65.0\" requiredMax=\"4186.0\" adjustPianoKeys=\"true\" "
                         "releaseVersion=\"7\" build=\"10106\"/>");

    LinLogConverter linear(16.0);
    ASSERT_TRUE(linear.loadFromString("<LinLog scaleMode=\"0\" requiredMin=\"1.0\" requiredMax=\"5000.0\"/>"));
    linear.saveToString(out, false, "SettingsSchema");
    EXPECT_EQ(out, std::string(linLogDeclaration)
                       + "<SettingsSchema>\n  <LinLog scaleMode=\"0\" requiredMin=\"1.0\" requiredMax=\"5000.0\" "
                         "adjustPianoKeys=\"false\"/>\n</SettingsSchema>");
}

TEST(LinLogConverterXml, ReadingFallsBackAndClampsBeforeUse)
{
    struct Case
    {
        const char* xml;
        int mode;
        double workingMin, workingMax;
    };
    // Each case starts from a logarithmic 100..2000 Hz scale with lowest frequency 16.
    const Case cases[] = {
        {"<LinLog requiredMin=\"200\" requiredMax=\"800\"/>", 0, 200, 800}, // no scaleMode: linear
        {"<LinLog scaleMode=\"\" requiredMin=\"200\" requiredMax=\"800\"/>", 0, 200, 800},
        {"<LinLog scaleMode=\"2\" requiredMin=\"200\" requiredMax=\"800\"/>", 1, 200, 800},
        {"<LinLog scaleMode=\"log\" requiredMin=\"200\" requiredMax=\"800\"/>", 0, 200, 800},
        {"<LinLog scaleMode=\"1\" requiredMin=\"800\" requiredMax=\"200\"/>", 1, 200, 800},
        {"<LinLog scaleMode=\"1\" requiredMin=\"nan\" requiredMax=\"800\"/>", 1, 100, 800}, // refused: kept
        {"<LinLog scaleMode=\"1\" requiredMin=\"-5\" requiredMax=\"-1\"/>", 1, 16, 17},
        {"<LinLog scaleMode=\"0\" requiredMin=\"300\" requiredMax=\"300\"/>", 0, 300, 301},
        {"<LinLog scaleMode=\"1\" requiredMin=\"\" requiredMax=\"\"/>", 1, 100, 2000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.xml);
        LinLogConverter c(16.0);
        c.setRange(false, 100.0, 2000.0);
        c.setChanged(false);
        ASSERT_TRUE(c.loadFromString(k.xml));
        EXPECT_TRUE(c.isChanged());
        EXPECT_EQ(c.getScaleMode(), k.mode);
        EXPECT_FALSE(c.getAdjustPianoKeys());
        EXPECT_NEAR(c.getWorkingMin(), k.workingMin, 1e-9);
        EXPECT_NEAR(c.getWorkingMax(), k.workingMax, 1e-9);
    }
}

TEST(LinLogConverterXml, MergeModeKeepsTheRangeTheFileDoesNotName)
{
    const LinLogMergeModeScope merge;
    LinLogConverter c(16.0);
    c.setRange(true, 100.0, 2000.0);
    ASSERT_TRUE(c.loadFromString("<LinLog scaleMode=\"1\"/>"));
    EXPECT_EQ(c.getRequiredMin(), 100.0);
    EXPECT_EQ(c.getRequiredMax(), 2000.0);
    EXPECT_TRUE(c.getAdjustPianoKeys());

    ASSERT_TRUE(c.loadFromString("<LinLog scaleMode=\"1\" requiredMax=\"3000\" adjustPianoKeys=\"false\"/>"));
    EXPECT_EQ(c.getRequiredMin(), 100.0);
    EXPECT_EQ(c.getRequiredMax(), 3000.0);
    EXPECT_NEAR(c.getWorkingMin(), 100.0, 1e-9);
}

TEST(LinLogConverterXml, DescriptionNamesTheRequiredRange)
{
    LinLogConverter c(16.0);
    EXPECT_EQ(c.getDescription(), "") << "no string table installed yet";

    StringTableQt table;
    c.setRange(true, 65.0, 4186.0);
    EXPECT_EQ(c.getDescription(), "C2-C8 / 65-4186 Hz; log");

    c.setScaleMode(0, false);
    c.setRange(false, 1.0, 5000.0);
    EXPECT_EQ(c.getDescription(), "C0-D\xE2\x99\xAF" "8 / 1-5000 Hz; lin");

    FrequencyConverter& notes = FrequencyConverter::getInstance();
    notes.useSharpAccidental = false;
    notes.buildNoteTables();
    EXPECT_EQ(c.getDescription(), "C0-E\xE2\x99\xAD" "8 / 1-5000 Hz; lin");
    notes.useSharpAccidental = true;
    notes.buildNoteTables();

    c.setRange(false, 64.6, 4185.4);
    EXPECT_EQ(c.getDescription(), "C2-C8 / 65-4185 Hz; lin");
}
