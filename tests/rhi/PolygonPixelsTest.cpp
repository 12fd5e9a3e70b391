// The polygon sinks on a real rasteriser: the area under a curve is filled down to the bottom
// edge and nothing above it; the textured sink takes its colours from the options' colour map,
// by the height of each point or by the curve's height above it; the blended monochrome sink
// (the spectrum's gradient fill) fades with the height, the plain one is one solid colour.
#include "GpuScene.h"

#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/MonochromePolygonSinkRhi.h"
#include "rhi/TexturedPolygonSinkRhi.h"

namespace {
// A tent over the pane: (-1, -0.2) up to (0, 0.6) and down to (1, -0.2).
template <typename Sink>
void fillTent(Sink& sink)
{
    sink.clear();
    sink.setMVPMatrix(QMatrix4x4());
    sink.addSegment(-1.0f, -0.2f, 0.0f, 0.6f);
    sink.addSegment(0.0f, 0.6f, 1.0f, -0.2f);
}

// The colour of the map at a value -1 .. 1 (the map's texels are fine enough that the filtering
// between neighbours stays within a level).
QColor mapColor(const QImage& map, double value)
{
    const int texel = std::clamp(int((value + 1.0) * 0.5 * map.width()), 0, map.width() - 1);
    return map.pixelColor(texel, 0);
}
} // namespace

TEST(PolygonPixels, FillsUnderTheCurveInOneColourOrThroughTheColourMap)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    GpuScene scene(240, 435);
    Options::SkarnelOptions& options = scene.engine.handle->getOptions();
    MonochromePolygonSinkRhi mono(12, false);
    TexturedPolygonSinkRhi byHeight(false, false);
    TexturedPolygonSinkRhi byCurve(false, true);
    MonochromePolygonSinkRhi gradient(12, true);
    const float blue[4] = {0, 0, 1, 1};
    mono.setColor(blue);
    gradient.setColor(blue);
    // Four panes of 200 x 100 at window rows 10, 115, 220 and 325.
    struct Pane
    {
        PolygonSinkRhiBase* sink;
        int top;
    };
    const Pane panes[] = {{&mono, 10}, {&byHeight, 115}, {&byCurve, 220}, {&gradient, 325}};
    for (const Pane& pane : panes) {
        PolygonSinkRhiBase* sink = pane.sink;
        scene.addPane(
            QRect(QPoint(20, pane.top), QSize(200, 100)),
            [&options, sink](RhiRenderContext& ctx) {
                sink->initializeAndUpload(ctx);
                sink->updateColorMap(options, ctx);
            },
            [sink](RhiRenderContext& ctx) {
                fillTent(*sink);
                sink->registerWith(*ctx.renderer);
            });
    }
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    const QColor bg = sceneBackground();
    const QImage map = byHeight.colorMapImage(*options.colorGradient);

    // The tent's top at pane (100, 20); at pane column 50 the curve is at 0.2 (row 40); -0.2 is row 60.
    expectRegion(image, QRect(20 + 95, 10 + 25, 10, 75), Qt::blue, 2, "under the top of the tent");
    expectRegion(image, QRect(20 + 5, 10 + 65, 190, 35), Qt::blue, 2, "down to the bottom edge");
    expectRegion(image, QRect(20 + 45, 10 + 44, 10, 56), Qt::blue, 2, "under the left slope");
    expectRegion(image, QRect(20 + 45, 10, 10, 35), bg, 2, "above the left slope");
    expectRegion(image, QRect(20 + 5, 10, 60, 15), bg, 2, "above the left end");
    expectRegion(image, QRect(20 + 150, 10, 40, 30), bg, 2, "above the right slope");

    // By height: every row of the fill takes the map's colour of its own value.
    for (const int row : {25, 45, 70, 99}) {
        const double value = 1.0 - (row + 0.5) / 50.0;
        expectRegion(image, QRect(20 + 98, 115 + row, 4, 1), mapColor(map, value), 3, "colour of the row's height");
    }
    expectRegion(image, QRect(20 + 45, 115, 10, 35), bg, 2, "above the textured slope");
    // By the curve: a column takes the colour of the curve above it, down to the bottom edge.
    // At pane column 50.5 the curve stands at 0.2 + 0.8 × 0.5 / 50 = 0.208.
    const QColor atCurve = mapColor(map, 0.208);
    expectRegion(image, QRect(20 + 50, 220 + 45, 1, 55), atCurve, 3, "one colour down the column");
    expectRegion(image, QRect(20 + 100, 220 + 25, 1, 75), mapColor(map, 0.6), 4, "the column under the top");

    // The gradient: each row of the fill is the colour over the background by the row's height,
    // opaque at the top of the pane, transparent at its bottom; nothing above the curve.
    for (const int row : {25, 45, 70, 99}) {
        const double alpha = 1.0 - (row + 0.5) / 100.0; // 0.5 × (value + 1)
        const QColor faded = QColor::fromRgbF(float(bg.redF() * (1.0 - alpha)), float(bg.greenF() * (1.0 - alpha)),
                                              float(bg.blueF() * (1.0 - alpha) + alpha));
        expectRegion(image, QRect(20 + 98, 325 + row, 4, 1), faded, 3, "faded by the row's height");
    }
    expectRegion(image, QRect(20 + 45, 325, 10, 35), bg, 2, "above the gradient's slope");
    // The plain fill is one colour from the curve down: its lowest row is as blue as its highest.
    expectRegion(image, QRect(20 + 98, 10 + 99, 4, 1), Qt::blue, 2, "the plain fill's lowest row");

    GpuScene::save(image);
}
