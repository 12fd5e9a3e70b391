// The "Freq" element: the written form byte for byte, the readers' range checks and fallbacks, and
// merge mode keeping what the file does not say.
#include "Engine/settings/FrequencyConverter.h"

#include <gtest/gtest.h>

#include <string>

namespace FrequencyConverterXmlTestHelpers {

const char* const freqDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Sets merge mode for one scope and clears it again, whatever the test does.
struct FreqMergeModeScope
{
    FreqMergeModeScope() { LoadableFromXML::mergeMode = true; }
    ~FreqMergeModeScope() { LoadableFromXML::mergeMode = false; }
};

FrequencyConverter customConverter()
{
    FrequencyConverter c(440.0);
    c.a1Freq = 415.5;
    c.setNotation(3);
    c.useSharpAccidental = false;
    c.buildNoteTables();
    return c;
}

} // namespace FrequencyConverterXmlTestHelpers

using namespace FrequencyConverterXmlTestHelpers;

TEST(FrequencyConverterXml, WritesTheElementByteForByte)
{
    FrequencyConverter c(440.0);
    std::string out;
    c.saveToString(out);
    EXPECT_EQ(out, std::string(freqDeclaration)
                       + "<Freq a1Freq=\"440.0\" notation=\"1\" useSharpAccidental=\"true\" releaseVersion=\"7\" "
                         "build=\"10106\"/>");

    FrequencyConverter custom = customConverter();
    custom.saveToString(out, false, "Harvelin");
    EXPECT_EQ(out, std::string(freqDeclaration)
                       + "<Harvelin>\n  <Freq a1Freq=\"415.5\" notation=\"3\" useSharpAccidental=\"false\"/>\n</Harvelin>");

    FrequencyConverter back(440.0);
    ASSERT_TRUE(back.loadFromString(out.c_str(), "Freq"));
    EXPECT_EQ(back.a1Freq, 415.5);
    EXPECT_EQ(back.getNotation(), 3);
    EXPECT_FALSE(back.useSharpAccidental);
    EXPECT_EQ(back.getNoteName(70), "si\xE2\x99\xAD" "4") << "reading rebuilds the tables";
    EXPECT_DOUBLE_EQ(back.getNoteFrequency(57), 415.5);
}

TEST(FrequencyConverterXml, ReadsAttributesWithRangeChecksAndFallbacks)
{
    struct Case
    {
        const char* xml;
        double a1Freq;
        int notation;
        bool sharps;
    };
    // Start from 415.5 Hz, Solfège, flats.
    const Case cases[] = {
        {"<Freq a1Freq=\"442\" notation=\"2\" useSharpAccidental=\"true\"/>", 442.0, 2, true},
        {"<Freq notation=\"7\"/>", 415.5, 1, false},
        {"<Freq notation=\"-1\"/>", 415.5, 1, false},
        {"<Freq notation=\"0\"/>", 415.5, 0, false},
        {"<Freq/>", 415.5, 1, false}, // absent notation: 1 outside merge mode
        {"<Freq notation=\"\"/>", 415.5, 1, false}, // empty counts as absent
        {"<Freq a1Freq=\"\" useSharpAccidental=\"\" notation=\"3\"/>", 415.5, 3, false},
        {"<Freq a1Freq=\"0\" notation=\"3\"/>", 415.5, 3, false}, // not a usable pitch: kept
        {"<Freq a1Freq=\"-440\" notation=\"3\"/>", 415.5, 3, false},
        {"<Freq a1Freq=\"nan\" notation=\"3\"/>", 415.5, 3, false},
        {"<Freq a1Freq=\"inf\" notation=\"3\"/>", 415.5, 3, false},
        {"<Freq a1Freq=\"430.25\" notation=\"3\" useSharpAccidental=\"True\"/>", 430.25, 3, false},
        {"<Freq notation=\"3\" autoSelectNotation=\"true\"/>", 415.5, 3, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.xml);
        FrequencyConverter c = customConverter();
        ASSERT_TRUE(c.loadFromString(k.xml));
        EXPECT_EQ(c.a1Freq, k.a1Freq);
        EXPECT_EQ(c.getNotation(), k.notation);
        EXPECT_EQ(c.useSharpAccidental, k.sharps);
        EXPECT_EQ(c.getNoteIndex(k.a1Freq, false), 57);
    }
}

TEST(FrequencyConverterXml, MergeModeKeepsWhatTheFileDoesNotSay)
{
    const FreqMergeModeScope merge;
    FrequencyConverter c = customConverter();
    ASSERT_TRUE(c.loadFromString("<Freq/>"));
    EXPECT_EQ(c.a1Freq, 415.5);
    EXPECT_EQ(c.getNotation(), 3);
    EXPECT_FALSE(c.useSharpAccidental);
    EXPECT_EQ(c.getNoteName(57), "la3");

    ASSERT_TRUE(c.loadFromString("<Freq notation=\"\" a1Freq=\"440\"/>"));
    EXPECT_EQ(c.getNotation(), 3);
    EXPECT_EQ(c.a1Freq, 440.0);

    ASSERT_TRUE(c.loadFromString("<Freq notation=\"9\"/>"));
    EXPECT_EQ(c.getNotation(), 1) << "a present value is still range-checked";
}
