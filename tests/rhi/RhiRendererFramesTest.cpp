// The renderer in a real window: the device description is logged once at the first
// synchronisation; a frame takes at most 80 viewport switches (the overflow is dropped and logged
// once per process, and the next frame takes 80 again); after an initialisation failure nothing
// is synchronised, created or drawn.
#include "GpuScene.h"

#include "common/LogCapture.h"
#include "rhi/LineSinkRhi.h"
#include "rhi/RhiGraphicsGeneration.h"

#include <mutex>
#include <vector>

TEST(RhiRendererFrames, AFrameTakes80ViewportSwitchesAndLogsTheOverflowOnce)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    LogCapture log;
    GpuScene scene(240, 160);
    LineSinkRhi sink(0);
    std::mutex lock;
    std::vector<std::size_t> listSizes;
    scene.addPane(
        QRect(QPoint(0, 0), QPoint(239, 159)),
        [&](RhiRenderContext& ctx) {
            sink.onResize(240, 160, 1.0);
            sink.initializeAndUpload(ctx);
        },
        [&](RhiRenderContext& ctx) {
            // The pane's own viewport is already queued: 79 more fit, 6 are dropped.
            for (int i = 0; i < 85; ++i)
                ctx.renderer->enqueueViewportChange(QRectF(0, 0, 240, 160));
            {
                const std::lock_guard<std::mutex> guard(lock);
                listSizes.push_back(ctx.renderer->drawList().size());
            }
            sink.clear();
            sink.addPixelRect(10, 10, 50, 50, 0xffff0000u);
            sink.registerWith(*ctx.renderer);
        });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    scene.grab();
    const QImage image = scene.grab();

    {
        const std::lock_guard<std::mutex> guard(lock);
        ASSERT_GE(listSizes.size(), 3u);
        for (std::size_t size : listSizes)
            EXPECT_EQ(size, 80u);
    }
    const QStringList errors = log.lines("(Error)");
    EXPECT_EQ(errors.count("RhiRenderer::enqueueViewportChange viewport count exceeded!"), 1);
    expectRegion(image, QRect(10, 10, 40, 40), Qt::blue, 2, "drawn in the last viewport that was taken");
    expectRegion(image, QRect(50, 10, 40, 40), sceneBackground(), 2, "beside it");

    // The device description, once per process.
    const QString text = log.text();
    EXPECT_EQ(text.count("*** QRhi Context Information ***"), 1);
    EXPECT_TRUE(text.contains(GpuScene::backend() == "vulkan" ? "Backend Name: Vulkan" : "Backend Name: OpenGL"));
    EXPECT_TRUE(text.contains(QString("Instancing:").leftJustified(43) + "yes"));
    EXPECT_TRUE(text.contains(QString("SampleVariables:").leftJustified(43) + " no")) << "unknown to Qt 6.4";
    EXPECT_TRUE(text.contains(QString("Shading Rate Image Tile Size:").leftJustified(36) + "n/a"));
    EXPECT_EQ(text.count("=== FRAMEBUFFER & SWAPCHAIN DEBUG ==="), 1);
    EXPECT_TRUE(text.contains("[Actual] Swapchain Format: SDR (8-bit UNORM)"));
    // One log line per message: the report's line breaks are written as \n.
    EXPECT_EQ(text.count("=== METAL LAYER PROPERTIES ===\\nNo NSView\\n"), 1) << "no Cocoa view on this platform";

    GpuScene::save(image);
}

TEST(RhiRendererFrames, AfterAnInitialisationFailureNothingIsSynchronised)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    LogCapture log;
    rhiInitializationFailed = true;
    GpuScene scene(240, 160);
    ScenePane* pane = scene.addPane(QRect(QPoint(0, 0), QPoint(239, 159)), nullptr, nullptr);
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();

    EXPECT_EQ(pane->initializations, 0);
    EXPECT_EQ(pane->draws, 0);
    expectRegion(image, image.rect(), sceneBackground(), 2, "window");
    EXPECT_FALSE(log.text().contains("*** QRhi Context Information ***"));

    GpuScene::save(image);
}
