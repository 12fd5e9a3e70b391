// The label atlas: its entries by kind before and after a build, the rows and their heights, the
// voice-range row that comes with a source, the label sizes the keyboard asks for, and ruler
// labels beyond the table that are asked for instead of read past its end.
#include "views/painters/TextOverlayAtlas.h"

#include "Engine/settings/FontTable.h"
#include "Engine/settings/RulerData.h"
#include "rhi/RhiOverlayAtlases.h"
#include "views/voicerange/AmbitusViewSizeCalculator.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStaticText>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace TextOverlayAtlasTests {

const QRect nullRect(QPoint(0, 0), QPoint(-1, -1)); // the empty rectangle: right and bottom -1

struct Entry
{
    int kind;
    int count;
};
const Entry table[] = {{0, 16}, {1, 1}, {2, 1}, {3, 12}, {9, 4}};

struct Atlas : ::testing::Test
{
    static void SetUpTestSuite() { QFontDatabase::addApplicationFont(QStringLiteral(":/res/FUGHETTA.TTF")); }

    static QFont harmonicFont()
    {
        QFont font;
        FontTable::getFont(6).toQFont(font, true, 1.0);
        return font;
    }
};

TEST_F(Atlas, BeforeTheFirstBuildEveryLabelIsNull)
{
    TextOverlayAtlas atlas;
    for (const Entry& e : table)
        for (int i = 0; i < e.count; ++i) {
            EXPECT_EQ(atlas.labelRect(e.kind, i), QRect()) << e.kind << " " << i;
            EXPECT_EQ(atlas.labelWidth(e.kind, i), 0);
            EXPECT_EQ(atlas.labelHeight(e.kind, i), 0);
        }
}

TEST_F(Atlas, EntriesRowsAndImage)
{
    TextOverlayAtlas atlas;
    atlas.setVoiceRangeSources(nullptr, nullptr);
    atlas.build(true, false, 2.0);
    const QImage& image = atlas.image();
    ASSERT_EQ(image.format(), QImage::Format_RGBA8888);
    EXPECT_EQ(image.devicePixelRatio(), 1.0);
    EXPECT_EQ(image.width(), atlas.width());
    EXPECT_EQ(image.height(), atlas.height());

    std::vector<QRect> all;
    for (const Entry& e : table)
        for (int i = 0; i < e.count; ++i) {
            const QRect r = atlas.labelRect(e.kind, i);
            EXPECT_GT(r.width(), 0) << e.kind << " " << i;
            EXPECT_TRUE(QRect(0, 0, atlas.width(), atlas.height()).contains(r)) << e.kind << " " << i;
            for (const QRect& other : all)
                EXPECT_FALSE(r.intersects(other)) << "labels overlap: kind " << e.kind << " " << i;
            all.push_back(r);
        }

    // Harmonic numbers: advance wide, tight height high; bars 1.2 spaces long, 2 thick.
    const QFontMetrics fm(harmonicFont());
    EXPECT_EQ(atlas.labelWidth(0, 10), fm.horizontalAdvance(QStringLiteral("H11")));
    const int space = fm.horizontalAdvance(QLatin1Char(' '));
    EXPECT_EQ(atlas.labelWidth(1, 0), int(1.2 * space));
    EXPECT_EQ(atlas.labelHeight(1, 0), 2);
    EXPECT_EQ(atlas.labelWidth(2, 0), 2);
    EXPECT_EQ(atlas.labelHeight(2, 0), int(1.2 * space));
    // Ruler labels: the static text's size, rounded up; the row is the tallest.
    QFont rulerFont;
    RulerData::getRulerLabelFont(rulerFont, true);
    const QSizeF size = RulerData::getRulerLabel(5, &rulerFont).size();
    EXPECT_EQ(atlas.labelWidth(3, 4), int(std::ceil(size.width())));
    EXPECT_EQ(atlas.labelHeight(3, 4), int(std::ceil(size.height())));

    // Rows: harmonic (kinds 0..2), ruler (3), voice range (5..8), channels (9); others 0.
    EXPECT_EQ(atlas.rowHeight(1), atlas.rowHeight(0));
    EXPECT_EQ(atlas.rowHeight(2), atlas.rowHeight(0));
    EXPECT_GE(atlas.rowHeight(3), atlas.labelHeight(3, 4));
    EXPECT_EQ(atlas.rowHeight(9), atlas.labelHeight(9, 0));
    EXPECT_EQ(atlas.rowHeight(4), 0);
    EXPECT_EQ(atlas.rowHeight(10), 0);
    EXPECT_EQ(atlas.height(), atlas.rowHeight(0) + atlas.rowHeight(3) + atlas.rowHeight(9) + 9)
        << "no voice-range row without a source";
    for (int kind = 5; kind <= 8; ++kind)
        EXPECT_EQ(atlas.labelRect(kind, 0), nullRect);
    EXPECT_EQ(atlas.labelRect(10, 0), nullRect);
    EXPECT_EQ(atlas.labelAscent(5, 0), 0);

    // Something is painted where the labels are, nothing between the rows' labels and the edge.
    const QRect h1 = atlas.labelRect(0, 0);
    int inked = 0;
    for (int y = h1.top(); y <= h1.bottom(); ++y)
        for (int x = h1.left(); x <= h1.right(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_GT(inked, 0);
    EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, 0)), 0);
}

TEST_F(Atlas, RulerLabelsBeyondTheTableAreAskedForNotReadPastIt)
{
    TextOverlayAtlas atlas;
    atlas.build(true, false, 1.0);
    EXPECT_EQ(atlas.labelRect(3, 12), nullRect) << "the thirteenth ruler has no entry yet";
    EXPECT_EQ(atlas.labelRect(3, -1), nullRect);
    EXPECT_EQ(atlas.labelRect(0, 16), nullRect);
    EXPECT_FALSE(atlas.requireRulerLabels(12)) << "twelve are there";
    EXPECT_TRUE(atlas.requireRulerLabels(15));
    atlas.build(true, false, 1.0);
    EXPECT_GT(atlas.labelWidth(3, 14), 0) << "the rebuilt atlas holds the fifteenth ruler label";
    EXPECT_EQ(atlas.labelRect(3, 15), nullRect);
    EXPECT_FALSE(atlas.labelRect(3, 14).intersects(atlas.labelRect(3, 13)));

    // The GPU window reads the installed atlas through the overlay seam.
    TextOverlayAtlas::installAsOverlayAtlas();
    const QImage painted = RhiOverlayAtlases::paintTextAtlas();
    EXPECT_EQ(painted.size(), TextOverlayAtlas::instance().image().size());
    EXPECT_EQ(RhiOverlayAtlases::labelRect(0, 3), TextOverlayAtlas::instance().labelRect(0, 3));
    EXPECT_EQ(RhiOverlayAtlases::labelRect(3, 99), nullRect);
}

TEST_F(Atlas, AVoiceRangeSourceAddsItsGlyphRow)
{
    AmbitusViewSizeCalculator source(nullptr);
    TextOverlayAtlas atlas;
    EXPECT_FALSE(atlas.setVoiceRangeSources(nullptr, nullptr)) << "nothing changed";
    EXPECT_TRUE(atlas.setVoiceRangeSources(&source, nullptr)) << "a source appeared";
    EXPECT_FALSE(atlas.setVoiceRangeSources(&source, nullptr));
    atlas.build(false, false, 1.0);
    ASSERT_TRUE(source.valid);

    const QFontMetrics gm(source.staffFont);
    const QRect tight = gm.tightBoundingRect(AmbitusViewSizeCalculator::noteGlyph());
    EXPECT_EQ(atlas.labelWidth(5, 0), gm.horizontalAdvance(AmbitusViewSizeCalculator::noteGlyph()))
        << "a horizontal chart's glyphs are as wide as they advance";
    EXPECT_EQ(atlas.labelAscent(5, 0), -tight.top());
    EXPECT_GT(atlas.labelWidth(6, 0), atlas.labelWidth(5, 0)) << "sharp and note";
    const int w1 = atlas.labelWidth(5, 0);
    EXPECT_EQ(atlas.labelWidth(8, 0), w1 + 2 * (w1 / 4));
    EXPECT_EQ(atlas.labelRect(5, 1), nullRect) << "no second source";
    EXPECT_GT(atlas.rowHeight(5), 0);
    EXPECT_EQ(atlas.height(), atlas.rowHeight(0) + atlas.rowHeight(3) + atlas.rowHeight(9) + atlas.rowHeight(5) + 10);
    for (int kind = 5; kind <= 8; ++kind)
        for (const Entry& e : table)
            for (int i = 0; i < e.count; ++i)
                EXPECT_FALSE(atlas.labelRect(kind, 0).intersects(atlas.labelRect(e.kind, i)));

    // A change of the chart's size is a change of the source.
    source.layout(nullptr, 6, 100);
    EXPECT_TRUE(atlas.setVoiceRangeSources(&source, nullptr));
    EXPECT_TRUE(atlas.setVoiceRangeSources(nullptr, nullptr)) << "a source disappeared";
}

TEST_F(Atlas, HarmonicLabelExtentLeavesRoomForTheWidestLabelAndItsBar)
{
    int width = 0;
    int height = 0;
    TextOverlayAtlas::harmonicLabelExtent(&width, &height);
    const QFontMetrics fm(harmonicFont());
    const int c = fm.horizontalAdvance(QLatin1Char(' '));
    int widest = 0;
    for (int i = 1; i <= 16; ++i)
        widest = std::max(widest, fm.horizontalAdvance(QStringLiteral("H%1").arg(i)));
    const int extra = 2 * c + int(std::floor(0.7 * c));
    EXPECT_EQ(width, widest + int(1.2 * c) + extra) << "the horizontal bar is 1.2 spaces long";
    TextOverlayAtlas probe;
    probe.build(true, false, 1.0);
    EXPECT_EQ(height, probe.rowHeight(0) + int(1.2 * c) + extra);
    TextOverlayAtlas::harmonicLabelExtent(nullptr, &height);
}

} // namespace TextOverlayAtlasTests
