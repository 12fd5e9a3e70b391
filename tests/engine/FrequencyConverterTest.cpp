// Frequency and note conversion: note names in the four notations, nearest notes and cents at
// several concert pitches, snapping to naturals, key positions on an axis, and robustness against
// frequencies and concert pitches that are not positive numbers.
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace FrequencyConverterTestHelpers {

const std::string sharpSign = "\xE2\x99\xAF"; // U+266F
const std::string flatSign = "\xE2\x99\xAD"; // U+266D

FrequencyConverter notesWith(int notation, bool sharps, double a1Freq = 440.0)
{
    FrequencyConverter c(a1Freq);
    c.setNotation(unsigned(notation));
    c.useSharpAccidental = sharps;
    c.buildNoteTables();
    return c;
}

} // namespace FrequencyConverterTestHelpers

using namespace FrequencyConverterTestHelpers;

TEST(FrequencyConverterNames, NamesInTheFourNotations)
{
    struct Case
    {
        int index;
        const char* helmholtz;
        std::string scientific;
        const char* piano;
        std::string solfege;
        bool sharps;
    };
    const Case cases[] = {
        {0, "C2", "C0", "C", "do-1", true},
        {9, "A2", "A0", "A1", "la-1", true},
        {24, "C", "C2", "C16", "do1", true},
        {36, "c", "C3", "C28", "do2", true},
        {48, "c1", "C4", "C40", "do3", true},
        {57, "a1", "A4", "A49", "la3", true},
        {61, "cis2", "C" + sharpSign + "5", "C#53", "do" + sharpSign + "4", true},
        {61, "des2", "D" + flatSign + "5", "Db53", "re" + flatSign + "4", false},
        {70, "ais2", "A" + sharpSign + "5", "A#62", "la" + sharpSign + "4", true},
        {70, "b2", "B" + flatSign + "5", "Bb62", "si" + flatSign + "4", false},
        {96, "c5", "C8", "C88", "do7", true},
        {156, "c10", "C13", "C148", "do12", true},
        {8, "Gis2", "G" + sharpSign + "0", "G#", "sol" + sharpSign + "-1", true},
        {35, "H", "B2", "B27", "si1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(notesWith(0, c.sharps).getNoteName(c.index), c.helmholtz);
        EXPECT_EQ(notesWith(1, c.sharps).getNoteName(c.index), c.scientific);
        EXPECT_EQ(notesWith(2, c.sharps).getNoteName(c.index), c.piano);
        EXPECT_EQ(notesWith(3, c.sharps).getNoteName(c.index), c.solfege);
        EXPECT_EQ(notesWith(3, c.sharps).getNoteNameQ(c.index), QString::fromStdString(c.solfege));
    }
    // Indices outside the table read the nearest entry instead of beyond it.
    const FrequencyConverter c = notesWith(1, true);
    EXPECT_EQ(c.getNoteName(-5), "C0");
    EXPECT_EQ(c.getNoteName(1000), "C13");
}

TEST(FrequencyConverterNames, NotationSettingAndSamples)
{
    FrequencyConverter c(440.0);
    EXPECT_EQ(c.getNotation(), 1);
    c.setNotation(7);
    EXPECT_EQ(c.getNotation(), 1);
    c.setNotation(3);
    EXPECT_EQ(c.getNoteName(57), "A4") << "setNotation does not rebuild";
    c.buildNoteTables();
    EXPECT_EQ(c.getNoteName(57), "la3");
    EXPECT_EQ(c.getLowestNoteSample(), "mi0");
    c.setNotation(2);
    EXPECT_EQ(c.getLowestNoteSample(), "C0");

    const FrequencyConverter s = notesWith(1, true);
    EXPECT_DOUBLE_EQ(s.frequencyForNoteName("A4"), 440.0);
    EXPECT_NEAR(s.frequencyForNoteName("C" + sharpSign + "5"), 554.365, 1e-3);
    EXPECT_EQ(s.frequencyForNoteName("D" + flatSign + "5"), 0.0) << "only sharp names are looked up";
    EXPECT_EQ(s.frequencyForNoteName(""), 0.0);
    EXPECT_EQ(s.frequencyForNoteName("A4 "), 0.0);
}

TEST(FrequencyConverterNotes, NearestNoteAndCentsAt440)
{
    struct Case
    {
        double frequency;
        int index;
        std::string name;
        int cents;
    };
    const Case cases[] = {
        {440.0, 57, "A4", 0},
        {445.0, 57, "A4", 20},
        {430.0, 57, "A4", -40},
        {16.0, 0, "C0", -38},
        {18000.0, 121, "C" + sharpSign + "10", 25},
        {261.6255653005986, 48, "C4", 0},
    };
    const FrequencyConverter c = notesWith(1, true);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.frequency);
        EXPECT_EQ(c.getNoteIndex(k.frequency, false), k.index);
        std::string name;
        float cents = 0.0f;
        EXPECT_EQ(c.getNoteAndCents(k.frequency, name, cents), k.cents);
        EXPECT_EQ(name, k.name);
        EXPECT_NEAR(c.roundToNoteFrequency(k.frequency), c.getNoteFrequency(k.index), 1e-9);
    }
    char buffer[32];
    EXPECT_EQ(c.formatNoteAndCents(445.0, buffer, sizeof buffer), 8);
    EXPECT_STREQ(buffer, "A4+20ct ");
    c.formatNoteAndCents(430.0, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "A4-40ct ");
    c.formatNoteAndCents(440.0, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "A4+ 0ct ");
    EXPECT_EQ(c.formatNoteAndCents(445.0, buffer, 4), 3) << "a short buffer is cut and terminated";
    EXPECT_STREQ(buffer, "A4+");

    EXPECT_NEAR(c.getLowestNoteFrequency(), 16.3516, 1e-4);
    EXPECT_NEAR(c.getNoteFrequency(156), 133952.289, 1e-3);
    EXPECT_NEAR(c.getNoteFrequency(157), 2.0 * c.getNoteFrequency(145), 1e-6) << "computed beyond the table";
    EXPECT_NEAR(c.centsAboveLowestNote(440.0), 5700.0, 1e-9);
}

TEST(FrequencyConverterNotes, OtherConcertPitches)
{
    const FrequencyConverter at442 = notesWith(1, true, 442.0);
    const FrequencyConverter at415 = notesWith(1, true, 415.0);
    std::string name;
    float cents = 0.0f;

    EXPECT_EQ(at442.getNoteIndex(442.0, false), 57);
    EXPECT_EQ(at442.getNoteAndCents(440.0, name, cents), -8);
    EXPECT_EQ(name, "A4");
    EXPECT_NEAR(at442.getNoteFrequency(69), 884.0, 1e-9);

    // At 415 Hz the A of 440 Hz is an A sharp, 1.27 cents high.
    EXPECT_EQ(at415.getNoteIndex(440.0, false), 58);
    EXPECT_EQ(at415.getNoteAndCents(440.0, name, cents), 1);
    EXPECT_NEAR(cents, 1.2706, 1e-3);
    EXPECT_EQ(name, "A" + sharpSign + "4");
    EXPECT_NEAR(at415.getLowestNoteFrequency(), 415.0 * 0.03716272234383494, 1e-12);

    // The user's converter may change; the standard one stays at 440 Hz.
    FrequencyConverter& user = FrequencyConverter::getInstance();
    user.a1Freq = 415.0;
    user.buildNoteTables();
    EXPECT_EQ(FrequencyConverter::getStandardInstance().getNoteIndex(440.0, false), 57);
    EXPECT_DOUBLE_EQ(FrequencyConverter::getStandardInstance().a1Freq, 440.0);
    user.a1Freq = 440.0;
    user.buildNoteTables();
}

TEST(FrequencyConverterNotes, FrequenciesAndConcertPitchesThatAreNoNumbersStayInsideTheTables)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const FrequencyConverter c = notesWith(1, true);
    for (double f : {0.0, -440.0, nan, -inf, 1.0, 16.0}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(c.getNoteIndex(f, false), 0);
        EXPECT_EQ(c.getNoteIndex(f, true), 0);
        EXPECT_EQ(c.getNoteListRow(f), 120);
    }
    for (double f : {inf, 1e300, 140000.0}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(c.getNoteIndex(f, false), 156);
        EXPECT_EQ(c.getNoteListRow(f), -1);
        EXPECT_EQ(c.getNaturalNoteListRow(f), -1);
    }
    char buffer[32];
    EXPECT_GT(c.formatNoteAndCents(nan, buffer, sizeof buffer), 0);

    // A concert pitch written directly may be anything; indices still stay within 0..156.
    for (double a : {0.0, -440.0, nan, inf}) {
        SCOPED_TRACE(a);
        FrequencyConverter broken(440.0);
        broken.a1Freq = a;
        broken.buildNoteTables();
        for (double f : {440.0, 0.0, nan, 1e9}) {
            const int i = broken.getNoteIndex(f, true);
            EXPECT_GE(i, 0);
            EXPECT_LE(i, 156);
        }
        EXPECT_EQ(broken.getKeyPosition(57), 131);
    }
}

TEST(FrequencyConverterNotes, SnappingToNaturals)
{
    const FrequencyConverter c = notesWith(1, true);
    const double below = c.getNoteFrequency(48);
    const double above = c.getNoteFrequency(50);
    struct Case
    {
        double frequency;
        int plain;
        int snapped;
    };
    const Case cases[] = {
        {277.183, 49, 48}, // C sharp 4 itself: 15.56 Hz above C4, 16.48 Hz below D4
        {285.0, 49, 50}, // nearer to D
        {(below + above) / 2.0, 49, 50}, // equally far in Hz: up
        {440.0, 57, 57}, // a natural stays
        {466.164, 58, 57}, // A sharp 4 goes down to A4
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.frequency);
        EXPECT_EQ(c.getNoteIndex(k.frequency, false), k.plain);
        EXPECT_EQ(c.getNoteIndex(k.frequency, true), k.snapped);
    }
    // Flats change only the names.
    const FrequencyConverter flats = notesWith(1, false);
    EXPECT_EQ(flats.getNoteIndex(277.183, false), 49);
    EXPECT_EQ(flats.getNoteIndex(277.183, true), 48);
    EXPECT_EQ(flats.getNoteName(49), "D" + flatSign + "4");
}

TEST(FrequencyConverterKeys, KeyPositionsNaturalsAndNoteLists)
{
    const FrequencyConverter c = notesWith(1, true);
    const std::pair<int, int> positions[] = {{0, -1}, {1, 2}, {2, 3}, {4, 7}, {11, 23}, {12, 27},
                                             {57, 131}, {120, 279}, {156, 363}};
    for (const auto& [index, position] : positions)
        EXPECT_EQ(c.getKeyPosition(index), position) << index;

    EXPECT_NEAR(c.getKeyUnitFrequency(c.getKeyPosition(24)), 63.807, 1e-3);
    EXPECT_NEAR(c.getKeyUnitFrequency(c.getKeyPosition(96) + 4), 4508.721, 1e-3);
    EXPECT_NEAR(c.getKeyUnitFrequency(-1), c.getLowestNoteFrequency() / 1.0250642119658746, 1e-12);
    EXPECT_NEAR(c.getKeyUnitFrequency(392), c.getLowestNoteFrequency() * std::exp2(14.0), 1e-6)
        << "computed beyond the table";

    EXPECT_EQ(c.getNaturalIndex(0), 0);
    EXPECT_EQ(c.getNaturalIndex(1), -1);
    EXPECT_EQ(c.getNaturalIndex(2), 1);
    EXPECT_EQ(c.getNaturalIndex(12), 7);
    EXPECT_EQ(c.getNaturalIndex(57), 33);
    EXPECT_EQ(c.getNaturalIndex(156), 91);
    EXPECT_EQ(c.getNaturalKeyCentre(0), 1);
    EXPECT_EQ(c.getNaturalKeyCentre(33), 133);
    EXPECT_EQ(c.getNaturalKeyCentre(92), 0);
    EXPECT_EQ(c.getNaturalKeyCentre(-1), 0);

    ASSERT_EQ(c.getNaturalNoteList().size(), 71u);
    ASSERT_EQ(c.getAllNoteList().size(), 121u);
    EXPECT_EQ(c.getNaturalNoteList().front(), 120);
    EXPECT_EQ(c.getNaturalNoteList()[1], 119);
    EXPECT_EQ(c.getNaturalNoteList().back(), 0);
    EXPECT_EQ(c.getNoteListRow(440.0), 63);
    EXPECT_EQ(c.getAllNoteList()[63], 57);
    EXPECT_EQ(c.getNaturalNoteListRow(440.0), 37);
    EXPECT_EQ(c.getNaturalNoteList()[37], 57);
    EXPECT_EQ(c.getNaturalNoteListRow(277.183), 42) << "C4 after snapping";
    EXPECT_EQ(c.getNaturalNoteList()[42], 48);
}

TEST(FrequencyConverterKeys, KeyPixelsOnAnAxisOfOnePixelPerKeyUnit)
{
    const FrequencyConverter c = notesWith(1, true);
    // 13 octaves from the lowest note over 364 pixels: key unit u lies at pixel u.
    LinLogConverter axis(1.0);
    axis.setRange(false, c.getLowestNoteFrequency(), c.getLowestNoteFrequency() * std::exp2(13.0));
    axis.setNumPixels(364);

    double exact = 0.0;
    EXPECT_NEAR(c.getNoteScaleValue(131, axis), 131.0, 1e-9);
    EXPECT_EQ(c.getNotePixelBounds(131, axis, &exact), 131);
    EXPECT_NEAR(exact, 131.0, 1e-9);
    EXPECT_EQ(c.getNotePixel(131, axis), 364 - 1 - 131);
    EXPECT_NEAR(c.getNotePixelF(131, axis), 232.0, 1e-9);
    EXPECT_NEAR(c.getUnitScaleValue(2.5, axis), 2.5, 1e-9);
    EXPECT_NEAR(c.getUnitPixelF(2.5, axis), 360.5, 1e-9);
    EXPECT_NEAR(c.getNoteScaleValue(-5, axis), -5.0, 1e-9) << "units outside the table are computed";
    EXPECT_NEAR(c.centsOverPixels(28, axis), 1200.0, 1e-6);

    LinLogConverter linear(1.0);
    linear.setScaleMode(0, false);
    linear.setRange(false, 100.0, 300.0);
    linear.setNumPixels(200);
    EXPECT_NEAR(c.centsOverPixels(100, linear), 1731.2340490667561 * std::log(201.0 / 101.0), 1e-9);
    linear.setRange(false, -5.0, 195.0); // pixel 1 is -4 Hz, pixel 11 is 6 Hz
    EXPECT_EQ(c.centsOverPixels(10, linear), 0.0) << "no cents across 0 Hz";
}
