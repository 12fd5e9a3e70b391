// The polygon sinks without a rasteriser: which fill modes each kind serves, the textured sink's
// colour map (its pipeline comes with the first map, later maps only upload; the blend ramp), and
// segments that survive a device loss.
#include "NullRhi.h"

#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/MonochromePolygonSinkRhi.h"
#include "rhi/TexturedPolygonSinkRhi.h"

#include <gtest/gtest.h>

TEST(PolygonSink, EachKindServesItsFillModes)
{
    struct Case
    {
        bool monochrome, blend;
        bool monochromeSink, texturedPlain, texturedBlended;
    };
    const Case cases[] = {
        {true, false, true, false, false},
        {true, true, true, false, false},
        {false, false, false, true, false},
        {false, true, false, false, true},
    };
    const MonochromePolygonSinkRhi monochrome(12, true);
    const TexturedPolygonSinkRhi plain(false, false);
    const TexturedPolygonSinkRhi blended(true, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "monochrome " << c.monochrome << " blend " << c.blend);
        EXPECT_EQ(monochrome.matchesMode(c.monochrome, c.blend), c.monochromeSink);
        EXPECT_EQ(plain.matchesMode(c.monochrome, c.blend), c.texturedPlain);
        EXPECT_EQ(blended.matchesMode(c.monochrome, c.blend), c.texturedBlended);
    }
}

TEST(PolygonSink, TheTexturedPipelineComesWithTheFirstColourMap)
{
    Options::SkarnelOptions options;
    NullRhi gpu;
    TexturedPolygonSinkRhi sink(true, false);
    ASSERT_TRUE(sink.initializeAndUpload(gpu.context));
    EXPECT_FALSE(sink.hasPipeline());
    EXPECT_FALSE(sink.hasColorMap());

    sink.updateColorMap(options, gpu.context);
    EXPECT_TRUE(sink.hasColorMap());
    EXPECT_TRUE(sink.hasPipeline());
    sink.updateColorMap(options, gpu.nextFrame());
    EXPECT_TRUE(sink.hasPipeline());

    // With blend the map runs from transparent to opaque; without, it is opaque throughout.
    const QImage ramp = sink.colorMapImage(*options.colorGradient);
    ASSERT_EQ(ramp.size(), QSize(4096, 1));
    EXPECT_EQ(ramp.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(ramp.pixelColor(4095, 0).alpha(), 255);
    EXPECT_NEAR(ramp.pixelColor(2048, 0).alpha(), 128, 1);
    const QImage opaque = TexturedPolygonSinkRhi(false, false).colorMapImage(*options.colorGradient);
    EXPECT_EQ(opaque.pixelColor(0, 0).alpha(), 255);
    // The default gradient runs from black to red: its ends land in the map's first and last texel.
    EXPECT_EQ(opaque.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(opaque.pixelColor(4095, 0).red(), 255);
    EXPECT_EQ(opaque.pixelColor(4095, 0).blue(), 0);

    // The device goes: texture and pipeline with it; the segments stay.
    sink.clear();
    sink.addSegment(-1, 0, 1, 0.5f);
    sink.ensureVertexBuffer();
    gpu.destroy();
    EXPECT_FALSE(sink.hasColorMap());
    EXPECT_FALSE(sink.hasPipeline());
    EXPECT_EQ(sink.segments().size(), 1u);
}

TEST(PolygonSink, SegmentsBecomeInstances)
{
    NullRhi gpu;
    MonochromePolygonSinkRhi sink(12, false);
    ASSERT_TRUE(sink.initializeAndUpload(gpu.context));
    EXPECT_TRUE(sink.hasPipeline());
    sink.clear();
    EXPECT_FALSE(sink.hasContent());
    sink.addSegment(-1, 0, 0, 0.5f);
    sink.addSegment(0, 0.5f, 1, 0);
    sink.upload(gpu.nextFrame().updates);
    EXPECT_EQ(sink.instanceCount(), 2);
    sink.clear();
    EXPECT_EQ(sink.instanceCount(), 0);
    EXPECT_FALSE(sink.hasContent());
}
