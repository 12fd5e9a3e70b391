// The line-with-normals sinks without a rasteriser: the instances the continuous and the broken
// polylines append, the line-width rule's rows and borders, and how buffer sets are handed out,
// seeded from buffer set 0 and made, uploaded and released on a device.
#include "NullRhi.h"

#include "rhi/ActiveBufferSetScope.h"
#include "rhi/LineNormalSinkContinuous.h"
#include "rhi/LineNormalSinkWithBreaks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Record = LineNormalSinkInstanceData;

void expectRecord(const Record& r, float px, float py, float prevX, float prevY, float nextX, float nextY, float cap)
{
    EXPECT_FLOAT_EQ(r.point[0], px);
    EXPECT_FLOAT_EQ(r.point[1], py);
    EXPECT_FLOAT_EQ(r.prev[0], prevX);
    EXPECT_FLOAT_EQ(r.prev[1], prevY);
    EXPECT_FLOAT_EQ(r.next[0], nextX);
    EXPECT_FLOAT_EQ(r.next[1], nextY);
    EXPECT_FLOAT_EQ(r.cap, cap);
}

} // namespace

TEST(LineNormalSinkContinuous, EachSampleCarriesItsNeighbours)
{
    LineNormalSinkContinuous sink(false, false);
    sink.onResize(200, 100, 1.0);
    {
        ActiveBufferSetScope scope(sink);
        sink.addFirstValue(0.5f);
        ASSERT_EQ(sink.bufferSets()[0].data.size(), 1u);
        EXPECT_EQ(sink.bufferSets()[0].data[0], QVector3D(0.5f, 0.5f, 0.5f));
        sink.addValue(-0.25f);
        sink.addValue(1.0f);
        sink.addValue(0.0f);
    }
    // s0..s3 = 0.5, -0.25, 1, 0: (s0, s0, s1), (s1, s0, s2), (s2, s1, s3), (s3, s2, s3).
    const std::vector<QVector3D> expected = {
        {0.5f, 0.5f, -0.25f}, {-0.25f, 0.5f, 1.0f}, {1.0f, -0.25f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    EXPECT_EQ(sink.bufferSets()[0].data, expected);

    // A value without a first value starts the batch instead of touching a sample that is not there.
    sink.clear();
    {
        ActiveBufferSetScope scope(sink);
        sink.addValue(0.3f);
    }
    ASSERT_EQ(sink.bufferSets()[0].data.size(), 1u);
    EXPECT_EQ(sink.bufferSets()[0].data[0], QVector3D(0.3f, 0.3f, 0.3f));
}

TEST(LineNormalSinkWithBreaks, StripsOpenAndCloseWithCapRecords)
{
    LineNormalSinkWithBreaks sink(false, false);
    sink.onResize(200, 100, 1.0);
    ActiveBufferSetScope scope(sink);
    EXPECT_TRUE(sink.startNewStrip());

    // Strip of two points: opening cap (prev a tenth of the way to P1), the segment record, and
    // the closing cap (prev a tenth of the way back, next the point before).
    sink.addPoint(0, 0);
    sink.addPoint(10, 20);
    sink.endStrip();
    const auto& data = sink.bufferSets()[0].data;
    ASSERT_EQ(data.size(), 3u);
    expectRecord(data[0], 0, 0, 1, 2, 10, 20, 1);
    expectRecord(data[1], 10, 20, 0, 0, 10, 20, 0);
    expectRecord(data[2], 10, 20, 9, 18, 0, 0, 1);
    EXPECT_TRUE(sink.startNewStrip());

    // After the break the next point opens a new strip: a cap record on its own point, nothing
    // joining it to the first strip.
    sink.addPoint(30, 5);
    ASSERT_EQ(data.size(), 4u);
    expectRecord(data[3], 30, 5, 30, 5, 30, 5, 1);
    sink.addPoint(40, 5);
    sink.addPoint(50, 15);
    ASSERT_EQ(data.size(), 6u);
    expectRecord(data[3], 30, 5, 31, 5, 40, 5, 1);
    expectRecord(data[4], 40, 5, 30, 5, 50, 15, 0);
    expectRecord(data[5], 50, 15, 40, 5, 50, 15, 0);
}

TEST(LineNormalSinkWithBreaks, ShortStripsAndEmptyBufferSets)
{
    LineNormalSinkWithBreaks sink(false, false);
    sink.onResize(200, 100, 1.0);
    {
        ActiveBufferSetScope scope(sink);
        // endStrip with fewer than two records only asks for a new strip.
        sink.addPoint(1, 1);
        sink.endStrip();
        EXPECT_EQ(sink.bufferSets()[0].data.size(), 1u);
        EXPECT_TRUE(sink.startNewStrip());
        sink.addPoint(2, 2);
        EXPECT_FALSE(sink.startNewStrip());
    }
    // clear() keeps startNewStrip false, yet the first point of an empty buffer set opens a strip.
    sink.clear();
    ActiveBufferSetScope scope(sink);
    sink.addPoint(3, 4);
    ASSERT_EQ(sink.bufferSets()[0].data.size(), 1u);
    expectRecord(sink.bufferSets()[0].data[0], 3, 4, 3, 4, 3, 4, 1);
}

TEST(LineNormalSink, LineWidthRuleRowsAndBorders)
{
    struct Case
    {
        float width;
        float aaWidth;
        double widening;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {1.0f, 0.05f, 2.25}, {2.0f, 0.05f, 2.25}, {2.5f, 0.4f, 1.6},  {4.0f, 0.4f, 1.6},
        {5.0f, 0.6f, 1.35},  {6.0f, 0.6f, 1.35},  {6.5f, 0.7f, 1.2},  {nan, 0.7f, 1.2},
    };
    for (const double ratio : {1.0, 2.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "width " << c.width << " ratio " << ratio);
            LineNormalSinkWithBreaks sink(false, false);
            sink.onResize(200, 100, ratio);
            ActiveBufferSetScope scope(sink);
            sink.setLineWidth(c.width);
            const auto& set = sink.bufferSets()[0];
            EXPECT_FLOAT_EQ(set.fragmentUniforms.aaWidth, c.aaWidth);
            EXPECT_FLOAT_EQ(set.fragmentUniforms.aaParam, 1.0f);
            EXPECT_FLOAT_EQ(sink.aaWidth(), c.aaWidth);
            if (std::isnan(c.width))
                continue;
            const double half = c.width * c.widening * 0.5 / ratio;
            EXPECT_FLOAT_EQ(set.vertexUniforms.halfWidthNdc[0], float(0.01 * half));
            EXPECT_FLOAT_EQ(set.vertexUniforms.halfWidthNdc[1], float(0.02 * half));
            EXPECT_FLOAT_EQ(set.vertexUniforms.aspect, 0.5f);
        }
    }
}

TEST(LineNormalSink, LaterBufferSetsStartFromBufferSetZero)
{
    LineNormalSinkContinuous sink(true, false);
    sink.setNumRows(4);
    sink.setIsVertical(false);
    sink.onResize(200, 100, 1.0);
    QMatrix4x4 shifted;
    shifted.translate(0.5f, 0.0f);
    {
        ActiveBufferSetScope scope(sink);
        sink.setMVPMatrix(shifted);
        sink.setUniformColor(0xff0000ffu); // red (colour-table order: red in the lowest byte)
        sink.setLineWidth(5.0f);
        sink.setRowForActiveBufferSet(1);
        sink.addFirstValue(0.0f);
    }
    {
        ActiveBufferSetScope scope(sink);
        const auto& second = sink.bufferSets()[1];
        EXPECT_EQ(std::memcmp(&second.vertexUniforms, &sink.bufferSets()[0].vertexUniforms,
                              sizeof(LineNormalVertexUniforms)), 0);
        EXPECT_EQ(std::memcmp(&second.fragmentUniforms, &sink.bufferSets()[0].fragmentUniforms,
                              sizeof(LineNormalFragmentUniforms)), 0);
        EXPECT_FLOAT_EQ(second.fragmentUniforms.color[0], 1.0f);
        EXPECT_FLOAT_EQ(second.fragmentUniforms.color[2], 0.0f);
        EXPECT_FLOAT_EQ(second.fragmentUniforms.rowCoord, 1.5f / 4);
        EXPECT_FLOAT_EQ(second.vertexUniforms.vertical, 0.0f);
        // Its own setters leave buffer set 0 alone.
        sink.setUniformColor(0xffff0000u);
        sink.setRowForActiveBufferSet(3);
        sink.addFirstValue(0.0f);
        EXPECT_FLOAT_EQ(second.fragmentUniforms.color[2], 1.0f);
        EXPECT_FLOAT_EQ(second.fragmentUniforms.rowCoord, 3.5f / 4);
        EXPECT_FLOAT_EQ(sink.bufferSets()[0].fragmentUniforms.color[2], 0.0f);
    }
    EXPECT_EQ(sink.usedBufferSets(), 2);

    // A frame with fewer batches draws only those: the other buffer sets stay empty.
    sink.clear();
    {
        ActiveBufferSetScope scope(sink);
        sink.addFirstValue(0.25f);
    }
    EXPECT_EQ(sink.bufferSets().size(), 2u);
    EXPECT_EQ(sink.bufferSets()[0].data.size(), 1u);
    EXPECT_TRUE(sink.bufferSets()[1].data.empty());

    // Without a colour texture the row is not touched; buffer set 0 copies nothing onto itself.
    LineNormalSinkContinuous plain(false, false);
    plain.onResize(200, 100, 1.0);
    ActiveBufferSetScope scope(plain);
    plain.setRowForActiveBufferSet(2);
    plain.copyScreenUniformsFromBuffer0();
    EXPECT_FLOAT_EQ(plain.bufferSets()[0].fragmentUniforms.rowCoord, 0.0f);
}

TEST(LineNormalSink, BuffersAreMadeUploadedAndReleasedPerDevice)
{
    NullRhi gpu;
    LineNormalSinkWithBreaks sink(false, false);
    sink.onResize(200, 100, 1.0);
    // Initialised without a buffer set: buffer set 0 appears, with its uniform buffers.
    ASSERT_TRUE(sink.initializeAndUpload(gpu.context));
    ASSERT_EQ(sink.bufferSets().size(), 1u);
    EXPECT_TRUE(sink.bufferSets()[0].vertexUniformBuffer && sink.bufferSets()[0].fragmentUniformBuffer);
    EXPECT_TRUE(sink.hasPipeline());

    // An empty buffer set keeps neither an instance buffer nor a dirty flag.
    sink.clear();
    {
        ActiveBufferSetScope scope(sink);
    }
    EXPECT_FALSE(sink.bufferSets()[0].instanceBuffer);
    EXPECT_FALSE(sink.bufferSets()[0].dataDirty);
    EXPECT_FALSE(sink.hasContent());

    sink.clear();
    for (int batch = 0; batch < 2; ++batch) {
        ActiveBufferSetScope scope(sink);
        sink.addPoint(0, 0);
        sink.addPoint(1, 1);
        sink.endStrip();
    }
    const auto& second = sink.bufferSets()[1];
    EXPECT_EQ(second.instanceBufferBytes, 3 * sizeof(LineNormalSinkInstanceData));
    EXPECT_TRUE(second.dataDirty && second.uniformsDirty);
    sink.upload(gpu.nextFrame().updates);
    EXPECT_FALSE(second.dataDirty || second.uniformsDirty);

    // A frame no larger than the one before keeps its buffers.
    const QRhiBuffer* before = second.instanceBuffer.get();
    sink.clear();
    for (int batch = 0; batch < 2; ++batch) {
        ActiveBufferSetScope scope(sink);
        sink.addPoint(5, 5);
        sink.addPoint(6, 6);
        sink.endStrip();
    }
    EXPECT_EQ(sink.bufferSets()[1].instanceBuffer.get(), before);

    // The device goes: every GPU object is dropped, the instances stay for the next device.
    gpu.destroy();
    EXPECT_FALSE(sink.isInitialized());
    EXPECT_FALSE(sink.hasPipeline());
    EXPECT_FALSE(sink.bufferSets()[1].instanceBuffer);
    EXPECT_EQ(sink.bufferSets()[1].data.size(), 3u);
    NullRhi next;
    ASSERT_TRUE(sink.initializeAndUpload(next.context));
    EXPECT_TRUE(sink.bufferSets()[1].instanceBuffer && sink.bufferSets()[1].dataDirty);
    EXPECT_TRUE(sink.bufferSets()[1].uniformsDirty);
}
