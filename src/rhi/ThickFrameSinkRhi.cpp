#include "rhi/ThickFrameSinkRhi.h"

namespace {
// Corners: 0 top left, 1 top right, 2 bottom left, 3 bottom right (outer), 4 to 7 the inner ones.
// Bands: top (0, 1, 4, 5), right (1, 3, 5, 7), bottom (2, 3, 6, 7), left (0, 2, 4, 6).
constexpr std::uint16_t kFrameIndices[24] = {0, 4, 1, 1, 4, 5, 1, 5, 3, 3, 5, 7,
                                             3, 7, 2, 2, 7, 6, 0, 4, 2, 2, 4, 6};
constexpr int kFrameVertexShader = 40;
constexpr int kFrameFragmentShader = 0;
} // namespace

ThickFrameSinkRhi::ThickFrameSinkRhi() = default;

ThickFrameSinkRhi::~ThickFrameSinkRhi()
{
    m_instanceBuffer.reset();
    m_indexBuffer.reset();
    m_srb.reset();
    m_pipeline.reset();
}

void ThickFrameSinkRhi::clear()
{
    RhiDrawableItem::clear();
    m_instances.clear();
    m_instanceCount = 0;
}

void ThickFrameSinkRhi::upload(QRhiResourceUpdateBatch* batch)
{
    ensureVertexBuffer();
    if (!m_instancesDirty || !m_instanceBuffer)
        return;
    const quint32 bytes = quint32(m_instances.size() * sizeof(Instance)) & ~3u;
    batch->updateDynamicBuffer(m_instanceBuffer.get(), 0, bytes, m_instances.data());
    m_instancesDirty = false;
}

void ThickFrameSinkRhi::render(QRhiCommandBuffer* cb)
{
    RhiSinkResources::drawInstances(cb, m_pipeline.get(), nullptr, m_instanceBuffer.get(), m_indexBuffer.get(), 24, m_instanceCount);
}

void ThickFrameSinkRhi::releaseGraphicsResources()
{
    m_pipeline.reset();
    m_srb.reset();
    m_indexBuffer.reset();
    m_instanceBuffer.reset();
    m_instanceBufferBytes = 0;
    RhiDrawableItem::releaseGraphicsResources();
}

void ThickFrameSinkRhi::uploadIndexBuffer(QRhiResourceUpdateBatch* batch)
{
    if (!m_indexBuffer)
        m_indexBuffer = RhiSinkResources::makeIndexBuffer(m_device, batch, kFrameIndices, 24);
}

void ThickFrameSinkRhi::onResize(int width, int height, double devicePixelRatio)
{
    m_scaleX = 2.0 / width;
    m_scaleY = 2.0 / height;
    m_devicePixelRatio = devicePixelRatio;
}

void ThickFrameSinkRhi::ensureVertexBuffer()
{
    if (m_instances.empty())
        return;
    const auto bytes = std::uint32_t(m_instances.size() * sizeof(Instance));
    RhiSinkResources::growDynamicBuffer(m_device, m_instanceBuffer, m_instanceBufferBytes, bytes,
                                        QRhiBuffer::VertexBuffer);
    m_instancesDirty = true;
    m_instanceCount = int(bytes / sizeof(Instance));
}

bool ThickFrameSinkRhi::initialize(QRhi* rhi, QRhiRenderTarget* renderTarget)
{
    m_device = rhi;
    m_srb.reset(rhi->newShaderResourceBindings());
    m_srb->create();
    m_pipeline.reset(rhi->newGraphicsPipeline());
    RhiSinkResources::setPipelineBasics(m_pipeline.get(), kFrameVertexShader, kFrameFragmentShader, renderTarget);
    QRhiVertexInputLayout layout;
    layout.setBindings({QRhiVertexInputBinding(sizeof(Instance), QRhiVertexInputBinding::PerInstance)});
    layout.setAttributes({QRhiVertexInputAttribute(0, 0, QRhiVertexInputAttribute::Float4, 0),
                          QRhiVertexInputAttribute(0, 1, QRhiVertexInputAttribute::Float2, 16),
                          QRhiVertexInputAttribute(0, 2, QRhiVertexInputAttribute::UNormByte4, 24)});
    m_pipeline->setVertexInputLayout(layout);
    m_pipeline->setShaderResourceBindings(m_srb.get());
    m_pipeline->setTargetBlends({RhiSinkResources::sourceAlphaBlend()});
    m_initialized = m_pipeline->create();
    return m_initialized;
}

void ThickFrameSinkRhi::addFrame(double x, double y, double width, double height, std::uint32_t color, bool bar,
                                 float thickness)
{
    m_instances.push_back(Instance{float(x * m_scaleX - 1.0), float(1.0 - y * m_scaleY),
                                   float((x + width) * m_scaleX - 1.0), float(1.0 - (y + height) * m_scaleY),
                                   float(thickness * m_scaleX), float(thickness * m_scaleY), color});
    if (bar) {
        const double t = thickness;
        addFrame(x + t, y + height / 2.0 - t / 2.0, width - 2.0 * t, t, color, false, float(t / 2.0));
    }
}
