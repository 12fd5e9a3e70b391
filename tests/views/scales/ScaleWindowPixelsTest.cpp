// Scale panes drawn by the GPU window on the test display: a waveform time scale and a vertical
// logarithmic frequency scale at two zooms each, with every labelled tick carrying its own label,
// no labels running into each other, and the caption apart from them. The grabs are kept in
// build/<kind>/tests/scale-pictures for a look by eye.
#include "rhi/GpuScene.h"

#include "ScalePanePixels.h"
#include "ScaleTestSupport.h"
#include "views/scales/FreqViewFrequencyScale.h"
#include "views/scales/WaveViewTimeScale.h"

namespace ScaleWindowPixelsTests {

struct Zoom
{
    double timeStart, timeEnd; // seconds over the time scale
    double low, high;          // Hz over the frequency scale
    const char* name;
};

TEST(ScaleWindowPixels, TimeAndLogFrequencyScalesAtTwoZooms)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    GpuScene scene(480, 260);
    LinLogConverter& converter = scene.session->getLinLogConverter(0);
    converter.setCountFromEnd(true);
    converter.setNumPixels(200);
    converter.setScaleMode(LinLogConverter::logarithmicMode, false);

    auto* time = new WaveViewTimeScale(scene.session, nullptr, scene.document.get(), 22);
    time->setGeometry(QRect(80, 0, 400, 40));
    auto* frequency = new FreqViewFrequencyScale(scene.session, 0, scene.document.get(), 12);
    frequency->setGeometry(QRect(0, 50, std::max(70, frequency->preferredExtent(false)), 200));
    ASSERT_NO_FATAL_FAILURE(scene.show());

    const Zoom zooms[] = {{0.0, 4.0, 100.0, 1600.0, "wide"}, {1.0, 1.5, 200.0, 800.0, "close"}};
    for (const Zoom& z : zooms) {
        WaveViewRangeRecord range;
        range.time[0] = z.timeStart;
        range.time[1] = z.timeEnd;
        range.frameSpan = 400.0;
        range.pixelsPerFrame = 1.0;
        time->onWaveViewRangeChanged(range);
        converter.setRange(false, z.low, z.high);
        frequency->syncRangeFromConverter(200);
        frequency->requestUpdate();

        const QImage image = scene.grab();
        ScaleTestSupport::savePicture(image, QStringLiteral("window-%1-%2").arg(GpuScene::backend(), z.name));
        const QColor bg = sceneBackground();
        EXPECT_DOUBLE_EQ(time->rangeLow, z.timeStart);
        ASSERT_NO_FATAL_FAILURE(ScalePanePixels::expectLabelsAtTicks(image, *time, bg, z.name));
        ASSERT_NO_FATAL_FAILURE(ScalePanePixels::expectLabelsAtTicks(image, *frequency, bg, z.name));
        if (z.name == zooms[1].name)
            GpuScene::save(image);
    }
}

} // namespace ScaleWindowPixelsTests
