// The line-with-normals sinks on a real rasteriser: a continuous curve passes through its samples
// at xStart + i × xStep (horizontal and vertical sinks), broken polylines end in round caps and
// leave their gaps empty, and the visible width of an antialiased line is close to the width
// asked for.
#include "GpuScene.h"

#include "rhi/ActiveBufferSetScope.h"
#include "rhi/LineNormalSinkContinuous.h"
#include "rhi/LineNormalSinkWithBreaks.h"

namespace {
// Colour-table values: red in the lowest byte, alpha in the highest.
constexpr unsigned kLineRed = 0xff0000ffu;
constexpr unsigned kGreen = 0xff00ff00u;
constexpr unsigned kWhite = 0xffffffffu;

template <typename Sink>
void beginBatch(Sink& sink, unsigned color, float width)
{
    sink.setMVPMatrix(QMatrix4x4());
    sink.setUniformColor(color);
    sink.setLineWidth(width);
}
} // namespace

TEST(LineNormalPixels, ContinuousCurvesAndBrokenPolylinesWithCaps)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    GpuScene scene(240, 200);
    LineNormalSinkContinuous curve(false, false);
    LineNormalSinkContinuous upright(false, false);
    LineNormalSinkWithBreaks strips(false, false);
    // Pane A: window 20..219 x 10..109 (200 x 100): a horizontal curve and a vertical one.
    scene.addPane(
        QRect(QPoint(20, 10), QPoint(219, 109)),
        [&](RhiRenderContext& ctx) {
            curve.setIsVertical(false);
            for (LineNormalSinkContinuous* sink : {&curve, &upright}) {
                sink->onResize(200, 100, 1.0);
                sink->initializeAndUpload(ctx);
            }
        },
        [&](RhiRenderContext& ctx) {
            curve.clear();
            {
                ActiveBufferSetScope scope(curve);
                beginBatch(curve, kLineRed, 4.0f);
                curve.setSamplePlacement(-1.0f, 0.25f);
                // Samples at x = -1, -0.75, ..., 1: 0.4 up to x = -0.25, then -0.4 from x = 0.
                curve.addFirstValue(0.4f);
                for (int i = 1; i < 9; ++i)
                    curve.addValue(i < 4 ? 0.4f : -0.4f);
            }
            upright.clear();
            {
                ActiveBufferSetScope scope(upright);
                beginBatch(upright, kGreen, 4.0f);
                upright.setSamplePlacement(-1.0f, 0.5f);
                upright.addFirstValue(0.8f); // a vertical line at x = 0.8 over the pane's height
                for (int i = 1; i < 5; ++i)
                    upright.addValue(0.8f);
            }
            curve.registerWith(*ctx.renderer);
            upright.registerWith(*ctx.renderer);
        });
    // Pane B: window 20..219 x 120..159 (200 x 40): two strips of width 10 with a gap between.
    scene.addPane(
        QRect(QPoint(20, 120), QPoint(219, 159)),
        [&](RhiRenderContext& ctx) {
            strips.onResize(200, 40, 1.0);
            strips.initializeAndUpload(ctx);
        },
        [&](RhiRenderContext& ctx) {
            strips.clear();
            {
                ActiveBufferSetScope scope(strips);
                beginBatch(strips, kGreen, 10.0f);
                strips.addPoint(-0.6f, 0.0f); // pane column 40
                strips.addPoint(-0.2f, 0.0f); // column 80
                strips.endStrip();
                strips.addPoint(0.2f, 0.0f); // column 120
                strips.addPoint(0.6f, 0.0f); // column 160
                strips.endStrip();
            }
            strips.registerWith(*ctx.renderer);
        });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    const QColor bg = sceneBackground();

    // Width 4: quad half width 3.2 pixels, solid up to 0.4 of it (1.28): the rows either side of
    // the centre line (at a pixel border) are solid. NDC 0.4 is pane row 30, -0.4 row 70.
    expectRegion(image, QRect(25, 39, 60, 2), Qt::red, 2, "first flat part (rows 29..30)");
    expectRegion(image, QRect(25, 79, 60, 2), bg, 2, "nothing below the first part");
    expectRegion(image, QRect(125, 79, 50, 2), Qt::red, 2, "second flat part (rows 69..70)");
    expectRegion(image, QRect(125, 39, 50, 2), bg, 2, "nothing above the second part");
    expectRegion(image, QRect(20, 44, 45, 30), bg, 2, "between the two levels, left of the step");
    expectRegion(image, QRect(130, 44, 40, 30), bg, 2, "between the two levels, right of the step");
    // The step from sample 3 (column 75, row 30) to sample 4 (column 100, row 70) passes (87.5, 50).
    expectRegion(image, QRect(107, 59, 1, 2), Qt::red, 2, "middle of the step");
    // The vertical sink: samples along y, the value 0.8 is pane column 180.
    expectRegion(image, QRect(199, 12, 2, 96), Qt::green, 2, "vertical line (columns 179..180)");
    expectRegion(image, QRect(193, 12, 3, 60), bg, 2, "left of the vertical line");

    // Width 10: quad half width 6, solid up to 4.2 pixels from the centre (pane row 20).
    expectRegion(image, QRect(60, 137, 40, 7), Qt::green, 2, "first strip's body (rows 17..23)");
    expectRegion(image, QRect(60, 120, 40, 14), bg, 2, "above the first strip");
    expectRegion(image, QRect(60, 146, 40, 14), bg, 2, "below the first strip");
    // Round caps: about 3.5 pixels beyond an end still solid on the centre rows, 6.5 clear.
    expectRegion(image, QRect(103, 139, 1, 2), Qt::green, 2, "closing cap of the first strip");
    expectRegion(image, QRect(56, 139, 1, 2), Qt::green, 2, "opening cap of the first strip");
    expectRegion(image, QRect(106, 139, 1, 2), bg, 2, "beyond the closing cap");
    expectRegion(image, QRect(53, 139, 1, 2), bg, 2, "before the opening cap");
    // A round cap, not a square one: its corners stay clear.
    expectRegion(image, QRect(104, 134, 1, 1), bg, 2, "upper corner of the cap");
    expectRegion(image, QRect(104, 145, 1, 1), bg, 2, "lower corner of the cap");
    expectRegion(image, QRect(108, 124, 24, 32), bg, 2, "the gap between the strips");
    expectRegion(image, QRect(137, 139, 1, 2), Qt::green, 2, "opening cap of the second strip");
    expectRegion(image, QRect(150, 137, 30, 7), Qt::green, 2, "second strip's body");

    GpuScene::save(image);
}

TEST(LineNormalPixels, AntialiasedWidthsMatchTheWidthAskedFor)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    GpuScene scene(240, 160);
    const float widths[] = {1, 2, 4, 6, 8};
    LineNormalSinkWithBreaks lines(false, false);
    // Pane: window 20..219 x 10..109; the lines at pane rows 10, 30, 50, 70, 90.
    scene.addPane(
        QRect(QPoint(20, 10), QPoint(219, 109)),
        [&](RhiRenderContext& ctx) {
            lines.onResize(200, 100, 1.0);
            lines.initializeAndUpload(ctx);
        },
        [&](RhiRenderContext& ctx) {
            lines.clear();
            for (int i = 0; i < 5; ++i) {
                ActiveBufferSetScope scope(lines);
                beginBatch(lines, kWhite, widths[i]);
                const float y = 1.0f - (10.0f + 20.0f * float(i)) / 50.0f;
                lines.addPoint(-1.2f, y); // caps outside the pane
                lines.addPoint(1.2f, y);
                lines.endStrip();
            }
            lines.registerWith(*ctx.renderer);
        });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    const double bg = sceneBackground().red();

    // White over the background: the coverage of a pixel is (value - bg) / (255 - bg). Summed
    // down a column it is the line's visible width. The rule widens the quad and fades its outer
    // part so that this sum lands within about half a pixel of the width (the fade is symmetric
    // about its middle, so the sum is the solid part plus half the fade).
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(testing::Message() << "width " << widths[i]);
        const int centre = 10 + 10 + 20 * i; // window row below the centre line
        for (const int x : {40, 120, 200}) {
            double sum = 0;
            for (int y = centre - 9; y < centre + 9; ++y)
                sum += (qGreen(image.pixel(x, y)) - bg) / (255.0 - bg);
            EXPECT_NEAR(sum, widths[i], 0.6) << "column " << x;
        }
        // From width 4 the solid part (0.4 of the widened half width) covers the two middle rows.
        if (widths[i] >= 4)
            expectRegion(image, QRect(30, centre - 1, 180, 2), Qt::white, 2, "solid middle");
    }
    GpuScene::save(image);
}

TEST(LineNormalPixels, TexturedLinesTakeTheirBufferSetsRow)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    // Declared before the scene: the device's clean-up, when the scene goes, still finds it.
    std::unique_ptr<QRhiTexture> rows;
    GpuScene scene(240, 160);
    LineNormalSinkWithBreaks lines(true, false);
    // Pane: window 20..219 x 10..109; two lines of width 6 at pane rows 30 and 70.
    scene.addPane(
        QRect(QPoint(20, 10), QPoint(219, 109)),
        [&](RhiRenderContext& ctx) {
            lines.onResize(200, 100, 1.0);
            lines.initializeAndUpload(ctx);
            // A colour texture of two rows: red, then blue. It goes with its device.
            rows.reset(ctx.device->newTexture(QRhiTexture::RGBA8, QSize(1, 2)));
            rows->create();
            ctx.device->addCleanupCallback([&rows](QRhi*) { rows.reset(); });
            QImage image(1, 2, QImage::Format_RGBA8888);
            image.setPixelColor(0, 0, Qt::red);
            image.setPixelColor(0, 1, Qt::blue);
            ctx.updates->uploadTexture(rows.get(), image);
            lines.setTexture(rows.get());
            lines.setNumRows(2);
        },
        [&](RhiRenderContext& ctx) {
            lines.clear();
            for (int row = 0; row < 2; ++row) {
                ActiveBufferSetScope scope(lines);
                beginBatch(lines, kWhite, 6.0f);
                lines.setRowForActiveBufferSet(row);
                const float y = row == 0 ? 0.4f : -0.4f;
                lines.addPoint(-0.8f, y);
                lines.addPoint(0.8f, y);
                lines.endStrip();
            }
            lines.registerWith(*ctx.renderer);
        });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();

    // Width 6: quad half width 4.05, solid up to 2.4 pixels from the centre line.
    expectRegion(image, QRect(40, 38, 160, 4), Qt::red, 2, "row 0 of the texture");
    expectRegion(image, QRect(40, 78, 160, 4), Qt::blue, 2, "row 1 of the texture");
    expectRegion(image, QRect(40, 50, 160, 20), sceneBackground(), 2, "between the lines");
    GpuScene::save(image);
}
