// The pitch colour texture: pitch classes fold by octaves into one pass through the colour map,
// frequencies without a pitch class (zero, negative, infinite, NaN) neither hang the fold nor
// index outside the table, and the three rows hold the pitch, mean and reference colours.
#include "views/painters/PitchColorImage.h"

#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/ColorGradientTable.h"
#include "Engine/settings/LinLogConverter.h"

#include <gtest/gtest.h>

#include <limits>

TEST(PitchColorImage, FoldsFrequenciesByOctaveIntoTheTable)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double frequency;
        int entry;
    };
    const Case cases[] = {
        {110.0, 0},        {55.0, 0},       {27.5, 0},       {220.0, 4095},  {440.0, 4095}, {880.0, 4095},
        {165.0, 2048},     {330.0, 2048},   {82.5, 2048},    {1e-300, -2},   {1e300, -2},   {0.0, -1},
        {-220.0, -1},      {nan, -1},       {inf, -1},       {-inf, -1},
    };
    for (const Case& c : cases) {
        const int entry = PitchColorImage::entryFor(c.frequency);
        if (c.entry == -2) {
            EXPECT_GE(entry, 0) << c.frequency; // extreme but finite: folded, inside the table
            EXPECT_LT(entry, PitchColorImage::tableEntries) << c.frequency;
        } else {
            EXPECT_EQ(entry, c.entry) << c.frequency;
        }
    }
}

TEST(PitchColorImage, RowsHoldPitchClassMeanAndReferenceColours)
{
    // A logarithmic axis of 4 octaves over 400 pixels: 100 pixels per octave from 55 Hz.
    LinLogConverter axis(1.0);
    axis.setScaleMode(LinLogConverter::logarithmicMode, false);
    axis.setRange(false, 55.0, 880.0);
    axis.setNumPixels(400);
    const ColorGradientModel gradient(true);
    PitchColorImage::Colors colors;
    colors.pitchLine = 0x00f0b647u;
    colors.meanPitchLine = 0x000080ffu;
    colors.referencePitchLine = 0x006a00d4u;
    colors.background = 0x00060606u;

    const QImage image = PitchColorImage::build(400, axis, &gradient, colors);
    ASSERT_EQ(image.size(), QSize(400, 3));
    ASSERT_EQ(image.format(), QImage::Format_RGBA8888);
    ColorGradientModel copy(gradient);
    ColorGradientTable table(PitchColorImage::tableEntries, 0);
    copy.fillColorTable(table, colors.background, 0.0f);
    const auto* row0 = reinterpret_cast<const std::uint32_t*>(image.constScanLine(0));
    for (int i = 0; i < 400; ++i) {
        const int entry = PitchColorImage::entryFor(axis.pixelToFrequency(double(i)));
        ASSERT_GE(entry, 0);
        EXPECT_EQ(row0[i], table.colors()[std::size_t(entry)] | 0xff000000u) << "pixel " << i;
    }
    // The same pitch class an octave apart has the same colour.
    EXPECT_EQ(row0[50], row0[150]);
    EXPECT_EQ(row0[150], row0[250]);
    EXPECT_EQ(image.pixel(7, 1), QColor(0xff, 0x80, 0x00).rgb());
    EXPECT_EQ(image.pixel(399, 2), QColor(0xd4, 0x00, 0x6a).rgb());

    // Without a colour map: the pitch line colour everywhere.
    const QImage plain = PitchColorImage::build(400, axis, nullptr, colors);
    for (int i : {0, 199, 399})
        EXPECT_EQ(plain.pixel(i, 0), QColor(0x47, 0xb6, 0xf0).rgb());

    // A linear axis whose first pixels lie below 0 Hz: they have no pitch class and take the
    // pitch colour (and the build ends).
    LinLogConverter linear(1.0);
    linear.setScaleMode(LinLogConverter::linearMode, false);
    linear.setRange(false, 100.0, 1000.0);
    linear.setPixelRange(20.0, 120.0);
    ASSERT_LT(linear.pixelToFrequency(0.0), 0.0);
    const QImage belowZero = PitchColorImage::build(100, linear, &gradient, colors);
    EXPECT_EQ(belowZero.pixel(0, 0), QColor(0x47, 0xb6, 0xf0).rgb());
    EXPECT_NE(belowZero.pixel(99, 0), QColor(0x47, 0xb6, 0xf0).rgb());

    EXPECT_TRUE(PitchColorImage::build(0, axis, &gradient, colors).isNull());
}
