// The particle sink on a real rasteriser at display scale 2: pure red, green and blue discs come
// back in their own colours (the colour's byte order is the colour table's), at the size the
// point size gives in device pixels, and a weight of 0 hides a disc.
#include "GpuScene.h"

#include "rhi/ActiveBufferSetScope.h"
#include "rhi/ParticleSinkRhi.h"

TEST(ParticlePixels, ColouredDiscsAtDisplayScaleTwo)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends({QStringLiteral("QT_SCALE_FACTOR=2")});

    GpuScene scene(120, 80);
    ASSERT_DOUBLE_EQ(scene.window->devicePixelRatio(), 2.0);
    ParticleSinkRhi particles;
    // The pane in device pixels: 20..219 x 20..119 (200 x 100).
    const QPoint origin(20, 20);
    // Colour-table values: red in the lowest byte.
    const unsigned colors[3] = {0x000000ffu, 0x0000ff00u, 0x00ff0000u};
    scene.addPane(
        QRect(origin, QSize(200, 100)),
        [&](RhiRenderContext& ctx) {
            particles.onResize(200, 100, 2.0);
            particles.initializeAndUpload(ctx);
        },
        [&](RhiRenderContext& ctx) {
            particles.clear();
            for (int i = 0; i < 3; ++i) {
                ActiveBufferSetScope scope(particles);
                particles.setMVPMatrix(QMatrix4x4());
                particles.setPointSize(40.0f); // radius 40 × 0.5 / 2 = 10 device pixels
                particles.setColor(colors[i]);
                particles.addParticle(-0.6f + 0.6f * float(i), 0.0f, 1.0f); // pane columns 40, 100, 160
                particles.addParticle(-0.6f + 0.6f * float(i), -0.6f, 0.0f); // weight 0: hidden
            }
            particles.registerWith(*ctx.renderer);
        });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    const QColor bg = sceneBackground();
    const QColor expected[3] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QPoint centre = origin + QPoint(40 + 60 * i, 50);
        // Solid out to 0.8 of the 12-gon's inner radius (10 × cos 15° = 9.66, so 7.7 pixels): the
        // 10 × 10 square around the centre.
        expectRegion(image, QRect(centre - QPoint(5, 5), QSize(10, 10)), expected[i], 2, "disc");
        expectRegion(image, QRect(centre + QPoint(11, -2), QSize(3, 4)), bg, 2, "right of the disc");
        expectRegion(image, QRect(centre + QPoint(-2, -14), QSize(4, 3)), bg, 2, "above the disc");
        // A square of the radius would cover its corners; the disc leaves them clear.
        expectRegion(image, QRect(centre + QPoint(8, 8), QSize(2, 2)), bg, 2, "corner");
        expectRegion(image, QRect(centre + QPoint(-5, 25), QSize(10, 10)), bg, 2, "weight 0");
    }
    GpuScene::save(image);
}
