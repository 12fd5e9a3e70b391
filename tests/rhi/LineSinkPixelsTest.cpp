// The line sink on a real rasteriser: lines land on the pixel columns and rows the writer rounds
// them to, zero-size pixel rectangles grow one pixel right and up, nothing leaves its pane's
// viewport, and blend mode 1 mixes over what is beneath.
#include "GpuScene.h"

#include "rhi/LineSinkRhi.h"
#include "rhi/LineSinkWriter.h"

namespace {
// Colour-table values: red in the lowest byte, alpha in the highest.
constexpr std::uint32_t kRed = 0xff0000ffu;
constexpr std::uint32_t kSinkGreen = 0xff00ff00u;
constexpr std::uint32_t kBlue = 0xffff0000u;
constexpr std::uint32_t kYellow = 0xff00ffffu;
constexpr std::uint32_t kHalfWhite = 0x80ffffffu;
} // namespace

TEST(LineSinkPixels, LinesRectanglesAndBlendsLandWhereTheWriterPutsThem)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    GpuScene scene(240, 160);
    // The pane: window pixels 20..219 x 10..109 (200 x 100).
    const QRect pane(QPoint(20, 10), QPoint(219, 109));
    LineSinkRhi lines(0);
    LineSinkRhi overlay(1);
    scene.addPane(
        pane,
        [&](RhiRenderContext& ctx) {
            for (LineSinkRhi* sink : {&lines, &overlay}) {
                sink->onResize(200, 100, 1.0);
                sink->initializeAndUpload(ctx);
            }
        },
        [&](RhiRenderContext& ctx) {
            LineSinkWriter writer(&lines, true);
            writer.color = kRed;
            writer.addVerticalLine(10.4);  // pane column 10
            writer.addVerticalLine(-3.5);  // columns -5..-4: outside the pane
            writer.color = kSinkGreen;
            writer.addHorizontalLine(20.6); // pane row 21
            lines.addPixelRect(100, 40, 150, 80, kBlue);   // pane 100..149 x 40..79
            lines.addPixelRect(60, 70, 60, 70, kYellow);   // one pixel: column 60, row 69
            overlay.clear();
            overlay.addPixelRect(140, 60, 190, 95, kHalfWhite); // over the blue and the background
            lines.registerWith(*ctx.renderer);
            overlay.registerWith(*ctx.renderer);
        });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    const QColor bg = sceneBackground();

    // Vertical line at window column 30, the pane's full height, nothing beside or beyond it.
    expectRegion(image, QRect(30, 10, 1, 21), Qt::red, 2, "vertical line above the horizontal one");
    expectRegion(image, QRect(30, 32, 1, 78), Qt::red, 2, "vertical line below");
    expectRegion(image, QRect(29, 10, 1, 21), bg, 2, "left of the vertical line");
    expectRegion(image, QRect(31, 10, 1, 21), bg, 2, "right of the vertical line");
    expectRegion(image, QRect(30, 0, 1, 10), bg, 2, "vertical line above the pane");
    expectRegion(image, QRect(30, 110, 1, 50), bg, 2, "vertical line below the pane");
    // The line at -3.5 lies left of the pane and stays out of it.
    expectRegion(image, QRect(20, 35, 1, 70), bg, 2, "the pane's first column");

    // Horizontal line at window row 31 across the pane only (drawn after the red line).
    expectRegion(image, QRect(20, 31, 200, 1), Qt::green, 2, "horizontal line");
    expectRegion(image, QRect(32, 30, 180, 1), bg, 2, "above the horizontal line");
    expectRegion(image, QRect(32, 32, 80, 1), bg, 2, "below the horizontal line");
    expectRegion(image, QRect(0, 31, 20, 1), bg, 2, "horizontal line left of the pane");
    expectRegion(image, QRect(220, 31, 20, 1), bg, 2, "horizontal line right of the pane");

    // Blue rectangle 120..169 x 50..89 with exact edges (the overlay covers its right part).
    expectRegion(image, QRect(120, 50, 40, 40), Qt::blue, 2, "rectangle");
    expectRegion(image, QRect(119, 50, 1, 40), bg, 2, "left of the rectangle");
    expectRegion(image, QRect(120, 49, 50, 1), bg, 2, "above the rectangle");
    expectRegion(image, QRect(120, 90, 40, 1), bg, 2, "below the rectangle");

    // The zero-size rectangle: exactly window pixel (80, 79).
    expectRegion(image, QRect(80, 79, 1, 1), Qt::yellow, 2, "one-pixel rectangle");
    for (const QPoint& p : {QPoint(79, 79), QPoint(81, 79), QPoint(80, 78), QPoint(80, 80)})
        expectRegion(image, QRect(p, p), bg, 2, "around the one-pixel rectangle");

    // Half-transparent white (alpha 128/255) over blue and over the background:
    // 255 × 0.502 + under × 0.498.
    expectRegion(image, QRect(160, 70, 10, 20), QColor(128, 128, 255), 3, "blend over blue");
    expectRegion(image, QRect(171, 70, 39, 35), QColor(163, 163, 163), 3, "blend over the background");
    expectRegion(image, QRect(160, 105, 50, 3), bg, 2, "below the blend");

    GpuScene::save(image);
}
