// Where the spectrum pane puts a spectrum: level and frequency NDC in both orientations, the fill's
// matrix turning (frequency, level) upright for a vertical frequency axis, and the harmonic label
// anchors (quiet harmonics skipped, the count stopping at the last bin).
#include "views/painters/SpectrumGeometry.h"

#include "Engine/settings/LinLogConverter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
LinLogConverter linearAxis(int pixels)
{
    LinLogConverter axis(1.0);
    axis.setScaleMode(LinLogConverter::linearMode, false);
    axis.setRange(false, 0.0, double(pixels));
    axis.setNumPixels(pixels);
    return axis;
}
} // namespace

TEST(SpectrumGeometry, MapsLevelsAndFrequenciesInBothOrientations)
{
    // Level axis -100 .. 0 dB.
    struct Case
    {
        bool vertical;
        double pixel, level;
        QPointF curve; // NDC
        double levelPixel;
    };
    const Case cases[] = {
        // Horizontal frequency axis, 200 x 100: pixel 49.5 + 0.5 is the middle; -20 dB is 20 rows
        // below the top.
        {false, 99.5, -20.0, {0.0, 0.6}, 20.0},
        {false, 0.0, -100.0, {-1.0 + 1.0 / 200.0, -1.0}, 100.0},
        // Vertical frequency axis, 100 x 200: the level runs to the right.
        {true, 99.5, -20.0, {0.6, 0.0}, 80.0},
        {true, 0.0, 0.0, {1.0, -1.0 + 1.0 / 200.0}, 100.0},
    };
    for (const Case& c : cases) {
        const SpectrumGeometry g(c.vertical, c.vertical ? 100 : 200, c.vertical ? 200 : 100, 0.0, 100.0);
        const QPointF p = g.curvePoint(c.pixel, c.level);
        EXPECT_NEAR(p.x(), c.curve.x(), 1e-9) << c.vertical << " " << c.pixel;
        EXPECT_NEAR(p.y(), c.curve.y(), 1e-9) << c.vertical << " " << c.pixel;
        EXPECT_NEAR(g.levelPixel(c.level), c.levelPixel, 1e-9);
        // The fill point lies where the curve point does, once through the fill matrix (half a
        // pixel lower along the frequency axis).
        const QPointF f = g.fillMatrix().map(g.fillPoint(c.pixel + 0.5, c.level));
        EXPECT_NEAR(f.x(), p.x(), 1e-6);
        EXPECT_NEAR(f.y(), p.y(), 1e-6);
    }
    // A zero range puts every level in the middle instead of dividing by zero.
    EXPECT_EQ(SpectrumGeometry(true, 100, 100, 0.0, 0.0).levelNdc(-30.0), 0.0);
}

TEST(SpectrumGeometry, LabelsHarmonicsBesideTheCurveUpToTheLastBin)
{
    // 200 bins of 1 Hz at -80 dB, the third harmonic of 30 Hz below -100 dB.
    std::vector<float> levels(200, -80.0f);
    levels[90] = -120.0f;
    const LinLogConverter axis = linearAxis(200);
    std::vector<SpectrumGeometry::Harmonic> out;

    SpectrumGeometry(false, 200, 100, 0.0, 100.0).harmonics(levels.data(), 200, 30.0, 1.0, axis, out);
    // 210 Hz would be bin 199, the last: the labels stop at 180 Hz.
    std::vector<int> indices;
    for (const auto& h : out)
        indices.push_back(h.index);
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 3, 4, 5}));
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0].anchor, QPoint(30, 80));
    EXPECT_EQ(out[2].anchor, QPoint(120, 80));

    SpectrumGeometry(true, 100, 200, 0.0, 100.0).harmonics(levels.data(), 200, 30.0, 1.0, axis, out);
    ASSERT_EQ(out.size(), 5u);
    // Rows from the top of a 200-pixel axis; x right of the level (-80 dB: 20 of 100 pixels).
    EXPECT_EQ(out[0].anchor, QPoint(20, 169));
    EXPECT_EQ(out[4].anchor, QPoint(20, 19));

    // A 16th harmonic inside the range is the last; no fundamental, no labels.
    SpectrumGeometry(false, 200, 100, 0.0, 100.0).harmonics(levels.data(), 200, 5.0, 1.0, axis, out);
    EXPECT_EQ(out.size(), 16u);
    EXPECT_EQ(out.back().index, 15);
    SpectrumGeometry(false, 200, 100, 0.0, 100.0).harmonics(levels.data(), 200, 0.0, 1.0, axis, out);
    EXPECT_TRUE(out.empty());
}
