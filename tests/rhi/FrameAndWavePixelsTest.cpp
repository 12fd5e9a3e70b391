// The thick frame and wave summary sinks on a real rasteriser: a frame's four bands and its centre
// bar at the thickness given, the summary columns' bands at the rows the linear and the decibel
// axes map them to, in the colours of plain and highlighted columns.
#include "GpuScene.h"

#include "rhi/ThickFrameSinkRhi.h"
#include "rhi/WaveViewAggregateSink.h"

TEST(ThickFramePixels, BandsAndCentreBarHaveTheGivenThickness)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    GpuScene scene(240, 160);
    const QRect pane(QPoint(20, 10), QPoint(219, 109)); // 200 x 100
    ThickFrameSinkRhi frames;
    scene.addPane(
        pane,
        [&](RhiRenderContext& ctx) {
            frames.onResize(200, 100, 1.0);
            frames.initializeAndUpload(ctx);
        },
        [&](RhiRenderContext& ctx) {
            frames.clear();
            frames.addFrame(20, 10, 100, 60, 0xff0080ffu, true, 4.0f); // orange, with the centre bar
            frames.addFrame(150, 20, 6, 30, 0xffffff00u, false, 4.0f); // cyan, thinner than 2 × 4: filled
            frames.addFrame(180, 20, 0, 30, 0xffffffffu, false, 4.0f); // no width: nothing shows
            frames.registerWith(*ctx.renderer);
        });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    const QColor bg = sceneBackground();
    const QColor orange(255, 128, 0);

    // Outer edges in the window: x 40..139, y 20..79; bands 4 pixels thick.
    expectRegion(image, QRect(40, 20, 100, 4), orange, 2, "top band");
    expectRegion(image, QRect(40, 76, 100, 4), orange, 2, "bottom band");
    expectRegion(image, QRect(40, 20, 4, 60), orange, 2, "left band");
    expectRegion(image, QRect(136, 20, 4, 60), orange, 2, "right band");
    // Centre bar: (x + 4, y + 30 - 2, 92, 4) with thickness 2 fills window 44..135 x 48..51.
    expectRegion(image, QRect(44, 48, 92, 4), orange, 2, "centre bar");
    expectRegion(image, QRect(44, 24, 92, 24), bg, 2, "inside, above the bar");
    expectRegion(image, QRect(44, 52, 92, 24), bg, 2, "inside, below the bar");
    expectRegion(image, QRect(39, 20, 1, 60), bg, 2, "left of the frame");
    expectRegion(image, QRect(40, 80, 100, 1), bg, 2, "below the frame");

    expectRegion(image, QRect(170, 30, 6, 30), QColor(0, 255, 255), 2, "thin frame, filled");
    expectRegion(image, QRect(176, 30, 1, 30), bg, 2, "right of the thin frame");
    expectRegion(image, QRect(196, 26, 8, 38), bg, 2, "frame without width");

    GpuScene::save(image);
}

TEST(WaveSummaryPixels, ColumnsShowExtremesAndLevelOnLinearAndDecibelAxes)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    GpuScene scene(240, 160);
    const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1}, blue[4] = {0, 0, 1, 1}, yellow[4] = {1, 1, 0, 1};
    WaveViewAggregateSink linear(false);
    WaveViewAggregateSink decibels(true);
    // Linear pane: window 20..219 x 10..109; one column per pixel.
    scene.addPane(
        QRect(QPoint(20, 10), QPoint(219, 109)),
        [&](RhiRenderContext& ctx) {
            linear.onResize(200, 100, 1.0);
            linear.initializeAndUpload(ctx);
            linear.setColors(red, green, blue, yellow);
            linear.setLinearScale(1.0f, 0.0f); // bipolar: value v at NDC y = v
        },
        [&](RhiRenderContext& ctx) {
            linear.clear();
            linear.setColumns(-1.0f, 0.01f);
            for (int i = 0; i < 180; ++i)
                linear.addColumn(0.6f, -0.4f, 0.2f, i >= 100 && i < 150 ? 1.0f : 0.0f);
            for (int i = 180; i < 200; ++i)
                linear.addColumn(0.1f, -0.1f, 0.5f, 0.0f); // level beyond the extremes: clamped
            linear.registerWith(*ctx.renderer);
        });
    // Decibel pane: window 20..219 x 115..154 (40 rows), -60..0 dB, not mirrored.
    scene.addPane(
        QRect(QPoint(20, 115), QPoint(219, 154)),
        [&](RhiRenderContext& ctx) {
            decibels.onResize(200, 40, 1.0);
            decibels.initializeAndUpload(ctx);
            decibels.setColors(red, green, blue, yellow);
            const WaveDecibelMapping m = waveDecibelMapping(-60, 0, false);
            decibels.setLogScale(m.floor, m.low, m.scale, m.offset);
        },
        [&](RhiRenderContext& ctx) {
            decibels.clear();
            decibels.setColumns(-1.0f, 0.01f);
            for (int i = 0; i < 100; ++i)
                decibels.addColumn(0.1f, -0.1f, 0.01f, 0.0f); // -20 dB extremes, -40 dB level
            decibels.registerWith(*ctx.renderer);
        });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    const QColor bg = sceneBackground();

    // Linear: pane row = (1 - v) × 50: 0.6 -> 20, 0.2 -> 40, -0.2 -> 60, -0.4 -> 70 (window + 10).
    expectRegion(image, QRect(20, 10, 100, 20), bg, 2, "above the columns");
    expectRegion(image, QRect(20, 30, 100, 20), Qt::red, 2, "upper extreme band");
    expectRegion(image, QRect(20, 50, 100, 20), Qt::green, 2, "level band");
    expectRegion(image, QRect(20, 70, 100, 10), Qt::red, 2, "lower extreme band");
    expectRegion(image, QRect(20, 80, 100, 30), bg, 2, "below the columns");
    // Highlighted columns 100..149 (window 120..169) take the third and fourth colours.
    expectRegion(image, QRect(120, 30, 50, 20), Qt::blue, 2, "highlighted extreme band");
    expectRegion(image, QRect(120, 50, 50, 20), Qt::yellow, 2, "highlighted level band");
    expectRegion(image, QRect(170, 30, 30, 20), Qt::red, 2, "after the highlight");
    // Level 0.5 beyond extremes ±0.1: the whole column (rows 45..54) shows the level colour.
    expectRegion(image, QRect(200, 55, 20, 10), Qt::green, 2, "clamped level");
    expectRegion(image, QRect(200, 45, 20, 9), bg, 2, "above the clamped column");
    expectRegion(image, QRect(200, 66, 20, 9), bg, 2, "below the clamped column");

    // Decibels: -20 dB at NDC 1/3 (pane row 13.3), -40 dB at -1/3 (row 26.7); negative values
    // and the level's lower end sit at low = -1 (row 40).
    expectRegion(image, QRect(20, 115, 100, 13), bg, 2, "above -20 dB");
    expectRegion(image, QRect(20, 129, 100, 12), Qt::red, 2, "-20 dB down to -40 dB");
    expectRegion(image, QRect(20, 143, 100, 12), Qt::green, 2, "level down to the bottom");
    expectRegion(image, QRect(120, 115, 100, 40), bg, 2, "no columns");

    GpuScene::save(image);
}
