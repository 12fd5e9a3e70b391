// The spectrogram painter's resources and per-frame state on QRhi's null backend: texture sizes,
// uploads of new columns across the ring's end, segments, the transform of the column offset,
// rebuilding after a resize or a new frequency mapping, and the shade-effect switch.
#include "views/painters/SpectrogramPainter.h"

#include "Engine/analysis/ColumnSlot.h"
#include "Engine/analysis/SpectrogramColumnSettings.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "engine/AppEngineStateTestSupport.h"
#include "rhi/NullRhi.h"
#include "views/painters/SpectrogramColorMap.h"

#include <gtest/gtest.h>

#include <QVector3D>

#include <algorithm>

namespace SpectrogramPainterTest_detail {
// A display slot of `rows` fixed values per column and a ring of `width` columns; the columns
// [first, end) are new.
void fill(ColumnSlot& slot, int width, int rows, int ringOffset, FrameRange visible, FrameRange fresh,
          int generation = 0)
{
    SpectrogramColumnSettings settings;
    settings.width = width;
    settings.pixelRows = rows;
    settings.bins = rows;
    settings.sampleRate = 44100.0;
    settings.fixedValuesPerColumn = rows;
    slot.requestedGeneration = generation;
    slot.reset(settings);
    slot.columnRange = visible;
    slot.validRange = visible;
    slot.ringSize = width;
    slot.ringOffset = ringOffset;
    slot.addColumns(fresh, true);
    for (int c = fresh.start; c < fresh.end; ++c)
        std::fill(slot.columnData(c), slot.columnData(c) + rows, 0.5f);
    slot.updated = true;
}

class SpectrogramPainterTest : public ::testing::Test
{
protected:
    AppEngineStateTestSupport::EngineUnderTest engine;
    NullRhi gpu;
};

TEST_F(SpectrogramPainterTest, PrepareMakesTexturesUploadsNewColumnsAndRegisters)
{
    SpectrogramPainter painter(nullptr, true, nullptr);
    painter.onResize(200, 100, 1.0);
    ASSERT_TRUE(painter.initializeAndUpload(gpu.context));
    EXPECT_FALSE(painter.initialize(gpu.rhi.get(), gpu.target.get())) << "a second initialize creates nothing";

    ColumnSlot slot;
    // Ring of 200, the first visible column in row 150: columns 1040..1060 cross the ring's end.
    fill(slot, 200, 100, 150, FrameRange(1000, 1200), FrameRange(1040, 1060));
    slot.selectionColumns = FrameRange(20, 30);
    ASSERT_TRUE(painter.prepare(slot, gpu.context));
    EXPECT_EQ(painter.levelTextureSize(), QSize(100, 200));
    EXPECT_EQ(painter.colorMapSize(), QSize(SpectrogramColorMap::entries, 2));
    EXPECT_EQ(painter.lastUploadPieces(), 2);
    EXPECT_TRUE(painter.isContentReady());
    EXPECT_TRUE(painter.isRegistered());
    EXPECT_EQ(painter.indexCount(), 6); // fixed values: one band
    // Selection 20..30 touches neither end of the 200 valid columns; the right part crosses the
    // ring's end (rows 150 + 30 .. 150 + 200).
    EXPECT_EQ(painter.segments().count(), 4);
    EXPECT_EQ(painter.instanceCount(), 4);

    // A run that ends exactly at the ring's end goes up in one piece.
    gpu.nextFrame();
    painter.clear();
    fill(slot, 200, 100, 150, FrameRange(1000, 1200), FrameRange(1030, 1050));
    ASSERT_TRUE(painter.prepare(slot, gpu.context));
    EXPECT_EQ(painter.lastUploadPieces(), 1);

    // Nothing new: nothing uploaded, the image is still drawn.
    gpu.nextFrame();
    painter.clear();
    slot.clearPending();
    slot.ringOffset = 150;
    ASSERT_TRUE(painter.prepare(slot, gpu.context));
    EXPECT_EQ(painter.lastUploadPieces(), 0);
    EXPECT_TRUE(painter.isRegistered());
}

TEST_F(SpectrogramPainterTest, KeptImageIsListedAgainEveryFrameWithoutClear)
{
    // The pane's painter never clears the spectrogram (its ring outlives the frame): each frame's
    // prepare alone must put it in that frame's draw list, with new columns or without.
    SpectrogramPainter painter(nullptr, true, nullptr);
    painter.onResize(200, 100, 1.0);
    ASSERT_TRUE(painter.initializeAndUpload(gpu.context));
    ColumnSlot slot;
    fill(slot, 200, 100, 0, FrameRange(0, 200), FrameRange(0, 50));
    const auto listed = [&] {
        const std::vector<RhiDrawable*>& list = gpu.renderer.drawList();
        return std::count(list.begin(), list.end(), static_cast<RhiDrawable*>(&painter));
    };
    for (int frame = 1; frame <= 3; ++frame) {
        ASSERT_TRUE(painter.prepare(slot, gpu.context));
        EXPECT_EQ(listed(), frame) << "frame " << frame;
        gpu.nextFrame();
        slot.clearPending();
    }
}

TEST_F(SpectrogramPainterTest, ColumnOffsetShiftsTheImageAlongTheTimeAxis)
{
    struct Case
    {
        bool vertical;
        int offset;
        QVector3D modelFirstColumn; // column 0 of the segment at model y = 1
        QVector3D screen;
    };
    const Case cases[] = {
        // Vertical frequency axis: time runs right; column 0 at the left edge, moved right by the offset.
        {true, 0, {0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
        {true, 10, {0.0f, 1.0f, 0.0f}, {-1.0f + 10.0f * 2.0f / 200.0f, 0.0f, 0.0f}},
        // Horizontal frequency axis: time runs down; column 0 at the top.
        {false, 0, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {false, 10, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f - 10.0f * 2.0f / 100.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SpectrogramPainter painter(nullptr, c.vertical, nullptr);
        painter.onResize(200, 100, 1.0);
        ASSERT_TRUE(painter.initializeAndUpload(gpu.context));
        ColumnSlot slot;
        fill(slot, c.vertical ? 200 : 100, c.vertical ? 100 : 200, 0, FrameRange(0, c.vertical ? 200 : 100),
             FrameRange(0, 10));
        painter.setColumnOffset(c.offset);
        ASSERT_TRUE(painter.prepare(slot, gpu.context));
        const QVector3D at = painter.transform().map(c.modelFirstColumn);
        EXPECT_NEAR(at.x(), c.screen.x(), 1e-5) << "vertical " << c.vertical << " offset " << c.offset;
        EXPECT_NEAR(at.y(), c.screen.y(), 1e-5) << "vertical " << c.vertical << " offset " << c.offset;
    }
}

TEST_F(SpectrogramPainterTest, ResizeAndNewMappingRebuildTheRingAndShadeFollowsTheOption)
{
    SpectrogramPainter painter(nullptr, true, nullptr);
    painter.onResize(200, 100, 1.0);
    ASSERT_TRUE(painter.initializeAndUpload(gpu.context));
    ColumnSlot slot;
    fill(slot, 200, 100, 0, FrameRange(0, 200), FrameRange(0, 200));
    ASSERT_TRUE(painter.prepare(slot, gpu.context));
    EXPECT_TRUE(painter.shadeEffect());
    EXPECT_GT(painter.relief().strength, 0.0f);

    // A resize drops both textures: the next frame makes them for the new layout, empty until
    // columns arrive.
    painter.onResize(300, 80, 1.0);
    EXPECT_EQ(painter.levelTextureSize(), QSize());
    EXPECT_EQ(painter.colorMapSize(), QSize());
    gpu.nextFrame();
    painter.clear();
    fill(slot, 300, 80, 0, FrameRange(0, 300), FrameRange(0, 0), 1);
    ASSERT_TRUE(painter.prepare(slot, gpu.context));
    EXPECT_EQ(painter.levelTextureSize(), QSize(80, 300));
    EXPECT_FALSE(painter.isContentReady());
    EXPECT_FALSE(painter.isRegistered());

    // The shade effect follows the option at the next per-frame reset.
    engine.handle->getOptions().analyzerDisplayType->useSpectrogramShadeEffect = false;
    painter.reset();
    gpu.nextFrame();
    painter.clear();
    fill(slot, 300, 80, 0, FrameRange(0, 300), FrameRange(0, 300), 1);
    ASSERT_TRUE(painter.prepare(slot, gpu.context));
    EXPECT_FALSE(painter.shadeEffect());
    EXPECT_TRUE(painter.isRegistered());
    engine.handle->getOptions().analyzerDisplayType->useSpectrogramShadeEffect = true;
}

} // namespace SpectrogramPainterTest_detail
