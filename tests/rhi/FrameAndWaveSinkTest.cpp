// The thick frame sink's pixel-to-NDC mapping and centre bar, the decibel axis of the wave summary
// sink (the given dB range lands on low and 1), and which parts of the wave summary sink an upload
// rewrites.
#include "NullRhi.h"

#include "rhi/ThickFrameSinkRhi.h"
#include "rhi/WaveViewAggregateSink.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ThickFrameSink, MapsFramesToNdcAndAddsTheCentreBar)
{
    ThickFrameSinkRhi sink;
    sink.onResize(200, 100, 1.0);
    sink.addFrame(0, 0, 200, 100, 0xff0000ffu, false, 2.0f);
    ASSERT_EQ(sink.instances().size(), 1u);
    const auto& whole = sink.instances()[0];
    EXPECT_FLOAT_EQ(whole.outerLeft, -1);
    EXPECT_FLOAT_EQ(whole.outerTop, 1);
    EXPECT_FLOAT_EQ(whole.outerRight, 1);
    EXPECT_FLOAT_EQ(whole.outerBottom, -1);
    EXPECT_FLOAT_EQ(whole.thicknessX, 0.02f);
    EXPECT_FLOAT_EQ(whole.thicknessY, 0.04f);
    EXPECT_EQ(whole.color, 0xff0000ffu);

    // With the bar: a second record inside the left and right bands, at the vertical centre, with
    // half the thickness: (20 + 4, 10 + 30 - 2, 100 - 8, 4) with thickness 2.
    sink.clear();
    sink.addFrame(20, 10, 100, 60, 0x80ff0000u, true, 4.0f);
    ASSERT_EQ(sink.instances().size(), 2u);
    const auto& bar = sink.instances()[1];
    EXPECT_FLOAT_EQ(bar.outerLeft, 24 * 0.01f - 1);
    EXPECT_FLOAT_EQ(bar.outerRight, 116 * 0.01f - 1);
    EXPECT_FLOAT_EQ(bar.outerTop, 1 - 38 * 0.02f);
    EXPECT_FLOAT_EQ(bar.outerBottom, 1 - 42 * 0.02f);
    EXPECT_FLOAT_EQ(bar.thicknessX, 2 * 0.01f);
    EXPECT_FLOAT_EQ(bar.thicknessY, 2 * 0.02f);
    EXPECT_EQ(bar.color, 0x80ff0000u);

    // Zero width still gives a record: the shader decides what shows.
    sink.clear();
    sink.addFrame(50, 50, 0, 10, 1u, false, 1.0f);
    EXPECT_EQ(sink.instances().size(), 1u);
    sink.clear();
    EXPECT_FALSE(sink.hasContent());
}

TEST(WaveDecibelMapping, PutsTheRangeBetweenLowAndOne)
{
    struct Case
    {
        double minimumDb, maximumDb;
        bool mirrored;
        float floor, low, scale, offset;
    };
    const Case cases[] = {
        {-60, 0, false, 0.001f, -1, float(8.685889638065035 * 2 / 60), 1},
        {-60, 0, true, 0.001f, 0, float(8.685889638065035 / 60), 1},
        {-90, -6, false, float(std::pow(10.0, -4.5)), -1, float(8.685889638065035 * 2 / 84), float(96.0 / 84)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimumDb << ".." << c.maximumDb << (c.mirrored ? " mirrored" : ""));
        const WaveDecibelMapping m = waveDecibelMapping(c.minimumDb, c.maximumDb, c.mirrored);
        EXPECT_FLOAT_EQ(m.floor, c.floor);
        EXPECT_EQ(m.low, c.low);
        EXPECT_FLOAT_EQ(m.scale, c.scale);
        EXPECT_FLOAT_EQ(m.offset, c.offset);
        // position = ln(amplitude) × scale + offset: the minimum lands on low, the maximum on 1.
        const auto position = [&](double db) { return std::log(std::pow(10.0, db / 20)) * m.scale + m.offset; };
        EXPECT_NEAR(position(c.minimumDb), c.low, 1e-5);
        EXPECT_NEAR(position(c.maximumDb), 1.0, 1e-5);
    }
    EXPECT_NEAR(waveDecibelMapping(-60, 0, false).scale, 0.28953, 1e-5);
}

TEST(WaveViewAggregateSink, UploadsColumnsAndUniformsOnlyWhenThereIsSomethingNew)
{
    NullRhi gpu;
    WaveViewAggregateSink sink(false);
    sink.onResize(400, 100, 1.0);
    EXPECT_FLOAT_EQ(sink.uniforms().ndcPerPixelY, 0.02f);
    ASSERT_TRUE(sink.initializeAndUpload(gpu.context));

    sink.setColumns(-1.0f, 0.005f);
    sink.addColumn(0.5f, -0.25f, 0.1f, 0.0f);
    sink.addColumn(0.2f, -0.5f, 0.1f, 1.0f);
    sink.upload(gpu.context.updates);
    EXPECT_EQ(sink.instanceCount(), 2);
    EXPECT_EQ(sink.uniforms().firstColumnX, -1.0f);
    EXPECT_EQ(sink.uniforms().columnWidth, 0.005f);
    EXPECT_FALSE(sink.uniformsDirty());
    EXPECT_FALSE(sink.instancesDirty());

    // New colours without columns: only the uniform block is written.
    sink.clear();
    const float white[4] = {1, 1, 1, 1}, grey[4] = {0.5f, 0.5f, 0.5f, 1};
    sink.setColors(white, grey, white, grey);
    EXPECT_TRUE(sink.uniformsDirty());
    sink.upload(gpu.nextFrame().updates);
    EXPECT_FALSE(sink.uniformsDirty());
    EXPECT_FALSE(sink.instancesDirty());
    EXPECT_FALSE(sink.hasContent());
    EXPECT_EQ(sink.uniforms().color1[0], 0.5f);

    sink.setLogScale(0.001f, -1, 0.29f, 1);
    sink.setLinearScale(2, -1);
    EXPECT_EQ(sink.uniforms().logFloor, 0.001f);
    EXPECT_EQ(sink.uniforms().logOffset, 1.0f);
    EXPECT_EQ(sink.uniforms().linearScale, 2.0f);
    EXPECT_EQ(sink.uniforms().linearOffset, -1.0f);
}
