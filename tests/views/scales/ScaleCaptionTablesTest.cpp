// Axis captions and the words and units derived from them, in English and after a language
// switch; tick label texts and the widest label sample.
#include "views/scales/ScaleCaptionTables.h"
#include "views/scales/ScaleLabelText.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace ScaleCaptionTablesTests {

TEST(ScaleCaptionTables, EnglishCaptionsWordsAndUnits)
{
    ScaleCaptionTables::build(true);
    const struct
    {
        ScaleAxisKind kind;
        const char *full, *first, *second, *third, *unit, *widest;
    } cases[] = {
        {ScaleAxisKind::TimeSeconds, "Time (s)", "Time", "(s)", "", "s", "00.000"},
        {ScaleAxisKind::TimeHoursMinutesSeconds, "Time (h:m:s)", "Time", "(h:m:s)", "", "h:m:s", "10:00:00.000"},
        {ScaleAxisKind::Frequency, "Frequency (Hz)", "Frequency", "(Hz)", "", "Hz", "200000"},
        {ScaleAxisKind::Intensity, "Intensity (dB)", "Intensity", "(dB)", "", "dB", "-144"},
        {ScaleAxisKind::Decibel, "dB", "dB", "", "", "", "-144"},
        // A single word: no unit caption.
        {ScaleAxisKind::Amplitude, "Amplitude", "Amplitude", "", "", "", "-1.00"},
        {ScaleAxisKind::FirstResonance, "First Resonance Frequency", "First", "Resonance", "Frequency", "Resonance", "9999"},
        // Underscores read as blanks in the caption lines, but the unit keeps them.
        {ScaleAxisKind::EggCycleTime, "EGG cycle_time", "EGG", "cycle time", "", "cycle_time", "1.00"},
        {ScaleAxisKind::VibratoRate, "Vibrato Rate (Hz)", "Vibrato", "Rate", "(Hz)", "Rate", ""},
    };
    for (const auto& c : cases) {
        const int k = static_cast<int>(c.kind);
        EXPECT_EQ(ScaleCaptionTables::caption(c.kind), QString::fromUtf8(c.full)) << k;
        EXPECT_EQ(ScaleCaptionTables::firstWord(c.kind), QString::fromUtf8(c.first)) << k;
        EXPECT_EQ(ScaleCaptionTables::secondWord(c.kind), QString::fromUtf8(c.second)) << k;
        EXPECT_EQ(ScaleCaptionTables::thirdWord(c.kind), QString::fromUtf8(c.third)) << k;
        EXPECT_EQ(ScaleCaptionTables::unitCaption(c.kind), QString::fromUtf8(c.unit)) << k;
        EXPECT_EQ(ScaleCaptionTables::widestSample(c.kind), QString::fromUtf8(c.widest)) << k;
    }
    EXPECT_EQ(ScaleCaptionTables::shownCaption(ScaleAxisKind::Frequency, true), QStringLiteral("Hz"));
    EXPECT_EQ(ScaleCaptionTables::shownCaption(ScaleAxisKind::Frequency, false), QStringLiteral("Frequency (Hz)"));
}

class GermanCaptions : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override
    {
        static const std::map<std::string, const char*> texts = {
            {"Frequency (Hz)", "Frequenz (Hz)"},
            {"First Resonance Frequency", "Erste Resonanz"},
            {"Amplitude", "Aus  schlag"},
        };
        const auto found = texts.find(source);
        return found == texts.end() ? QString() : QString::fromUtf8(found->second);
    }
};

TEST(ScaleCaptionTables, LanguageSwitchRebuildsEveryTable)
{
    ScaleCaptionTables::build(true);
    GermanCaptions german;
    QCoreApplication::installTranslator(&german);
    ScaleCaptionTables::build(false);
    EXPECT_EQ(ScaleCaptionTables::caption(ScaleAxisKind::Frequency), QStringLiteral("Frequency (Hz)"))
        << "built tables are kept without force";
    buildScaleCaptionTables(true);
    QCoreApplication::removeTranslator(&german);

    EXPECT_EQ(ScaleCaptionTables::caption(ScaleAxisKind::Frequency), QStringLiteral("Frequenz (Hz)"));
    EXPECT_EQ(ScaleCaptionTables::firstWord(ScaleAxisKind::Frequency), QStringLiteral("Frequenz"));
    EXPECT_EQ(ScaleCaptionTables::unitCaption(ScaleAxisKind::Frequency), QStringLiteral("Hz"));
    // Two words now: no English third word is left behind.
    EXPECT_EQ(ScaleCaptionTables::secondWord(ScaleAxisKind::FirstResonance), QStringLiteral("Resonanz"));
    EXPECT_EQ(ScaleCaptionTables::thirdWord(ScaleAxisKind::FirstResonance), QString());
    // A run of blanks separates once.
    EXPECT_EQ(ScaleCaptionTables::secondWord(ScaleAxisKind::Amplitude), QStringLiteral("schlag"));
    EXPECT_EQ(ScaleCaptionTables::caption(ScaleAxisKind::Decibel), QStringLiteral("dB"));
    EXPECT_EQ(ScaleCaptionTables::widestSample(ScaleAxisKind::Frequency), QStringLiteral("200000"));

    ScaleCaptionTables::build(true);
    EXPECT_EQ(ScaleCaptionTables::thirdWord(ScaleAxisKind::FirstResonance), QStringLiteral("Frequency"));
}

TEST(ScaleLabelText, NumbersWithAPointWhateverTheLocale)
{
    const struct
    {
        double value;
        int decimals;
        int size;
        const char* text;
    } cases[] = {
        {500.0, 0, 64, "500"},        {0.5, 1, 64, "0.5"},         {2.5, 0, 64, "3"},
        {-2.5, 0, 64, "-3"},          {1234.5678, 2, 64, "1234.57"}, {-143.0, 0, 64, "-143"},
        {-0.4, 0, 64, "0"},           {-2.7e-17, 1, 64, "0.0"},     {-0.05, 1, 64, "-0.1"},
        {123456.0, 0, 4, "123"},
    };
    for (const auto& c : cases) {
        char buffer[64] = "x";
        formatScaleNumber(buffer, c.size, c.value, c.decimals);
        EXPECT_STREQ(buffer, c.text) << c.value << " " << c.decimals;
    }
    // Absurd decimals are cut to the buffer, never written past it.
    char longText[64];
    formatScaleNumber(longText, sizeof longText, 0.125, 300);
    EXPECT_EQ(std::string(longText), "0.125" + std::string(58, '0'));
    char untouched[4] = "abc";
    formatScaleNumber(untouched, 0, 1.0, 0);
    EXPECT_STREQ(untouched, "abc");
}

TEST(ScaleLabelText, WidestSampleAndDigitReplacement)
{
    EXPECT_EQ(widestLabelSample(0.0, 9999.0), 10000.0);
    EXPECT_EQ(widestLabelSample(0.0, 4191.0), 4191.0);
    EXPECT_EQ(widestLabelSample(0.0, 4000.0), 4001.0);
    EXPECT_EQ(widestLabelSample(-144.0, 0.0), -143.0);
    EXPECT_EQ(widestLabelSample(-1.0, 1.0), 0.0);
    EXPECT_EQ(widestLabelSample(0.0, 2.6), 4.0);

    EXPECT_EQ(replaceDigitsByZero(QStringLiteral("-143")), QStringLiteral("-000"));
    EXPECT_EQ(replaceDigitsByZero(QStringLiteral("1:05.3")), QStringLiteral("0:00.0"));
    // Other scripts' decimal digits, also outside the basic plane (mathematical digits).
    EXPECT_EQ(replaceDigitsByZero(QString::fromUtf8("\u0661\u0662,\u0967")), QStringLiteral("00,0"));
    EXPECT_EQ(replaceDigitsByZero(QString::fromUtf8("\U0001D7D9x")), QStringLiteral("0x"));
    EXPECT_EQ(replaceDigitsByZero(QString::fromUtf8("\u00B2h")), QString::fromUtf8("\u00B2h")) << "a superscript is no decimal digit";
}

} // namespace ScaleCaptionTablesTests
