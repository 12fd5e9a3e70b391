// The particle sink without a rasteriser: the disc template, the disc size by display scale, the
// colour's byte order (the colour-table order the painters pass), weights clamped to 0..1, and
// buffer sets handed out per batch.
#include "NullRhi.h"

#include "rhi/ActiveBufferSetScope.h"
#include "rhi/ParticleSinkRhi.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ParticleSink, DiscTemplateIsTheCentreAndTwelveRimPoints)
{
    const std::vector<float> disc = ParticleSinkRhi::discTemplate();
    ASSERT_EQ(disc.size(), 28u);
    EXPECT_EQ(disc[0], 0.0f);
    EXPECT_EQ(disc[1], 0.0f);
    for (int i = 0; i <= 12; ++i) {
        SCOPED_TRACE(i);
        const double angle = i * M_PI / 6.0;
        // The rotation in single-precision steps stays within a few units of the last place.
        EXPECT_NEAR(disc[std::size_t(2 + 2 * i)], std::cos(angle), 1e-6);
        EXPECT_NEAR(disc[std::size_t(3 + 2 * i)], std::sin(angle), 1e-6);
    }
}

TEST(ParticleSink, SizesColoursAndWeights)
{
    struct SizeCase
    {
        int width, height;
        double ratio;
        float px;
        float halfX, halfY;
    };
    const SizeCase sizes[] = {
        {200, 100, 2.0, 4.0f, 0.01f, 0.02f}, // display scale 2: radius px / 2 / 2 target pixels
        {200, 100, 1.0, 4.0f, 0.02f, 0.04f},
        {400, 200, 2.0, 16.0f, 0.02f, 0.04f},
    };
    for (const SizeCase& c : sizes) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " ratio " << c.ratio);
        ParticleSinkRhi sink;
        sink.onResize(c.width, c.height, c.ratio);
        ActiveBufferSetScope scope(sink);
        sink.setPointSize(c.px);
        EXPECT_FLOAT_EQ(sink.bufferSets()[0].vertexUniforms.halfSizeNdc[0], c.halfX);
        EXPECT_FLOAT_EQ(sink.bufferSets()[0].vertexUniforms.halfSizeNdc[1], c.halfY);
    }

    struct ColorCase
    {
        unsigned value;
        float red, green, blue;
    };
    // Red in the lowest byte, as the colour table and the line sinks read it; the top byte never
    // makes the disc transparent.
    const ColorCase colors[] = {
        {0x000000ffu, 1, 0, 0}, {0x0000ff00u, 0, 1, 0}, {0x00ff0000u, 0, 0, 1}, {0x00336699u, 0.6f, 0.4f, 0.2f}};
    ParticleSinkRhi sink;
    sink.onResize(200, 100, 1.0);
    ActiveBufferSetScope scope(sink);
    for (const ColorCase& c : colors) {
        SCOPED_TRACE(c.value);
        sink.setColor(c.value);
        const float* color = sink.bufferSets()[0].fragmentUniforms.color;
        EXPECT_FLOAT_EQ(color[0], c.red);
        EXPECT_FLOAT_EQ(color[1], c.green);
        EXPECT_FLOAT_EQ(color[2], c.blue);
        EXPECT_FLOAT_EQ(color[3], 1.0f);
    }

    sink.addParticle(1, 2, -0.5f);
    sink.addParticle(3, 4, 2.0f);
    sink.addParticle(5, 6, 0.25f);
    const std::vector<QVector3D> expected = {{1, 2, 0}, {3, 4, 1}, {5, 6, 0.25f}};
    EXPECT_EQ(sink.bufferSets()[0].data, expected);
}

TEST(ParticleSink, BatchesTakeBufferSetsOfTheirOwn)
{
    NullRhi gpu;
    ParticleSinkRhi sink;
    sink.onResize(200, 100, 1.0);
    ASSERT_TRUE(sink.initializeAndUpload(gpu.context));
    EXPECT_EQ(sink.templateIndexCount(), 36);

    sink.clear();
    for (int batch = 0; batch < 3; ++batch) {
        ActiveBufferSetScope scope(sink);
        sink.setColor(0xffu << (8 * batch));
        sink.addParticle(0, 0, 1);
    }
    ASSERT_EQ(sink.bufferSets().size(), 3u);
    // A new buffer set starts with the identity, no size and the edge parameter 0.2.
    const auto& third = sink.bufferSets()[2];
    EXPECT_EQ(QMatrix4x4(third.vertexUniforms.mvp).transposed(), QMatrix4x4());
    EXPECT_FLOAT_EQ(third.vertexUniforms.particleParam, 0.2f);
    EXPECT_FLOAT_EQ(third.fragmentUniforms.color[2], 1.0f);
    EXPECT_TRUE(third.instanceBuffer && third.dataDirty);

    // A frame of one batch leaves the other buffer sets empty.
    sink.clear();
    {
        ActiveBufferSetScope scope(sink);
        sink.addParticle(0, 0, 1);
    }
    EXPECT_EQ(sink.bufferSets()[0].data.size(), 1u);
    EXPECT_TRUE(sink.bufferSets()[1].data.empty() && sink.bufferSets()[2].data.empty());

    // After a device loss the template comes back with the next device.
    gpu.destroy();
    NullRhi next;
    ASSERT_TRUE(sink.initializeAndUpload(next.context));
    EXPECT_EQ(sink.templateIndexCount(), 36);
    EXPECT_TRUE(sink.hasContent());
}
