// Icon strips: every strip of the resources has its tiles in both variants, icons are cut and
// cached per strip and tile, colour tiles are not masks, and the painted variant follows iconTheme
// or, when it follows the desktop, the scheme in effect at paint time.
#include "widgets/IconTile.h"

#include "fakes/RegisteredEngine.h"
#include "widgets/ColorSchemeSetting.h"
#include "widgets/CurveStyleIconEngine.h"
#include "widgets/ThemedIconWidget.h"
#include "widgets/ThemedPaintProbe.h"
#include "widgets/ThemedStandaloneIconEngine.h"

#include "Engine/settings/ColorTable.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace IconTileTest_detail {

using Scheme = ColorSchemeService::Scheme;

// The glyph covers the middle pixel in both variants, so its lightness tells the variant apart.
bool paintsDark(const QIcon& icon)
{
    const QColor c = ThemedPaintProbe::middlePixel(icon);
    EXPECT_GT(c.alpha(), 200);
    return c.lightness() > 128;
}

class MessageCapture
{
public:
    MessageCapture() { previous = qInstallMessageHandler(&MessageCapture::handle); }
    ~MessageCapture() { qInstallMessageHandler(previous); }
    static inline QStringList messages;

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text) { messages << text; }
    QtMessageHandler previous;
};

TEST(IconTile, EveryStripHasItsTilesInBothVariants)
{
    const int counts[] = {4, 3, 12, 6, 21, 7, 3, 10, 1, 4, 16, 10, 8, 10};
    for (int id = 0; id < 14; ++id) {
        SCOPED_TRACE(id);
        IconTile& tile = IconTile::getInstance(id);
        EXPECT_EQ(tile.tileCount(), counts[id]);
        EXPECT_EQ(tile.iconSize(), QSize(256, 256));
        EXPECT_EQ(tile.getPixmap(true).size(), tile.getPixmap(false).size());
        EXPECT_FALSE(tile.getIcon(counts[id] - 1).isNull());
        EXPECT_TRUE(tile.getIcon(counts[id]).isNull());
        EXPECT_TRUE(tile.getIcon(-1).isNull());
        EXPECT_TRUE(tile.tileIcon(counts[id], false).isNull());
        EXPECT_EQ(tile.tileIcon(counts[id] - 1, true).actualSize(QSize(512, 512)), QSize(256, 256));
    }
}

TEST(IconTile, UnknownStripGivesEmptyIconsWithoutWarning)
{
    MessageCapture capture;
    IconTile& tile = IconTile::getInstance(14);
    EXPECT_TRUE(tile.fileName.isEmpty());
    EXPECT_TRUE(tile.getIcon(0).isNull());
    EXPECT_EQ(tile.tileCount(), 0);
    EXPECT_EQ(tile.iconSize(), QSize(-1, -1));
    EXPECT_TRUE(tile.getPixmap(false).isNull());
    EXPECT_TRUE(MessageCapture::messages.isEmpty()) << MessageCapture::messages.join('\n').toStdString();
}

TEST(IconTile, IconsAreSharedPerStripAndTile)
{
    const QIcon a = IconTile::getInstance(4).getIcon(3);
    EXPECT_EQ(a.cacheKey(), IconTile::getInstance(4).getIcon(3).cacheKey());
    EXPECT_NE(a.cacheKey(), IconTile::getInstance(4).getIcon(2).cacheKey());
    // Ids 11 and 13 name one file but are two strips with icons of their own.
    EXPECT_NE(IconTile::getInstance(11).getIcon(0).cacheKey(), IconTile::getInstance(13).getIcon(0).cacheKey());
    EXPECT_NE(&IconTile::getInstance(11), &IconTile::getInstance(13));
}

TEST(IconTile, ColourTilesAreNotMasks)
{
    struct Case
    {
        int id;
        int tile;
        bool mask;
    };
    for (const Case c : {Case{2, 6, false}, Case{2, 5, true}, Case{5, 3, false}, Case{5, 4, true}, Case{6, 0, false},
                         Case{12, 3, false}, Case{12, 4, true}, Case{11, 7, false}, Case{13, 7, false},
                         Case{13, 6, true}, Case{4, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.id << "/" << c.tile);
        EXPECT_EQ(IconTile::getInstance(c.id).getIcon(c.tile).isMask(), c.mask);
    }
}

TEST(IconTile, PaintedVariantFollowsTheSettingAndTheScheme)
{
    RegisteredEngine engine;
    const QIcon icon = IconTile::getInstance(4).getIcon(0);
    const QIcon swap = themedIcon(QStringLiteral("swap@2x.png"));

    engine.options().iconTheme = 0;
    applyColorScheme(Scheme::Light);
    EXPECT_FALSE(paintsDark(icon));
    EXPECT_FALSE(isDarkColorScheme());

    // iconTheme 2 is dark whatever the scheme; 1 is light whatever the scheme.
    engine.options().iconTheme = 2;
    EXPECT_TRUE(paintsDark(icon));
    engine.options().iconTheme = 1;
    applyColorScheme(Scheme::Dark);
    EXPECT_FALSE(paintsDark(icon));

    // Following the desktop: the same icon object switches at the next paint.
    engine.options().iconTheme = 0;
    EXPECT_TRUE(paintsDark(icon));
    applyColorScheme(Scheme::Light);
    EXPECT_FALSE(paintsDark(icon));

    // The single themed file switches the same way; its swap arrows cross the middle row.
    QImage light = swap.pixmap(QSize(64, 64)).toImage();
    applyColorScheme(Scheme::Dark);
    QImage dark = swap.pixmap(QSize(64, 64)).toImage();
    EXPECT_LT(light.pixelColor(32, 23).lightness(), 128);
    EXPECT_GT(dark.pixelColor(32, 23).lightness(), 128);
    applyColorScheme(Scheme::Unknown);
}

TEST(IconTile, SchemeChangeRepaintsEveryWidgetOnce)
{
    RegisteredEngine engine;
    engine.options().iconTheme = 0;
    applyColorScheme(Scheme::Light);
    ThemedPaintProbe::PaintCountingWidget widget;
    widget.resize(40, 40);
    widget.show();
    QApplication::processEvents();
    ThemedIconWidget* iconWidget =
        createThemedIconWidget(IconTile::getInstance(8).getIcon(0), QSize(24, 24), &widget);
    EXPECT_EQ(iconWidget->sizeHint(), QSize(24, 24));
    EXPECT_EQ(iconWidget->minimumSizeHint(), QSize(24, 24));
    QApplication::processEvents();
    widget.paints = 0;

    applyColorScheme(Scheme::Dark); // the one-time connection runs refreshTheme
    QApplication::processEvents();
    EXPECT_EQ(widget.paints, 1);
    applyColorScheme(Scheme::Dark);
    QApplication::processEvents();
    EXPECT_EQ(widget.paints, 1);
    applyColorScheme(Scheme::Unknown);
}

TEST(CurveStyleIconEngine, DrawsTheEntryOverTheBackgroundLine)
{
    auto* engine = new CurveStyleIconEngine;
    const int entry = 3; // "Playback Position Line", width 1
    engine->setColorIndex(entry);
    const QIcon icon(engine);
    const QImage image = icon.pixmap(QSize(40, 16)).toImage();
    // The entry's line (bright green, 1.5 px) is centred on row 8, the background line (near
    // black, 3.5 px) under it reaches row 6; antialiasing blends the partly covered rows.
    const QColor centre = image.pixelColor(20, 8);
    EXPECT_GT(centre.green(), 150);
    EXPECT_LT(centre.red(), 100);
    const QColor edge = image.pixelColor(20, 6);
    EXPECT_GT(edge.alpha(), 100);
    EXPECT_LT(edge.green(), 60);
    EXPECT_EQ(image.pixelColor(20, 1).alpha(), 0);
}

} // namespace IconTileTest_detail
