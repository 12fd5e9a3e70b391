// The scale painter's distances at each display scale, its font, and the widths and heights it
// answers for the layout.
#include "views/scales/ScalePainter.h"

#include "ScaleTestSupport.h"
#include "views/scales/ScaleCaptionTables.h"
#include "views/scales/ScaleValueMap.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <array>

namespace ScalePainterTests {

using ScaleTestSupport::DisplayScale;

std::array<int, 10> distances(const ScalePainter& p)
{
    return {p.tickGap,      p.captionGap,   p.minorTickLength, p.middleTickLength, p.majorTickLength,
            p.shortTickLength, p.labelSpacing, p.labelExtentGap, p.logLabelGap,   p.captionBand};
}

TEST(ScalePainter, DistancesFollowTheDisplayScaleWhenScaled)
{
    const struct
    {
        double scale;
        bool dpiScaled;
        std::array<int, 10> expected;
    } cases[] = {
        {1.0, true, {1, 2, 1, 2, 3, 2, 3, 4, 1, 3}},
        {1.5, true, {1, 3, 1, 3, 4, 3, 4, 6, 1, 4}}, // truncated products
        {2.0, true, {2, 4, 2, 4, 6, 4, 6, 8, 2, 6}},
        {2.0, false, {1, 2, 1, 2, 3, 2, 3, 4, 1, 3}},
    };
    ScaleValueMap map;
    for (const auto& c : cases) {
        DisplayScale scale(c.scale);
        ScalePainter plain(&map, nullptr, c.dpiScaled);
        EXPECT_EQ(distances(plain), c.expected) << c.scale << " " << c.dpiScaled;
        ScalePainter pane(&map, nullptr, nullptr, c.dpiScaled);
        EXPECT_EQ(distances(pane), c.expected) << c.scale << " " << c.dpiScaled;
        EXPECT_TRUE(pane.timeLabels);
        EXPECT_FALSE(plain.timeLabels);
        EXPECT_EQ(plain.axisKind, ScaleAxisKind::Frequency);
    }
    DisplayScale scale(1.5);
    EXPECT_EQ(sevenUnits(), 10);
}

TEST(ScalePainter, FontAndHeights)
{
    ScaleValueMap map;
    ScalePainter plain(&map, nullptr, false);
    plain.updateFont();
    {
        DisplayScale scale(1.5);
        ScalePainter scaled(&map, nullptr, true);
        scaled.updateFont();
        EXPECT_NEAR(scaled.font.pointSizeF(), plain.font.pointSizeF() * 1.5, 0.01);
        EXPECT_EQ(scaled.fontHeightPx, QFontMetrics(scaled.font).height());
        EXPECT_GT(scaled.fontHeightPx, plain.fontHeightPx);
    }
    EXPECT_EQ(plain.font.weight(), QFont::Normal);
    EXPECT_EQ(plain.fontHeight(), plain.fontHeightPx);
    EXPECT_EQ(plain.pen.color(), ColorTable::getColor(72));

    plain.fontHeightPx = 13;
    EXPECT_EQ(plain.oneAndHalfLineHeight(), 20) << "19.5 rounds away from zero";
    EXPECT_EQ(plain.baseLineY(40), 40 - 13 - 3);
}

TEST(ScalePainter, LabelColumnWidthMeasuresCaptionWordsAndWidestSample)
{
    ScaleValueMap map;
    for (double factor : {1.0, 1.5}) {
        DisplayScale scale(factor);
        ScalePainter p(&map, nullptr, true);
        p.updateFont();
        const QFontMetrics m(p.font);
        auto w = [&](const char* text) { return m.boundingRect(QString::fromUtf8(text)).width(); };
        const int gap = factor == 1.0 ? 4 : 6;
        EXPECT_EQ(p.labelColumnWidth(true), p.majorTickLength + gap + std::max(w("Hz"), w("200000"))) << factor;
        EXPECT_EQ(p.labelColumnWidth(false),
                  p.majorTickLength + gap + std::max({w("Frequency"), w("(Hz)"), w("200000")}))
            << factor;
        p.axisKind = ScaleAxisKind::Amplitude;
        EXPECT_EQ(p.labelColumnWidth(true), p.majorTickLength + gap + w("-1.00")) << "no unit caption";
    }
}

} // namespace ScalePainterTests
