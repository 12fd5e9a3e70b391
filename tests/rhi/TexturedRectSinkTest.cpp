// Texture coordinates and texture handling of the textured rectangle sink on a Null-backend QRhi:
// target pixels to NDC and source pixels to texture coordinates (inclusive corners, so a source
// ending at the last texel maps to exactly 1), drops without a texture logged once per release,
// partial updates refused one pixel beyond the texture, and textures kept or remade by size.
#include "NullRhi.h"

#include "common/LogCapture.h"
#include "rhi/RhiGraphicsGeneration.h"
#include "rhi/TexturedRectSinkRhi.h"

#include <gtest/gtest.h>

#include <vector>

namespace TexturedRectSinkTest_detail {

class TexturedRectSink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RhiGraphicsGeneration::s_generation = 2; // diagnostics are written after a teardown
        sink.onResize(200, 100, 2.0);            // the ratio is not used
        ASSERT_TRUE(sink.initializeAndUpload(gpu.context));
    }

    QImage image(int width, int height, qreal ratio = 1.0)
    {
        QImage result(width, height, QImage::Format_RGB32);
        result.fill(Qt::red);
        result.setDevicePixelRatio(ratio);
        return result;
    }

    LogCapture log{LogLevel::Debug};
    NullRhi gpu;
    TexturedRectSinkRhi sink{true, 0};
};

TEST_F(TexturedRectSink, MapsTargetAndSourcePixelsToNdcAndTextureCoordinates)
{
    ASSERT_TRUE(sink.createTexture(image(64, 32), gpu.context, false, false));
    // Target: pixels 20..69 x 10..29 of 200 x 100. Source: texels 16..63 x 8..31, reaching the
    // texture's last column and row.
    sink.addTexturedRect(QRect(QPoint(20, 10), QPoint(69, 29)), QRect(QPoint(16, 8), QPoint(63, 31)));
    sink.addTexturedRect(QRect(0, 0, 64, 32)); // source = target
    ASSERT_EQ(sink.instances().size(), 2u);

    const auto& a = sink.instances()[0];
    EXPECT_FLOAT_EQ(a.ndcLeft, 20 * 0.01f - 1);
    EXPECT_FLOAT_EQ(a.ndcRight, 70 * 0.01f - 1);
    EXPECT_FLOAT_EQ(a.ndcTop, 1 - 10 * 0.02f); // top maps to the larger y
    EXPECT_FLOAT_EQ(a.ndcBottom, 1 - 30 * 0.02f);
    EXPECT_EQ(a.texLeft, 0.25f);
    EXPECT_EQ(a.texTop, 0.25f);
    EXPECT_EQ(a.texRight, 1.0f);
    EXPECT_EQ(a.texBottom, 1.0f);

    const auto& b = sink.instances()[1];
    EXPECT_EQ(b.ndcLeft, -1.0f);
    EXPECT_EQ(b.ndcTop, 1.0f);
    EXPECT_EQ(b.texLeft, 0.0f);
    EXPECT_EQ(b.texRight, 1.0f);
    EXPECT_EQ(b.texBottom, 1.0f);

    // An empty frame keeps the instance buffer and draws nothing.
    sink.upload(gpu.context.updates);
    EXPECT_EQ(sink.instanceCount(), 2);
    sink.clear();
    EXPECT_FALSE(sink.hasContent());
    EXPECT_EQ(sink.instanceCount(), 0);
}

TEST_F(TexturedRectSink, DropsRectanglesWithoutTextureAndLogsOnceUntilReleased)
{
    sink.addTexturedRect(QRect(1, 2, 30, 40));
    sink.addTexturedRect(QRect(5, 6, 7, 8));
    EXPECT_FALSE(sink.hasContent());
    const QString first = "RHI: TexturedRectSinkRhi::addTexturedRect - no texture, dropping rect 1,2 30x40 (further "
                          "drops on this sink not logged until it is released again)";
    EXPECT_EQ(log.lines("(Debug)").count(first), 1);
    EXPECT_FALSE(log.text().contains("dropping rect 5,6"));

    sink.releaseGraphicsResources();
    ASSERT_TRUE(sink.initializeAndUpload(gpu.nextFrame()));
    sink.addTexturedRect(QRect(5, 6, 7, 8));
    EXPECT_TRUE(log.text().contains("dropping rect 5,6 7x8"));
}

TEST_F(TexturedRectSink, PartialUpdatesMustFitTheTexture)
{
    ASSERT_TRUE(sink.createTexture(image(16, 8), gpu.context, false, false));
    const std::vector<uchar> pixels(16 * 8 * 4, 0x7f);
    QRhiResourceUpdateBatch* batch = gpu.context.updates;
    EXPECT_TRUE(sink.updateTexture(pixels.data(), QRect(0, 0, 16, 8), batch));
    EXPECT_TRUE(sink.updateTexture(pixels.data(), QRect(15, 7, 1, 1), batch));
    EXPECT_FALSE(sink.updateTexture(pixels.data(), QRect(1, 0, 16, 8), batch)) << "one pixel beyond the right";
    EXPECT_FALSE(sink.updateTexture(pixels.data(), QRect(0, -1, 4, 4), batch));
    EXPECT_FALSE(sink.updateTexture(pixels.data(), QRect(0, 0, 4, 4), nullptr));
    EXPECT_TRUE(log.text().contains("rect 1,0 16x8 does not fit texture 16x8, upload skipped (caller must retry)"));

    EXPECT_TRUE(sink.updateTexture(image(4, 4), QRect(12, 4, 4, 4), batch));
    EXPECT_FALSE(sink.updateTexture(image(4, 4), QRect(13, 4, 4, 4), batch));
    EXPECT_FALSE(sink.updateTexture(image(4, 3), QRect(0, 0, 4, 4), batch));
}

TEST_F(TexturedRectSink, KeepsATextureOfTheSameSizeUnlessForcedAndRemakesItOnANewDevice)
{
    EXPECT_TRUE(sink.createTexture(image(8, 8), gpu.context, false, false));
    EXPECT_EQ(sink.textureWidth(), 8);
    EXPECT_FALSE(sink.createTexture(image(8, 8), gpu.context, false, false)) << "same size, not forced: kept";
    EXPECT_TRUE(sink.createTexture(image(8, 8), gpu.context, true, false));
    EXPECT_TRUE(sink.createTexture(image(32, 16, 2.0), gpu.context, false, true));
    EXPECT_EQ(sink.textureWidth(), 32);
    EXPECT_EQ(sink.textureHeight(), 16);
    EXPECT_DOUBLE_EQ(sink.logicalToTextureX(), 2.0 / 32);
    EXPECT_DOUBLE_EQ(sink.logicalToTextureY(), 2.0 / 16);

    // A new device: the first createTexture makes a texture again, without force.
    gpu.destroy();
    EXPECT_EQ(sink.textureWidth(), 0);
    NullRhi next;
    ASSERT_TRUE(sink.initializeAndUpload(next.context));
    EXPECT_TRUE(sink.createTexture(image(32, 16), next.context, false, false));
    EXPECT_EQ(sink.textureWidth(), 32);
}

TEST_F(TexturedRectSink, OpacityAndMatrixGoIntoTheUniformBlock)
{
    EXPECT_EQ(sink.uniforms().opacity, 1.0f);
    EXPECT_EQ(sink.uniforms().mvp[0], 1.0f);
    EXPECT_EQ(sink.uniforms().mvp[1], 0.0f);
    sink.setOpacity(0.25f);
    QMatrix4x4 matrix;
    matrix.translate(0.5f, -0.5f);
    sink.setMVPMatrix(matrix);
    EXPECT_EQ(sink.uniforms().opacity, 0.25f);
    EXPECT_EQ(sink.uniforms().mvp[12], 0.5f); // column-major: translation in the last column
    EXPECT_EQ(sink.uniforms().mvp[13], -0.5f);
}

} // namespace TexturedRectSinkTest_detail
