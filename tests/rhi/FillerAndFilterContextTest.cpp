// The filler panel (background colour or image, painted once per invalidation) and the GPU filter
// draw context (frames grown by half the line width, lines in the fill colour, the line colour
// only kept).
#include "Engine/settings/ColorTable.h"
#include "rhi/FillerPanel.h"
#include "rhi/FilterDrawContextRhi.h"
#include "rhi/LineSinkRhi.h"
#include "rhi/ThickFrameSinkRhi.h"

#include <gtest/gtest.h>

TEST(FillerPanel, FillsWithTheScaleBackgroundUntilItHasAnImageThenPaintsItOncePerInvalidation)
{
    FillerPanel panel(nullptr, 4);
    panel.setGeometry(QRect(QPoint(100, 50), QPoint(119, 59)));
    QRgb color = 0;
    ASSERT_TRUE(panel.getBackgroundColor(&color));
    EXPECT_EQ(color, ColorTable::getRgb(69)) << "Scale Background";
    EXPECT_FALSE(panel.isBitmapVisible());
    EXPECT_FALSE(panel.paintBitmap()) << "nothing to paint without an image";

    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::green);
    panel.setImage(image);
    EXPECT_FALSE(panel.getBackgroundColor(&color));
    EXPECT_TRUE(panel.isBitmapVisible());

    ASSERT_TRUE(panel.paintBitmap());
    EXPECT_FALSE(panel.paintBitmap());
    EXPECT_FALSE(panel.paintBitmap());
    // The image fills the pane's own buffer: left half red, right half green.
    const QImage& painted = panel.paintBuffer();
    EXPECT_EQ(painted.pixelColor(2, 5), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor(17, 5), QColor(Qt::green));

    panel.requestUpdate();
    EXPECT_TRUE(panel.paintBitmap()) << "painted again after an invalidation";
}

// With the sinks sized 2 x 2 pixels a pixel coordinate p maps to NDC p - 1 (x) and 1 - p (y).
TEST(FilterDrawContextRhi, FramesGrowByHalfTheLineWidthAndLinesTakeTheFillColour)
{
    ThickFrameSinkRhi frames;
    frames.onResize(2, 2, 1.0);
    LineSinkRhi lines(0);
    lines.onResize(2, 2, 1.0);
    lines.addPixelRect(0, 0, 1, 1, 0x11111111u); // kept: the context does not clear the lines
    frames.addFrame(0, 0, 1, 1, 0, false, 1);    // dropped: the context clears the frames

    FilterDrawContextRhi context(&frames, &lines);
    ASSERT_TRUE(frames.instances().empty());
    ASSERT_EQ(lines.rects().size(), 1u);

    context.setFillColor(255, 0, 0, 128);
    context.setLineColor(0, 0, 255, 255);
    EXPECT_EQ(context.currentColor(), 0x800000ffu) << "red with alpha 128";
    EXPECT_EQ(context.secondColor(), 0xffff0000u);

    context.drawFrame(10, 10, 20, 20, 2);
    ASSERT_EQ(frames.instances().size(), 1u);
    const ThickFrameSinkRhi::Instance& frame = frames.instances()[0];
    EXPECT_FLOAT_EQ(frame.outerLeft + 1, 9);
    EXPECT_FLOAT_EQ(1 - frame.outerTop, 9);
    EXPECT_FLOAT_EQ(frame.outerRight + 1, 21) << "12 wide";
    EXPECT_FLOAT_EQ(1 - frame.outerBottom, 21) << "12 high";
    EXPECT_EQ(frame.color, 0x800000ffu);

    context.drawRect(1, 1, 5, 5);
    EXPECT_EQ(frames.instances().size(), 1u);
    EXPECT_EQ(lines.rects().size(), 1u) << "drawRect draws nothing";

    context.setLineWidth(3);
    context.drawVerticalLine(10, 2.4f, 7.6f);
    context.drawHorizontalLine(4, 1, 6);
    ASSERT_EQ(lines.rects().size(), 3u);
    const LineRect& vertical = lines.rects()[1];
    EXPECT_EQ(vertical.color, 0x800000ffu) << "lines in the fill colour, never the line colour";
    EXPECT_FLOAT_EQ(vertical.x0 + 1, 8.5f) << "x - half the width";
    EXPECT_FLOAT_EQ(vertical.x1 + 1, 11.5f);
    EXPECT_FLOAT_EQ(1 - vertical.y0, 2) << "rounded ends";
    EXPECT_FLOAT_EQ(1 - vertical.y1, 8);
    const LineRect& horizontal = lines.rects()[2];
    EXPECT_FLOAT_EQ(horizontal.x0 + 1, 1);
    EXPECT_FLOAT_EQ(horizontal.x1 + 1, 6);
    EXPECT_FLOAT_EQ(1 - horizontal.y0, 2.5f);
    EXPECT_FLOAT_EQ(1 - horizontal.y1, 5.5f);
}
