// The voice-range chart's staff geometry and hit test: staff positions and line frequencies,
// where a tone note goes (accidentals by the sharp or flat preference, ledger lines, the octave
// shift of the horizontal staff), columns and rows with the narrow-column limit, and centre mode,
// including a linear axis that starts at 0 Hz.
#include "views/voicerange/AmbitusStaff.h"

#include "Engine/settings/AmbitusData.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace AmbitusStaffTests {

using namespace AmbitusStaff;

LinLogConverter axis(int mode, double low, double high, int pixels, bool vertical)
{
    LinLogConverter c(1.0);
    c.setScaleMode(mode, false);
    c.setRange(false, low, high);
    c.setNumPixels(pixels);
    c.setCountFromEnd(vertical);
    return c;
}

Options::AmbitusData::Range range(double outerStart, double innerStart, double innerEnd, double outerEnd,
                                  double center)
{
    Options::AmbitusData::Range r("r", 0, -1, outerStart, innerStart, innerEnd, outerEnd);
    r.center = center;
    return r;
}

TEST(AmbitusStaff, StaffPositionsStepsAndLineFrequencies)
{
    ASSERT_DOUBLE_EQ(FrequencyConverter::getInstance().getNoteFrequency(57), 440.0);
    const struct
    {
        int note;
        int position;
        int step;
    } cases[] = {{0, 6 - 28 + 21, 0},  {48, 3 * 28 + 27, 28}, {49, 3 * 28 + 30, -1}, {52, 3 * 28 + 35, 30},
                 {55, 3 * 28 + 43, 32}, {57, 131, 33},          {58, 134, -1},         {59, 135, 34},
                 {60, 4 * 28 + 27, 35}, {65, 4 * 28 + 39, 38}};
    for (const auto& c : cases) {
        EXPECT_EQ(staffPosition(c.note), c.position) << c.note;
        EXPECT_EQ(diatonicStep(c.note), c.step) << c.note;
    }
    // Every A lies exactly on its frequency; the other naturals split the octave in seven.
    EXPECT_NEAR(stepFrequency(33), 440.0, 1e-9);
    EXPECT_NEAR(stepFrequency(26), 220.0, 1e-9);
    for (int step = 0; step < 60; ++step)
        EXPECT_NEAR(stepFrequency(step + 1) / stepFrequency(step), std::pow(2.0, 1.0 / 7.0), 1e-12) << step;
    EXPECT_NEAR(positionFrequency(staffPosition(57) + 2), 440.0, 1e-9);
}

TEST(AmbitusStaff, BlackKeyNotesTakeTheNeighbouringNaturalWithTheirAccidental)
{
    const NotePlacement sharp = placeNote(49, true); // C-sharp 4
    EXPECT_EQ(sharp.step, 28);
    EXPECT_EQ(sharp.kind, 6);
    EXPECT_EQ(sharp.position, staffPosition(49));
    const NotePlacement flat = placeNote(49, false);
    EXPECT_EQ(flat.step, 29);
    EXPECT_EQ(flat.kind, 7);
    EXPECT_EQ(flat.position, staffPosition(49));
    const NotePlacement natural = placeNote(57, false);
    EXPECT_EQ(natural.step, 33);
    EXPECT_EQ(natural.kind, 5);
}

TEST(AmbitusStaff, LedgerLinesAndTheHorizontalOctaveShift)
{
    const struct
    {
        int step;
        bool horizontal;
        int drawn;
        std::vector<int> lines;
    } cases[] = {
        {28, false, 28, {28}},             // C4: one line
        {14, false, 14, {14, 16}},         // C2: C2 and E2
        {15, false, 15, {16}},             // D2
        {17, true, 17, {}},                // F2 touches the bass staff's lowest line from below
        {5, false, 5, {6, 8, 10, 12, 14, 16}}, // A0 on a vertical axis: where it is
        {5, true, 12, {12, 14, 16}},       // A0 on a horizontal axis: an octave higher
        {42, false, 42, {42, 40}},         // C6
        {47, true, 40, {40}},              // above 46: an octave lower
        {47, false, 47, {46, 44, 42, 40}},
        {18, false, 18, {}},
        {38, true, 38, {}},
    };
    for (const auto& c : cases) {
        int drawn = -100;
        EXPECT_EQ(ledgerSteps(c.step, c.horizontal, &drawn), c.lines) << c.step << " " << c.horizontal;
        EXPECT_EQ(drawn, c.drawn) << c.step;
    }
}

TEST(AmbitusStaff, CentreOctavesAreBoundedAndStartFromOneHertz)
{
    const std::vector<double> expected = {55, 110, 220, 440, 880, 1760};
    EXPECT_EQ(centreOctaves(110.0, 50.0, 2000.0), expected);
    EXPECT_TRUE(centreOctaves(0.0, 50.0, 2000.0).empty());
    EXPECT_TRUE(centreOctaves(-3.0, 50.0, 2000.0).empty());

    // A linear axis from 0 Hz: halving stops at 1..2 Hz, doubling ends at the upper end.
    const std::vector<double> fromZero = centreOctaves(110.0, 0.0, 2000.0);
    ASSERT_FALSE(fromZero.empty());
    EXPECT_GE(fromZero.front(), 1.0);
    EXPECT_LE(fromZero.front(), 2.0);
    EXPECT_LE(fromZero.back(), 2000.0);
    EXPECT_GT(fromZero.back() * 2.0, 2000.0);
    EXPECT_LE(centreOctaves(1e-300, 0.0, 1e300).size(), 64u);
    EXPECT_TRUE(centreOctaves(std::nan(""), 0.0, 2000.0).empty());
}

TEST(AmbitusStaff, ColumnsRowsAndTheNarrowColumnLimit)
{
    LinLogConverter vertical = axis(LinLogConverter::logarithmicMode, 50.0, 2000.0, 400, true);
    Options::AmbitusData profile;
    profile.ranges.clear();
    profile.displayMode = Options::AmbitusData::DisplayByBounds;
    profile.ranges.push_back(range(100.0, 200.0, 400.0, 800.0, 300.0));
    const int y300 = axisPixel(vertical, 300.0);
    // One range in a 300-pixel pane: the column covers x 1 to 299.
    EXPECT_EQ(rangeAt(profile, vertical, true, 300, 400, 0, y300).index, -1);
    RangeHit hit = rangeAt(profile, vertical, true, 300, 400, 299, y300);
    EXPECT_EQ(hit.index, 0);
    EXPECT_DOUBLE_EQ(hit.toneHz, 300.0);
    EXPECT_EQ(hit.rectLeft, 1);
    EXPECT_EQ(hit.rectRight, 299);
    EXPECT_EQ(hit.rectTop, axisPixel(vertical, 800.0));
    EXPECT_EQ(hit.rectBottom, axisPixel(vertical, 100.0));
    EXPECT_LT(hit.rectTop, hit.rectBottom);
    EXPECT_EQ(rangeAt(profile, vertical, true, 300, 400, 100, axisPixel(vertical, 90.0)).index, -1);
    EXPECT_EQ(rangeAt(profile, vertical, true, 300, 400, 100, axisPixel(vertical, 810.0)).index, -1);
    // A centre outside the inner interval plays the interval's middle.
    profile.ranges[0].center = 500.0;
    EXPECT_DOUBLE_EQ(rangeAt(profile, vertical, true, 300, 400, 10, y300).toneHz, 300.0);
    // No centre: drawn but not played.
    profile.ranges[0].center = 0.0;
    EXPECT_EQ(rangeAt(profile, vertical, true, 300, 400, 10, y300).index, -1);

    // Rows on a horizontal axis: the last range in the top row.
    LinLogConverter horizontal = axis(LinLogConverter::logarithmicMode, 50.0, 2000.0, 400, false);
    profile.ranges = {range(100.0, 200.0, 400.0, 800.0, 300.0), range(60.0, 70.0, 80.0, 90.0, 75.0)};
    const int x75 = axisPixel(horizontal, 75.0);
    EXPECT_LT(axisPixel(horizontal, 60.0), axisPixel(horizontal, 90.0));
    EXPECT_EQ(rangeAt(profile, horizontal, false, 400, 100, x75, 10).index, 1);
    EXPECT_EQ(rangeAt(profile, horizontal, false, 400, 100, x75, 60).index, -1); // range 0's row, outside it
    EXPECT_EQ(rangeAt(profile, horizontal, false, 400, 100, axisPixel(horizontal, 300.0), 60).index, 0);
    EXPECT_EQ(rangeAt(profile, horizontal, false, 400, 100, x75, 50).index, -1); // the gap between rows

    // Narrower than 3 pixels per range: nothing hits.
    profile.ranges.assign(5, range(100.0, 200.0, 400.0, 800.0, 300.0));
    EXPECT_EQ(rangeAt(profile, vertical, true, 14, 400, 1, y300).index, -1);
    EXPECT_EQ(rangeAt(profile, vertical, true, 15, 400, 1, y300).index, 0);
    profile.ranges.clear();
    EXPECT_EQ(rangeAt(profile, vertical, true, 300, 400, 10, y300).index, -1);
}

TEST(AmbitusStaff, CentreModeHitsTheCentreInEveryOctave)
{
    Options::AmbitusData profile;
    profile.ranges = {range(0.0, 0.0, 0.0, 0.0, 110.0)};
    profile.displayMode = Options::AmbitusData::DisplayByCenter;
    profile.centRadius = 20.0;
    LinLogConverter log = axis(LinLogConverter::logarithmicMode, 50.0, 2000.0, 600, true);
    for (double f : {55.0, 110.0, 220.0, 440.0, 880.0, 1760.0}) {
        const RangeHit hit = rangeAt(profile, log, true, 60, 600, 30, axisPixel(log, f));
        EXPECT_EQ(hit.index, 0) << f;
        EXPECT_DOUBLE_EQ(hit.toneHz, f);
    }
    EXPECT_EQ(rangeAt(profile, log, true, 60, 600, 30, axisPixel(log, 155.0)).index, -1);

    // A linear axis from 0 Hz answers (an unbounded halving would end at 0 and then double 0 for ever).
    LinLogConverter linear = axis(LinLogConverter::linearMode, 0.0, 2000.0, 2000, true);
    const RangeHit hit = rangeAt(profile, linear, true, 60, 2000, 30, axisPixel(linear, 880.0));
    EXPECT_EQ(hit.index, 0);
    EXPECT_DOUBLE_EQ(hit.toneHz, 880.0);
}

} // namespace AmbitusStaffTests
