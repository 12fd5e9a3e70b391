// Recovery in a real window: while the device-loss seam reports the device lost, the pump keeps
// frames coming without synchronising anything; when the device is back it settles and draws
// again. A real scene-graph teardown (the window hidden with its graphics released) destroys the
// QRhi: every sink drops its resources through its hook, and the next show rebuilds them from
// their kept CPU data.
#include "GpuScene.h"

#include "common/LogCapture.h"
#include "rhi/LineSinkRhi.h"
#include "rhi/RhiDeviceLossSeam.h"
#include "rhi/RhiGraphicsGeneration.h"

TEST(RhiRecoveryPixels, DrawablesComeBackAfterALostDeviceAndATeardown)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    LogCapture log(LogLevel::Debug);
    RhiGraphicsGeneration::s_generation = 2; // the pump's diagnostics are written after a teardown
    GpuScene scene(240, 160);
    LineSinkRhi sink(0);
    const QRect pane(QPoint(20, 20), QPoint(219, 139));
    ScenePane* scenePane = scene.addPane(
        pane,
        [&](RhiRenderContext& ctx) {
            sink.onResize(200, 120, 1.0);
            sink.initializeAndUpload(ctx);
        },
        [&](RhiRenderContext& ctx) {
            sink.clear();
            sink.addPixelRect(20, 20, 120, 80, 0xffff0000u);
            sink.registerWith(*ctx.renderer);
        });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QRect blue(40, 40, 100, 60); // window pixels of the rectangle
    expectRegion(scene.grab(), blue, Qt::blue, 2, "first frame");

    // Lost: the pump forces continuous updates; frames keep coming, nothing is synchronised.
    std::atomic<bool> lost{true};
    RhiDeviceLossSeam::Scope seam([&](QRhi* rhi) { return rhi == nullptr || lost.load(); });
    scene.window->update();
    const auto logHas = [&](const char* text) { return log.text().contains(text); };
    ASSERT_TRUE(GpuScene::waitFor([&] { return logHas("device-loss recovery pump started"); }, 10000));
    EXPECT_TRUE(scene.viewport()->enableContinuousUpdates());
    const int drawsWhileLost = scenePane->draws;
    const int swapsBefore = scene.swapped;
    ASSERT_TRUE(GpuScene::waitFor([&] { return scene.swapped > swapsBefore + 5; }, 10000))
        << "the pump keeps frames coming";
    EXPECT_EQ(scenePane->draws, drawsWhileLost);
    EXPECT_TRUE(logHas("RhiViewport::sync - device removed, skipping sync (nothing rebuilt)"));

    // Back: settles for 12 ticks, then releases continuous updates.
    lost = false;
    ASSERT_TRUE(GpuScene::waitFor([&] { return logHas("device is back, settling for 12 more ticks"); }, 10000));
    ASSERT_TRUE(GpuScene::waitFor([&] { return logHas("device-loss recovery pump finished"); }, 10000));
    EXPECT_FALSE(scene.viewport()->enableContinuousUpdates());
    EXPECT_GT(scenePane->draws, drawsWhileLost);
    expectRegion(scene.grab(), blue, Qt::blue, 2, "after the lost device");

    // A real teardown: hiding with graphics released destroys the QRhi.
    scene.window->setPersistentGraphics(false);
    scene.window->setPersistentSceneGraph(false);
    scene.window->hide();
    scene.window->releaseResources();
    ASSERT_TRUE(GpuScene::waitFor([&] { return logHas("released drawable LineSinkRhi"); }, 10000));
    EXPECT_TRUE(logHas("RhiViewport::cleanup - scene graph invalidated (shutdown), deleting renderer"));
    EXPECT_FALSE(sink.isInitialized());
    EXPECT_TRUE(sink.hasContent()) << "the CPU data stays";

    const int swapsHidden = scene.swapped;
    scene.window->show();
    ASSERT_TRUE(GpuScene::waitFor([&] { return scene.swapped > swapsHidden + 1; }, 20000));
    const QImage image = scene.grab();
    expectRegion(image, blue, Qt::blue, 2, "after the teardown");
    expectRegion(image, QRect(40, 100, 100, 10), sceneBackground(), 2, "below the rectangle");
    EXPECT_TRUE(logHas("rebuilt drawable LineSinkRhi"));
    EXPECT_EQ(scenePane->initializations, 2);
    EXPECT_TRUE(sink.isInitialized());

    GpuScene::save(image);
}
