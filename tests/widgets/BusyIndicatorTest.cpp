// The busy indicator: twelve 30-degree steps make a turn, frames come from the pixmap cache, a
// frame sits centred in a wider widget, the bars fade behind the head, unknown styles paint nothing,
// and a changed colour never shows a frame of the old colour.
#include "widgets/BusyIndicator.h"

#include <QImage>
#include <QPixmapCache>

#include <gtest/gtest.h>

namespace BusyIndicatorTest_detail {

QString keyOf(const BusyIndicator& indicator)
{
    return QStringLiteral("BusyIndicator:%1:%2:%3:%4:%5")
        .arg(indicator.width())
        .arg(indicator.height())
        .arg(indicator.angle())
        .arg(indicator.indicatorStyle())
        .arg(indicator.indicatorColor().rgba(), 8, 16, QLatin1Char('0'));
}

QImage rendered(BusyIndicator& indicator)
{
    QImage image(indicator.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    indicator.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

TEST(BusyIndicator, TwelveStepsMakeATurnAndFramesComeFromTheCache)
{
    QPixmapCache::clear();
    BusyIndicator indicator;
    indicator.setIndicatorStyle(0);
    indicator.resize(30, 30);
    EXPECT_EQ(indicator.sizeHint(), QSize(30, 30));
    rendered(indicator);
    QPixmap first;
    ASSERT_TRUE(QPixmapCache::find(keyOf(indicator), &first));
    for (int i = 0; i < 12; ++i) {
        indicator.rotate();
        EXPECT_EQ(indicator.angle(), (i + 1) * 30 % 360);
        rendered(indicator);
    }
    QPixmap again;
    ASSERT_TRUE(QPixmapCache::find(keyOf(indicator), &again));
    EXPECT_EQ(again.cacheKey(), first.cacheKey());
}

TEST(BusyIndicator, FrameIsCentredInAWiderWidget)
{
    BusyIndicator indicator;
    indicator.setIndicatorStyle(0);
    indicator.setColor(Qt::black);
    indicator.resize(40, 30);
    const QImage image = rendered(indicator);
    const QImage frame = indicator.generatePixmap(30).toImage().convertToFormat(image.format());
    EXPECT_EQ(image.copy(5, 0, 30, 30), frame);
    for (int y = 0; y < 30; ++y)
        for (int x : {0, 1, 2, 3, 4, 35, 36, 37, 38, 39})
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
}

TEST(BusyIndicator, BarsFadeBehindTheHead)
{
    BusyIndicator indicator;
    indicator.setIndicatorStyle(0);
    indicator.setColor(Qt::black);
    // At side 200 one unit is one pixel: the head bar stands at the top, the k-th bar clockwise
    // after it has alpha k/12 of full (antialiasing costs a little at the sampled middles).
    auto alphaAt = [&](int x, int y) { return qAlpha(indicator.generatePixmap(200).toImage().pixel(x, y)); };
    EXPECT_EQ(alphaAt(100, 17), 255);
    EXPECT_NEAR(alphaAt(141, 29), 255 / 12, 3);      // 30 degrees clockwise: faintest
    EXPECT_NEAR(alphaAt(59, 29), 255 * 11 / 12, 3);  // 330 degrees: just before the head
    indicator.rotate();
    EXPECT_EQ(alphaAt(141, 29), 255);                // the head moved on clockwise
}

TEST(BusyIndicator, UnknownStyleAndColourChange)
{
    BusyIndicator indicator;
    indicator.setIndicatorStyle(3);
    const QImage empty = indicator.generatePixmap(30).toImage();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(qAlpha(empty.pixel(x, y)), 0);

    // Same size, angle and style, another colour: the frame shown is of the new colour.
    indicator.setIndicatorStyle(2);
    indicator.resize(30, 30);
    indicator.setColor(Qt::red);
    const QImage red = rendered(indicator);
    indicator.setColor(Qt::blue);
    const QImage blue = rendered(indicator);
    bool sawBlue = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            ASSERT_EQ(qRed(blue.pixel(x, y)), 0);
            sawBlue = sawBlue || qBlue(blue.pixel(x, y)) > 100;
        }
    EXPECT_TRUE(sawBlue);
    EXPECT_NE(red, blue);
}

} // namespace BusyIndicatorTest_detail
