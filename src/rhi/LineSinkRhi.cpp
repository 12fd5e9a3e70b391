#include "rhi/LineSinkRhi.h"

namespace {
// Two triangles over the four template corners (bit 0: second x edge, bit 1: second y edge).
constexpr std::uint16_t kLineQuadIndices[6] = {1, 3, 0, 3, 2, 0};
constexpr int kLineVertexShader = 45;
constexpr int kLineFragmentShader = 0;

QRhiGraphicsPipeline::TargetBlend blendFor(int mode)
{
    QRhiGraphicsPipeline::TargetBlend blend;
    switch (mode) {
    case 0:
        break;
    case 1:
        blend = RhiSinkResources::sourceAlphaBlend();
        break;
    case 2:
        blend.enable = true;
        blend.srcColor = blend.srcAlpha = QRhiGraphicsPipeline::OneMinusDstAlpha;
        blend.dstColor = blend.dstAlpha = QRhiGraphicsPipeline::One;
        break;
    default:
        blend.enable = true;
        blend.srcColor = blend.srcAlpha = QRhiGraphicsPipeline::One;
        blend.dstColor = blend.dstAlpha = QRhiGraphicsPipeline::OneMinusSrcAlpha;
        break;
    }
    return blend;
}
} // namespace

LineSinkRhi::LineSinkRhi(int blendMode)
    : m_blendMode(blendMode)
{
}

LineSinkRhi::~LineSinkRhi()
{
    m_vertexBuffer.reset();
    m_indexBuffer.reset();
    m_srb.reset();
    m_pipeline.reset();
}

void LineSinkRhi::clear()
{
    RhiDrawableItem::clear();
    m_rects.clear();
    m_instanceCount = 0;
}

void LineSinkRhi::upload(QRhiResourceUpdateBatch* batch)
{
    ensureVertexBuffer();
    if (!m_dataDirty || !m_vertexBuffer)
        return;
    const quint32 bytes = quint32(m_rects.size() * sizeof(LineRect)) & ~3u;
    batch->updateDynamicBuffer(m_vertexBuffer.get(), 0, bytes, m_rects.data());
    m_dataDirty = false;
}

void LineSinkRhi::render(QRhiCommandBuffer* cb)
{
    RhiSinkResources::drawInstances(cb, m_pipeline.get(), nullptr, m_vertexBuffer.get(), m_indexBuffer.get(), 6, m_instanceCount);
}

void LineSinkRhi::releaseGraphicsResources()
{
    m_pipeline.reset();
    m_srb.reset();
    m_indexBuffer.reset();
    m_vertexBuffer.reset();
    m_vertexBufferBytes = 0;
    RhiDrawableItem::releaseGraphicsResources();
}

void LineSinkRhi::uploadIndexBuffer(QRhiResourceUpdateBatch* batch)
{
    if (!m_indexBuffer)
        createAndUploadIndexBuffer(batch);
}

void LineSinkRhi::createAndUploadIndexBuffer(QRhiResourceUpdateBatch* batch)
{
    m_indexBuffer = RhiSinkResources::makeIndexBuffer(m_device, batch, kLineQuadIndices, 6);
}

void LineSinkRhi::onResize(int width, int height, double devicePixelRatio)
{
    m_ndcScaleX = 2.0 / width;
    m_ndcScaleY = 2.0 / height;
    m_devicePixelRatio = devicePixelRatio;
}

void LineSinkRhi::ensureVertexBuffer()
{
    if (m_rects.empty())
        return;
    const auto bytes = std::uint32_t(m_rects.size() * sizeof(LineRect));
    RhiSinkResources::growDynamicBuffer(m_device, m_vertexBuffer, m_vertexBufferBytes, bytes,
                                        QRhiBuffer::VertexBuffer);
    m_dataDirty = true;
    m_instanceCount = int(m_rects.size());
}

bool LineSinkRhi::initialize(QRhi* rhi, QRhiRenderTarget* renderTarget)
{
    m_device = rhi;
    m_srb.reset(rhi->newShaderResourceBindings());
    m_srb->create();
    m_pipeline.reset(rhi->newGraphicsPipeline());
    RhiSinkResources::setPipelineBasics(m_pipeline.get(), kLineVertexShader, kLineFragmentShader, renderTarget);
    QRhiVertexInputLayout layout;
    layout.setBindings({QRhiVertexInputBinding(sizeof(LineRect), QRhiVertexInputBinding::PerInstance)});
    layout.setAttributes({QRhiVertexInputAttribute(0, 0, QRhiVertexInputAttribute::Float4, 0),
                          QRhiVertexInputAttribute(0, 1, QRhiVertexInputAttribute::UNormByte4, 16)});
    m_pipeline->setVertexInputLayout(layout);
    m_pipeline->setShaderResourceBindings(m_srb.get());
    if (m_blendMode != 0)
        m_pipeline->setTargetBlends({blendFor(m_blendMode)});
    m_initialized = m_pipeline->create();
    return m_initialized;
}

void LineSinkRhi::addRect(unsigned int color, float x0, float x1, float y0, float y1)
{
    m_rects.push_back(LineRect{x0, y0, x1, y1, color});
}

void LineSinkRhi::addPixelRect(int x0, int y0, int x1, int y1, unsigned int color)
{
    const double right = x1 == x0 ? x1 + 1.0 : double(x1);
    const double bottom = y1 == y0 ? y1 - 1.0 : double(y1);
    addRect(color, float(x0 * m_ndcScaleX - 1.0), float(right * m_ndcScaleX - 1.0), float(1.0 - y0 * m_ndcScaleY),
            float(1.0 - bottom * m_ndcScaleY));
}

void LineSinkRhi::addRectF(const QRectF& rect, unsigned int color)
{
    addRect(color, float(rect.left() * m_ndcScaleX - 1.0), float(rect.right() * m_ndcScaleX - 1.0),
            float(1.0 - rect.top() * m_ndcScaleY), float(1.0 - rect.bottom() * m_ndcScaleY));
}

void LineSinkRhi::truncateTo(int n)
{
    if (n > m_instanceCount)
        return;
    m_rects.resize(std::size_t(std::max(n, 0)));
    m_instanceCount = n;
}
