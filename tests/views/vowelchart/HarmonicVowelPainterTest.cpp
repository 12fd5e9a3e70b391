// The harmonic-ratio lines of the vowel chart: where each line enters the chart (bottom or left
// edge), the English and German labels, the shaded region below the 1:1 line, and a clear-only
// pass; checked by the pixels of a known chart.
#include "Engine/settings/ColorTable.h"
#include "views/vowelchart/HarmonicVowelPainter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>

namespace HarmonicVowelPainterTests {

constexpr int width = 500;
constexpr int height = 400;
constexpr int offset = 40;

// Whether a pixel within `radius` of (x, y) has the colour.
bool colourNear(const QImage& image, double x, double y, const QColor& colour, int radius = 1)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = int(x) + dx;
            const int py = int(y) + dy;
            if (image.rect().contains(px, py) && image.pixelColor(px, py).rgb() == colour.rgb())
                return true;
        }
    }
    return false;
}

struct Chart
{
    QImage image{width, height, QImage::Format_RGB32};
    QPainter painter;
    std::optional<HarmonicVowelPainter> painted;
    HarmonicVowelPainter* operator->() { return &*painted; }

    Chart(bool english, bool logarithmic)
    {
        image.fill(Qt::white);
        painter.begin(&image);
        QFont font = painter.font();
        font.setPixelSize(11);
        painter.setFont(font);
        painted.emplace(width, height, &painter, english, offset, height, std::pair{200.0, 1000.0}, std::pair{500.0, 3000.0},
                        logarithmic);
    }
};

TEST(HarmonicVowelPainter, LinesEnterThroughTheBottomOrTheLeftEdge)
{
    for (bool logarithmic : {false, true}) {
        Chart c(true, logarithmic);
        c->draw(false);
        c.painter.end();
        const auto& table = HarmonicVowelPainter::ratioTable();
        struct Case
        {
            int row; // in the table
            double startF1, startF2;
        } cases[] = {
            {0, 500.0, 500.0}, // 1:1 on the bottom edge at F1 = 500 Hz
            {1, 250.0, 500.0}, // the octave on the bottom edge at F1 = 250 Hz
            {2, 200.0, 600.0}, // 3:1 on the left edge at F2 = 600 Hz
        };
        for (const Case& k : cases) {
            const HarmonicVowelPainter::Ratio& r = table[size_t(k.row)];
            const double x = c->x(k.startF1);
            const double y = c->y(k.startF2);
            if (k.startF1 == 200.0)
                EXPECT_NEAR(x, offset, 0.5);
            else
                EXPECT_EQ(int(y), height - 1);
            // Halfway along the line (away from labels), the line's colour.
            const double f1 = (k.startF1 + 1000.0) / 2.0;
            EXPECT_TRUE(colourNear(c.image, c->x(f1), c->y(r.ratio * f1), r.color, 2))
                << r.english << (logarithmic ? " log" : " linear");
        }
        ASSERT_EQ(c->getLabels().size(), table.size());
        EXPECT_EQ(c->getLabels()[0].text, QStringLiteral("unison 1:1"));
    }
}

TEST(HarmonicVowelPainter, GermanLabelsWhereThereAreAny)
{
    Chart c(false, false);
    c->draw(false);
    const auto& labels = c->getLabels();
    ASSERT_EQ(labels.size(), 31u);
    EXPECT_EQ(labels[1].text, QStringLiteral("Oktave 2:1"));
    EXPECT_EQ(labels[12].text, QStringLiteral("Quinte 3:2"));
    EXPECT_EQ(labels[18].text, QStringLiteral("7:2")) << "no German text: the English one";
    EXPECT_EQ(labels[29].text, QStringLiteral("Tritonus 10:7"));
    c->draw(true);
    EXPECT_TRUE(c->getLabels().empty()) << "a clear-only pass leaves no labels";
}

TEST(HarmonicVowelPainter, TheRegionBelowUnisonIsShaded)
{
    Chart c(true, false);
    c->fillInvalidRegion();
    c.painter.end();
    const QColor shade = QColor::fromRgb(ColorTable::getRgb(78));
    // F1 900, F2 600: below the 1:1 line; F1 300, F2 2000: above it.
    EXPECT_EQ(c.image.pixelColor(int(c->x(900)), int(c->y(600))).rgb(), shade.rgb());
    EXPECT_EQ(c.image.pixelColor(int(c->x(300)), int(c->y(2000))).rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(c.image.pixelColor(int(c->x(600)), int(c->y(900))).rgb(), QColor(Qt::white).rgb());
}

} // namespace HarmonicVowelPainterTests
