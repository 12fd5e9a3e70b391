// The handle atlas at two cell sizes and device pixel ratios 1 and 2: every cell that holds a glyph
// shows the glyph's own colour at its centre (from the colour-table entries the glyphs are made
// of), every other cell of the grid stays transparent. With LUMAREL_SCREENSHOT_DIR set, an
// enlarged picture of each atlas is kept there (handle-atlas-<size>-<ratio>.png).
#include "rhi/HandleAtlas.h"

#include "Engine/settings/ColorTable.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace HandleAtlasCellsTest_detail {

QColor entry(const char* name)
{
    for (int i = 0; i < ColorTable::numEntries; ++i)
        if (ColorTable::getEntryName(i) == QLatin1String(name))
            return ColorTable::getColor(i);
    ADD_FAILURE() << "no colour entry " << name;
    return QColor();
}

QColor opaque(QColor c)
{
    c.setAlpha(255);
    return c;
}

struct Palette
{
    QColor F = entry("Sizer Handle Fill");
    QColor S = entry("Selected");
    QColor B = opaque(entry("Frequency Filter Frame Line"));
    QColor D = opaque(entry("Disabled Frequency Filter"));
    QColor B2;
    QColor W{250, 252, 255};
    QColor green{69, 131, 55};
    QColor red{124, 20, 20};
    Palette()
    {
        B2 = B.darker(160);
        B2.setHsvF(B2.hsvHueF(), B2.hsvSaturationF() * 0.6, B2.valueF(), B2.alphaF());
    }
    QColor badge(int state) const { return state == 2 ? D : state == 1 ? B.lighter(120) : B; }
    QColor dimmed(int state) const { return state == 1 || state == 4 ? B2.lighter(120) : B2; }
    QColor centreDot(QColor disc) const
    {
        const QColor dark = disc.darker(300);
        return dark.lightness() <= 49 ? QColor(80, 80, 80) : dark;
    }
};

// `whites` white glyph layers painted over their badge, every layer at the same painter opacity
// a (source-over on a transparent cell), unpremultiplied.
QColor whiteOver(QColor badge, double a, const Palette& p, int whites = 1)
{
    double alpha = a;
    double r = badge.red() * a, g = badge.green() * a, b = badge.blue() * a;
    for (int i = 0; i < whites; ++i) {
        r = p.W.red() * a + r * (1 - a);
        g = p.W.green() * a + g * (1 - a);
        b = p.W.blue() * a + b * (1 - a);
        alpha = a + alpha * (1 - a);
    }
    return QColor(int(std::lround(r / alpha)), int(std::lround(g / alpha)), int(std::lround(b / alpha)));
}

// The colour the glyph of (type, state) shows at its sample point (sampleAt); invalid when the
// point is meant to stay transparent (the middle of the ring).
QColor centreColour(const Palette& p, int type, int state, int size)
{
    const bool selected = state >= 3;
    const double translucent = (state == 1 || state == 4) ? 0.9 : 0.7;
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: return selected ? p.S : p.F;
    case 5: return QColor();
    case 6: return p.green;  // the tick crosses the middle
    case 7: return p.red;    // cross
    case 8: return p.badge(state);
    case 9: return p.green;  // plus
    case 10: return p.red;   // minus
    case 11: return state == 2 ? p.D : p.F;
    case 12: return p.badge(state);
    case 13: return p.centreDot(p.badge(state));
    case 14:
    case 15:
    case 16:
    case 17: return state == 2 ? p.D : p.F;
    case 18: return whiteOver(p.dimmed(state), translucent, p); // the tick
    case 19: return p.dimmed(state);
    case 20: return whiteOver(p.dimmed(state), translucent, p); // the centre dot
    case 21: return p.dimmed(state);
    case 22: // the stroke crosses the middle, over the pupil from size 22 on
        return state == 2 ? whiteOver(p.B2, 0.35, p, size >= 22 ? 2 : 1) : p.W;
    case 24: // the middle dot
        return state == 2 ? whiteOver(p.B2, 0.35, p) : p.W;
    case 23:
        if (size >= 22)
            return state == 2 ? whiteOver(p.B2, 0.35, p) : p.W;
        return selected ? p.S : p.B2;
    default: return QColor();
    }
}

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 && std::abs(a.blue() - b.blue()) <= 6;
}

bool painted(const QImage& image, const QRect& cell)
{
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (image.pixelColor(x, y).alpha() > 0)
                return true;
    return false;
}

int statesOf(int type)
{
    return (type >= 5 && type <= 17) ? 3 : 5;
}

void saveEnlarged(const QImage& atlas, int size, int ratio)
{
    const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    const int zoom = 8 / ratio;
    QImage big(atlas.width() * zoom, atlas.height() * zoom, QImage::Format_ARGB32);
    big.fill(QColor(128, 128, 128));
    QPainter painter(&big);
    QImage plain = atlas;
    plain.setDevicePixelRatio(1.0);
    painter.drawImage(big.rect(), plain);
    painter.setPen(QColor(0, 200, 255, 120));
    for (int c = 0; c <= 6; ++c)
        painter.drawLine((1 + c * size) * ratio * zoom, 0, (1 + c * size) * ratio * zoom, big.height());
    for (int r = 0; r <= 21; ++r)
        painter.drawLine(0, r * size * ratio * zoom, big.width(), r * size * ratio * zoom);
    painter.end();
    big.save(QDir(dir).filePath(QStringLiteral("handle-atlas-%1-%2.png").arg(size).arg(ratio)));
}

TEST(HandleAtlasCells, EveryGlyphAtItsCellAndTheRestTransparent)
{
    const Palette p;
    for (const int size : {15, 23})
        for (const int ratio : {1, 2}) {
            SCOPED_TRACE("size " + std::to_string(size) + " ratio " + std::to_string(ratio));
            HandleAtlas& atlas = HandleAtlas::getInstance();
            atlas.create(size, true, ratio);
            const QImage& image = atlas.image;
            ASSERT_EQ(image.size(), QSize((6 * size + 1) * ratio, 21 * size * ratio));
            saveEnlarged(image, size, ratio);

            std::set<std::pair<int, int>> covered; // grid cells (column, row) in units of size
            for (int type = 0; type < HandleAtlas::glyphCount; ++type)
                for (int state = 0; state < statesOf(type); ++state) {
                    SCOPED_TRACE("type " + std::to_string(type) + " state " + std::to_string(state));
                    const QRect cell = atlas.getSourceRect(type, state);
                    ASSERT_TRUE(painted(image, cell));
                    for (int x = cell.left(); x < cell.right(); x += size * ratio)
                        for (int y = cell.top(); y < cell.bottom(); y += size * ratio)
                            covered.insert({(x / ratio - 1) / size, y / ratio / size});
                    // Ticks are sampled on their long stroke; the grip pills beside their lines.
                    QPointF f(0.5, 0.5);
                    if (type == 6 || type == 18)
                        f = QPointF(0.575, 0.475);
                    if (type == 15)
                        f = QPointF(0.85, 0.5);
                    if (type == 17)
                        f = QPointF(0.5, 0.85);
                    const QPoint at(cell.left() + int(f.x() * cell.width()), cell.top() + int(f.y() * cell.height()));
                    const QColor expected = centreColour(p, type, state, size);
                    const QColor got = image.pixelColor(at);
                    if (!expected.isValid()) {
                        EXPECT_EQ(got.alpha(), 0);
                        continue;
                    }
                    EXPECT_GT(got.alpha(), 0);
                    EXPECT_TRUE(near(opaque(got), expected))
                        << "got " << got.name().toStdString() << " expected " << expected.name().toStdString();
                }
            for (int column = 0; column < 6; ++column)
                for (int row = 0; row < 21; ++row)
                    if (covered.count({column, row}) == 0) {
                        const QRect cell((1 + column * size) * ratio, row * size * ratio, size * ratio, size * ratio);
                        EXPECT_FALSE(painted(image, cell)) << "cell " << column << "/" << row;
                    }
        }
}

} // namespace HandleAtlasCellsTest_detail
