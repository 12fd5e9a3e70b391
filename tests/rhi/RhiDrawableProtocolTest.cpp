// The drawable protocol on a Null-backend QRhi: registration lists a drawable at most once per
// frame and only with content and resources; initialisation rolls back on a device that vanished
// meanwhile and is rebuilt by the next frame; destroying the QRhi releases every initialised
// drawable exactly once through its clean-up hook, each release advancing the graphics generation.
#include "NullRhi.h"

#include "common/LogCapture.h"
#include "rhi/LineSinkRhi.h"
#include "rhi/RhiCleanupDispatcher.h"
#include "rhi/RhiDeviceLossSeam.h"
#include "rhi/RhiDrawableItem.h"
#include "rhi/RhiGraphicsGeneration.h"
#include "rhi/RhiLog.h"
#include "rhi/RhiSetViewport.h"
#include "rhi/TexturedRectSinkRhi.h"
#include "rhi/ThickFrameSinkRhi.h"
#include "rhi/WaveViewAggregateSink.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace RhiDrawableProtocolTest_detail {

// A drawable that counts what reaches it.
class CountingDrawable : public RhiDrawableItem
{
public:
    bool content = true;
    bool initializeResult = true;
    int uploads = 0;
    int releases = 0;
    int indexUploads = 0;

    bool hasContent() const override { return content; }
    void upload(QRhiResourceUpdateBatch*) override { ++uploads; }
    void render(QRhiCommandBuffer*) override {}
    void releaseGraphicsResources() override
    {
        ++releases;
        RhiDrawableItem::releaseGraphicsResources();
    }
    void uploadIndexBuffer(QRhiResourceUpdateBatch*) override { ++indexUploads; }
    void onResize(int, int, double) override {}
    void ensureVertexBuffer() override {}
    bool initialize(QRhi* rhi, QRhiRenderTarget*) override
    {
        m_device = rhi;
        return initializeResult;
    }
};

int listed(const RhiRenderer& renderer, const RhiDrawable* drawable)
{
    const auto& list = renderer.drawList();
    return int(std::count(list.begin(), list.end(), drawable));
}

class RhiDrawableProtocol : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rhiInitializationFailed = false;
        // Past the first teardown, so the drawables write their diagnostics.
        RhiGraphicsGeneration::s_generation = 2;
    }
    void TearDown() override { rhiInitializationFailed = false; }

    LogCapture log{LogLevel::Debug};
    NullRhi gpu;
};

TEST_F(RhiDrawableProtocol, RegistrationListsADrawableOncePerFrameAndOnlyWithContentAndResources)
{
    CountingDrawable drawable;
    drawable.registerWith(gpu.renderer);
    EXPECT_EQ(listed(gpu.renderer, &drawable), 0) << "not initialised";

    ASSERT_TRUE(drawable.initializeAndUpload(gpu.context));
    drawable.registerWith(gpu.renderer);
    drawable.registerWith(gpu.renderer);
    EXPECT_EQ(listed(gpu.renderer, &drawable), 1);

    // Only clear() lets it register again.
    drawable.clear();
    drawable.registerWith(gpu.renderer);
    EXPECT_EQ(listed(gpu.renderer, &drawable), 2);

    drawable.clear();
    drawable.content = false;
    drawable.registerWith(gpu.renderer);
    EXPECT_EQ(listed(gpu.renderer, &drawable), 2) << "no content, not drawn";
    EXPECT_FALSE(drawable.isRegistered());
}

TEST_F(RhiDrawableProtocol, ViewportSwitchesAlwaysHaveContentAndComeInitialised)
{
    RhiSetViewport viewport(QRectF(1, 2, 3, 4));
    EXPECT_TRUE(viewport.hasContent());
    EXPECT_TRUE(viewport.isInitialized());
    EXPECT_FALSE(viewport.isRegistered());
}

TEST_F(RhiDrawableProtocol, DeviceLostDuringInitializeRollsBackAndTheNextFrameRebuilds)
{
    CountingDrawable drawable;
    {
        RhiDeviceLossSeam::Scope lost([](QRhi*) { return true; });
        EXPECT_FALSE(drawable.initializeAndUpload(gpu.context));
    }
    EXPECT_FALSE(drawable.isInitialized());
    EXPECT_EQ(drawable.device(), nullptr);
    EXPECT_EQ(drawable.indexUploads, 0);
    EXPECT_EQ(RhiCleanupDispatcher::count(gpu.rhi.get()), 0) << "no hook for a rolled-back drawable";
    EXPECT_EQ(RhiGraphicsGeneration::s_generation, 2u) << "a roll-back is not a teardown";
    EXPECT_FALSE(rhiInitializationFailed);

    EXPECT_TRUE(drawable.initializeAndUpload(gpu.nextFrame()));
    EXPECT_TRUE(drawable.isInitialized());
    EXPECT_EQ(drawable.indexUploads, 1);
    EXPECT_EQ(RhiCleanupDispatcher::count(gpu.rhi.get()), 1);

    const QStringList lines = log.lines("(Debug)");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0],
              "RHI:   ROLLED BACK RhiDrawableProtocolTest_detail::CountingDrawable - device removed during initialize()");
    EXPECT_TRUE(lines[1].startsWith("RHI:   rebuilt drawable RhiDrawableProtocolTest_detail::CountingDrawable (rhi=0x"));
    EXPECT_TRUE(lines[1].endsWith(QString::number(reinterpret_cast<quintptr>(gpu.rhi.get()), 16) + ")"));
}

TEST_F(RhiDrawableProtocol, AFailedInitializeStopsGpuDrawing)
{
    CountingDrawable drawable;
    drawable.initializeResult = false;
    EXPECT_FALSE(drawable.initializeAndUpload(gpu.context));
    EXPECT_TRUE(rhiInitializationFailed);
    EXPECT_FALSE(drawable.isInitialized());
}

TEST_F(RhiDrawableProtocol, DestroyingTheDeviceReleasesEachInitialisedDrawableOnce)
{
    CountingDrawable first, second, neverInitialised;
    auto gone = std::make_unique<CountingDrawable>();
    ASSERT_TRUE(first.initializeAndUpload(gpu.context));
    ASSERT_TRUE(second.initializeAndUpload(gpu.context));
    ASSERT_TRUE(gone->initializeAndUpload(gpu.context));
    // Initialising again on the same device keeps one registration.
    ASSERT_TRUE(first.initializeAndUpload(gpu.context));
    gone.reset(); // its destruction detaches it
    EXPECT_EQ(RhiCleanupDispatcher::count(gpu.rhi.get()), 2);

    gpu.destroy();

    EXPECT_EQ(first.releases, 1);
    EXPECT_EQ(second.releases, 1);
    EXPECT_EQ(neverInitialised.releases, 0);
    EXPECT_FALSE(first.isInitialized());
    EXPECT_EQ(first.device(), nullptr);
    EXPECT_EQ(RhiGraphicsGeneration::s_generation, 4u);
    EXPECT_TRUE(log.lines("(Debug)").contains("RHI:   released drawable RhiDrawableProtocolTest_detail::CountingDrawable"));
}

TEST_F(RhiDrawableProtocol, EverySinkInitialisesOnTheDeviceAndDropsItsResourcesWithIt)
{
    LineSinkRhi lines(1);
    ThickFrameSinkRhi frames;
    WaveViewAggregateSink linearWave(false);
    WaveViewAggregateSink decibelWave(true);
    TexturedRectSinkRhi textured(true, 0);
    RhiDrawableItem* sinks[] = {&lines, &frames, &linearWave, &decibelWave, &textured};
    for (RhiDrawableItem* sink : sinks)
        EXPECT_TRUE(sink->initializeAndUpload(gpu.context)) << rhiClassName(typeid(*sink)).toStdString();
    EXPECT_TRUE(textured.createTexture(QImage(8, 8, QImage::Format_RGB32), gpu.context, false, false));
    EXPECT_FALSE(rhiInitializationFailed);

    lines.addRect(0xff0000ffu, -1, 0, 1, 0);
    lines.upload(gpu.context.updates);
    EXPECT_EQ(lines.instanceCount(), 1);

    gpu.destroy();
    for (RhiDrawableItem* sink : sinks)
        EXPECT_FALSE(sink->isInitialized());
    EXPECT_EQ(textured.textureWidth(), 0);
    EXPECT_EQ(lines.rects().size(), 1u) << "CPU data survives the device";
}

} // namespace RhiDrawableProtocolTest_detail
