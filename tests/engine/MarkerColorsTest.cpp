// Marker colours and glyphs: golden-ratio hues, the variants, the outline colour and the glyph
// painted per kind into a cell.
#include "Engine/session/MarkerColors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace MarkerColorsTests {

QColor colourOf(int code)
{
    return QColor(code & 0xFF, (code >> 8) & 0xFF, (code >> 16) & 0xFF);
}

TEST(MarkerColors, AutomaticHuesAndVariants)
{
    // Hue steps by the golden ratio's conjugate (0, 0.618, 0.236, ...); 8-bit channels give a
    // hue within 0.01 of it.
    const double hues[] = {0.0, 0.618, 0.236, 0.854};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(colourOf(autoMarkerColor(i, 0)).hslHueF(), hues[i], 0.01) << i;
    EXPECT_EQ(autoMarkerQColor(2, 0).rgb(), colourOf(autoMarkerColor(2, 0)).rgb());
    for (int i = 0; i < 6; ++i) {
        EXPECT_LT(colourOf(autoMarkerColor(i, 1)).hslSaturationF(), colourOf(autoMarkerColor(i, 0)).hslSaturationF());
        EXPECT_GT(colourOf(autoMarkerColor(i, 5)).lightnessF(), colourOf(autoMarkerColor(i, 0)).lightnessF());
    }
    // Consecutive markers differ clearly.
    EXPECT_NE(autoMarkerColor(0, 0), autoMarkerColor(1, 0));
}

TEST(MarkerColors, OutlineLighterWhenHighlightedDarkerOtherwise)
{
    const int fill = autoMarkerColor(1, 0);
    const double l = colourOf(fill).lightnessF();
    EXPECT_NEAR(colourOf(adjustMarkerColor(fill, false, 2.5, 1.0)).lightnessF(), 0.8 * l, 0.01);
    EXPECT_NEAR(colourOf(adjustMarkerColor(fill, true, 2.5, 1.0)).lightnessF(), 0.98, 0.01); // capped
    EXPECT_NEAR(colourOf(adjustMarkerColor(fill, true, 1.2, 1.0)).lightnessF(), 1.2 * l, 0.01);
}

TEST(MarkerColors, IconsAndGlyphsPerKind)
{
    struct Case
    {
        int kind;
        bool icon;
        int iconIndex;
        bool glyph;
    };
    const Case cases[] = {{0, false, -1, true}, {1, false, -1, true}, {2, true, 6, false}, {3, true, 1, false},
                          {4, true, 2, false},  {5, false, -1, true}, {6, true, -1, false}, {9, true, -1, false}};
    const int fill = 0x0000FF; // red
    for (const Case& c : cases) {
        EXPECT_EQ(markerUsesIcon(c.kind), c.icon) << c.kind;
        EXPECT_EQ(markerIconIndex(c.kind), c.iconIndex) << c.kind;
        QImage cell(32, 16, QImage::Format_ARGB32);
        cell.fill(Qt::transparent);
        {
            QPainter p(&cell);
            paintMarkerGlyph(fill, c.kind, false, p, 0, 0, 32, 16);
        }
        // The glyph is a 16-pixel square centred horizontally: columns 8..23.
        EXPECT_EQ(qAlpha(cell.pixel(16, 8)) != 0, c.glyph) << c.kind;
        EXPECT_EQ(qAlpha(cell.pixel(3, 8)), 0) << c.kind;
        EXPECT_EQ(qAlpha(cell.pixel(28, 8)), 0) << c.kind;
        if (c.glyph) {
            EXPECT_EQ(QColor(cell.pixel(16, 8)), colourOf(fill)) << c.kind;
        }
    }
    // Shapes: the triangle points down (wide at the top, empty bottom corners), the rectangle
    // leaves the top quarter empty, the circle its corners.
    auto paint = [](int kind) {
        QImage cell(16, 16, QImage::Format_ARGB32);
        cell.fill(Qt::transparent);
        QPainter p(&cell);
        paintMarkerGlyph(0x0000FF, kind, false, p, 0, 0, 16, 16);
        p.end();
        return cell;
    };
    const QImage triangle = paint(5), rect = paint(0), circle = paint(1);
    EXPECT_NE(qAlpha(triangle.pixel(3, 3)), 0);
    EXPECT_EQ(qAlpha(triangle.pixel(3, 12)), 0);
    EXPECT_EQ(qAlpha(rect.pixel(8, 1)), 0);
    EXPECT_NE(qAlpha(rect.pixel(2, 8)), 0);
    EXPECT_EQ(qAlpha(circle.pixel(1, 1)), 0);
    EXPECT_NE(qAlpha(circle.pixel(8, 8)), 0);
    // A cell without width paints nothing.
    QImage empty(8, 8, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    QPainter p(&empty);
    paintMarkerGlyph(0x0000FF, 0, false, p, 0, 0, 0, 8);
    p.end();
    EXPECT_EQ(empty, [] { QImage e(8, 8, QImage::Format_ARGB32); e.fill(Qt::transparent); return e; }());
}

} // namespace MarkerColorsTests
