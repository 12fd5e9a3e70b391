// The textured rectangle sink on a real rasteriser: an image's quadrants land where the texture
// coordinates put them (top of the source at the top of the target, colours in the right byte
// order), a sub-rectangle of the texture fills its whole target, and the premultiplied overlay
// family blends with its opacity.
#include "GpuScene.h"

#include "rhi/TexturedRectSinkRhi.h"

#include <QPainter>

namespace {
// 8 x 8: red, green / blue, white quadrants of 4 x 4 texels.
QImage quadrants()
{
    QImage image(8, 8, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 4, 4, Qt::red);
    painter.fillRect(4, 0, 4, 4, Qt::green);
    painter.fillRect(0, 4, 4, 4, Qt::blue);
    painter.fillRect(4, 4, 4, 4, Qt::white);
    return image;
}
} // namespace

TEST(TexturedRectPixels, TextureCoordinatesPlaceTheImageAndTheOverlayBlends)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    GpuScene scene(240, 160);
    const QRect pane(QPoint(10, 10), QPoint(209, 109)); // 200 x 100
    TexturedRectSinkRhi bitmap(true, 0);
    TexturedRectSinkRhi overlay(false, 2);
    scene.addPane(
        pane,
        [&](RhiRenderContext& ctx) {
            bitmap.onResize(200, 100, 1.0);
            overlay.onResize(200, 100, 1.0);
            bitmap.initializeAndUpload(ctx);
            overlay.initializeAndUpload(ctx);
            bitmap.createTexture(quadrants(), ctx, false, false);
            QImage half(4, 4, QImage::Format_ARGB32_Premultiplied);
            half.fill(qRgba(128, 0, 0, 128)); // red at alpha 128, premultiplied
            overlay.createTexture(half, ctx, false, false);
            overlay.setOpacity(0.5f);
        },
        [&](RhiRenderContext& ctx) {
            bitmap.clear();
            bitmap.addTexturedRect(QRect(0, 0, 80, 80), QRect(0, 0, 8, 8));          // whole image
            bitmap.addTexturedRect(QRect(100, 0, 40, 40), QRect(QPoint(4, 0), QPoint(7, 3))); // green only
            bitmap.registerWith(*ctx.renderer);
            overlay.clear();
            overlay.addTexturedRect(QRect(150, 20, 40, 40), QRect(0, 0, 4, 4));
            overlay.registerWith(*ctx.renderer);
        });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    const QColor bg = sceneBackground();

    // Each quadrant covers 40 x 40 window pixels from (10, 10); linear filtering blends the
    // 5 pixels on either side of a quadrant border, so the checks keep 6 pixels away from it.
    expectRegion(image, QRect(12, 12, 32, 32), Qt::red, 2, "top left quadrant");
    expectRegion(image, QRect(56, 12, 32, 32), Qt::green, 2, "top right quadrant");
    expectRegion(image, QRect(12, 56, 32, 32), Qt::blue, 2, "bottom left quadrant");
    expectRegion(image, QRect(56, 56, 32, 32), Qt::white, 2, "bottom right quadrant");
    expectRegion(image, QRect(90, 12, 1, 76), bg, 2, "right of the image");
    expectRegion(image, QRect(12, 90, 76, 1), bg, 2, "below the image");

    // The green quadrant alone at window 110..149 x 10..49
    // (the edge texels blend with the red texel on the left and the white row below)
    expectRegion(image, QRect(116, 10, 34, 34), Qt::green, 2, "sub-rectangle");
    expectRegion(image, QRect(150, 10, 1, 10), bg, 2, "right of the sub-rectangle");
    expectRegion(image, QRect(110, 50, 40, 1), bg, 2, "below the sub-rectangle");

    // Overlay at window 160..199 x 30..69: red at alpha 128/255 × 0.5 over the background.
    const double a = 128.0 / 255.0 * 0.5;
    const int blended = int(std::lround(255 * a + 0x46 * (1 - a)));
    const int under = int(std::lround(0x46 * (1 - a)));
    expectRegion(image, QRect(161, 31, 38, 38), QColor(blended, under, under), 3, "overlay");
    expectRegion(image, QRect(200, 30, 1, 40), bg, 2, "right of the overlay");

    GpuScene::save(image);
}
