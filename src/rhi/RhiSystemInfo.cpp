#include "rhi/RhiSystemInfo.h"

#include "core/Logger.h"
#include "rhi/RhiPrivateApi.h"
#include "rhi/RhiRenderer.h"

#include <QQuickWindow>
#include <QStringList>
#include <QSurfaceFormat>

namespace {

// Every QRhi::Feature the dump lists, 1 to 48; Qt 6.4 defines the first 35.
constexpr const char* kFeatureNames[] = {
    "MultisampleTexture", "MultisampleRenderBuffer", "DebugMarkers", "Timestamps", "Instancing",
    "CustomInstanceStepRate", "PrimitiveRestart", "NonDynamicUniformBuffers",
    "NonFourAlignedEffectiveIndexBufferOffset", "NPOTTextureRepeat", "RedOrAlpha8IsRed", "ElementIndexUint",
    "Compute", "WideLines", "VertexShaderPointSize", "BaseVertex", "BaseInstance", "TriangleFanTopology",
    "ReadBackNonUniformBuffer", "ReadBackNonBaseMipLevel", "TexelFetch", "RenderToNonBaseMipLevel",
    "IntAttributes", "ScreenSpaceDerivatives", "ReadBackAnyTextureFormat", "PipelineCacheDataLoadSave",
    "ImageDataStride", "RenderBufferImport", "ThreeDimensionalTextures", "RenderTo3DTextureSlice",
    "TextureArrays", "Tessellation", "GeometryShader", "TextureArrayRange", "NonFillPolygonMode",
    "OneDimensionalTextures", "OneDimensionalTextureMipmaps", "HalfAttributes", "RenderToOneDimensionalTexture",
    "ThreeDimensionalTextureMipmaps", "MultiView", "TextureViewFormat", "ResolveDepthStencil",
    "VariableRateShading", "VariableRateShadingMap", "VariableRateShadingMapWithTexture",
    "PerRenderTargetBlending", "SampleVariables"};
constexpr int kLastKnownFeature = QRhi::NonFillPolygonMode;

constexpr const char* kLimitLabels[] = {
    "Texture Size Min:", "Texture Size Max:", "Max Color Attachments:", "Frames In Flight:",
    "Max Async Readback Frames:", "Max Thread Groups Per Dimension:", "Max Threads Per Thread Group:",
    "Max Thread Group X:", "Max Thread Group Y:", "Max Thread Group Z:", "Texture Array Size Max:",
    "Max Uniform Buffer Range:", "Max Vertex Inputs:", "Max Vertex Outputs:", "Shading Rate Image Tile Size:"};
constexpr int kLastKnownLimit = QRhi::MaxVertexOutputs;

struct FormatLabel
{
    QRhiTexture::Format format;
    const char* label;
};
constexpr FormatLabel kFormats[] = {
    {QRhiTexture::RGBA8, "RGBA8"},   {QRhiTexture::BGRA8, "BGRA8"},     {QRhiTexture::R8, "R8"},
    {QRhiTexture::RG8, "RG8"},       {QRhiTexture::R16, "R16"},         {QRhiTexture::RG16, "RG16"},
    {QRhiTexture::RGBA16F, "RGBA16F"}, {QRhiTexture::RGBA32F, "RGBA32F"}, {QRhiTexture::R16F, "R16F"},
    {QRhiTexture::R32F, "R32F"},     {QRhiTexture::D16, "D16 (depth)"}, {QRhiTexture::D24, "D24 (depth)"},
    {QRhiTexture::D24S8, "D24S8 (depth-stencil)"}, {QRhiTexture::D32F, "D32F (depth)"}};

constexpr const char* kDeviceTypes[] = {"Unknown", "Integrated", "Discrete", "External", "Virtual", "CPU"};

constexpr const char* kSwapChainFormats[] = {"SDR (8-bit UNORM)", "HDRExtendedSrgbLinear (16-bit Float)",
                                             "HDR10 (10-bit BT.2020)",
                                             "HDRExtendedDisplayP3Linear (16-bit Float P3)"};

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

QString megabytes(quint64 bytes)
{
    return QString::number(double(bytes) / 1024.0 / 1024.0, 'f', 2) + QStringLiteral(" MB");
}

} // namespace

QString RhiSystemInfo::rhiInfoText(QRhi* rhi)
{
    QStringList lines;
    lines << QStringLiteral("*** QRhi Context Information ***");
    lines << QStringLiteral("Backend Name: ") + QString::fromLatin1(rhi->backendName());
    const QRhiDriverInfo driver = rhi->driverInfo();
    lines << QStringLiteral("Device Name:  ") + QString::fromUtf8(driver.deviceName);
    lines << QStringLiteral("Device ID:    0x") + QString::number(driver.deviceId, 16);
    lines << QStringLiteral("Vendor ID:    0x") + QString::number(driver.vendorId, 16);
    const int type = int(driver.deviceType);
    lines << QStringLiteral("Device Type:  ") +
                 QString::fromLatin1(type >= 0 && type < 6 ? kDeviceTypes[type] : kDeviceTypes[0]);

    lines << QString() << QStringLiteral("*** Feature Support ***");
    for (int feature = 1; feature <= 48; ++feature) {
        const bool supported =
            feature <= kLastKnownFeature && rhi->isFeatureSupported(static_cast<QRhi::Feature>(feature));
        lines << (QString::fromLatin1(kFeatureNames[feature - 1]) + QLatin1Char(':')).leftJustified(43) +
                     (supported ? QStringLiteral("yes") : QStringLiteral(" no"));
    }

    lines << QString() << QStringLiteral("*** Resource Limits ***");
    for (int limit = 1; limit <= 15; ++limit) {
        const QString value = limit <= kLastKnownLimit
                                  ? QString::number(rhi->resourceLimit(static_cast<QRhi::ResourceLimit>(limit)))
                                  : QStringLiteral("n/a");
        lines << QString::fromLatin1(kLimitLabels[limit - 1]).leftJustified(36) + value;
    }

    lines << QString() << QStringLiteral("*** Common Texture Format Support ***");
    for (const FormatLabel& format : kFormats)
        lines << QString::fromLatin1(format.label) + QStringLiteral(": ") +
                     yesNo(rhi->isTextureFormatSupported(format.format));

    lines << QString() << QStringLiteral("*** Coordinate System ***");
    lines << QStringLiteral("Y-up in framebuffer:    ") + yesNo(rhi->isYUpInFramebuffer());
    lines << QStringLiteral("Y-up in NDC:            ") + yesNo(rhi->isYUpInNDC());
    lines << QStringLiteral("Clip depth 0 to 1:      ") + yesNo(rhi->isClipDepthZeroToOne());

    lines << QString() << QStringLiteral("*** Supported Sample Counts ***");
    QStringList counts;
    for (int count : rhi->supportedSampleCounts())
        counts << QString::number(count);
    lines << QStringLiteral("Sample counts: ") + counts.join(QStringLiteral(", "));

    lines << QString() << QStringLiteral("*** Buffer Alignment ***");
    lines << QStringLiteral("UBO alignment:          ") + QString::number(rhi->ubufAlignment()) +
                 QStringLiteral(" bytes");

    lines << QString() << QStringLiteral("*** Statistics ***");
    const QRhiMemAllocStats stats = rhi->graphicsMemoryAllocationStatistics();
    const auto label = [](const char* text) { return QString::fromLatin1(text).leftJustified(32); };
    lines << label("Total Pipeline Creation Time:") + QStringLiteral("n/a");
    lines << label("Block Count:") + QString::number(stats.blockCount);
    lines << label("Allocation Count:") + QString::number(stats.allocCount);
    lines << label("Used Memory:") + megabytes(stats.usedBytes);
    lines << label("Unused Memory:") + megabytes(stats.unusedBytes);

    lines << QString() << QStringLiteral("*** Qt Build Information ***");
    lines << QStringLiteral("Qt Version: ") + QStringLiteral(QT_VERSION_STR);
    return lines.join(QLatin1Char('\n'));
}

void RhiSystemInfo::logRhiInfo(QRhi* rhi)
{
    if (rhi == nullptr) {
        logError("no valid QRhi instance available for SystemInfo::logRhiInfo");
        return;
    }
    logMessage(rhiInfoText(rhi));
}

QString RhiSystemInfo::swapchainInfoText(QQuickWindow* window)
{
    QStringList lines;
    lines << QString() << QStringLiteral("=== FRAMEBUFFER & SWAPCHAIN DEBUG ===");
    const QSurfaceFormat format = window->format();
    lines << QStringLiteral("[Request] Color Buffer Sizes (R,G,B,A): %1, %2, %3, %4")
                 .arg(format.redBufferSize())
                 .arg(format.greenBufferSize())
                 .arg(format.blueBufferSize())
                 .arg(format.alphaBufferSize());
    lines << QStringLiteral("[Request] Samples: ") + QString::number(format.samples());
    if (QRhiSwapChain* swapChain = RhiRenderer::swapChainOf(window)) {
        lines << QStringLiteral("[Actual] MSAA Sample Count: ") + QString::number(swapChain->sampleCount());
        const int kind = int(swapChain->format());
        lines << QStringLiteral("[Actual] Swapchain Format: ") +
                     (kind >= 0 && kind < 4 ? QString::fromLatin1(kSwapChainFormats[kind])
                                            : QStringLiteral("Unknown Format"));
        const int flags = int(swapChain->flags());
        lines << QStringLiteral("[Actual] Flags: %1 (sRGB bit: %2)")
                     .arg(flags)
                     .arg(swapChain->flags().testFlag(QRhiSwapChain::sRGB) ? QStringLiteral("YES")
                                                                           : QStringLiteral("NO"));
    } else {
        lines << QStringLiteral("!! ERROR: Swapchain not yet initialized !!");
    }
    if (QRhi* rhi = RhiRenderer::rhiOf(window))
        lines << QStringLiteral("[Context] Backend: ") + QString::fromLatin1(rhi->backendName());
    lines << QStringLiteral("======================================");
    return lines.join(QLatin1Char('\n'));
}

void RhiSystemInfo::logSwapchainInfo(QQuickWindow* window)
{
    if (window == nullptr)
        return;
    logMessage(swapchainInfoText(window));
}
