#include "rhi/PolygonSinkRhiBase.h"

namespace {
// Two triangles over the template corners (bit 0: second point, bit 1: on the bottom edge).
constexpr std::uint16_t kPolygonQuadIndices[6] = {1, 3, 0, 3, 2, 0};
} // namespace

PolygonSinkRhiBase::PolygonSinkRhiBase() = default;

PolygonSinkRhiBase::~PolygonSinkRhiBase()
{
    m_vertexBuffer.reset();
    m_indexBuffer.reset();
    m_uniformBuffer.reset();
    m_srb.reset();
    m_pipeline.reset();
}

void PolygonSinkRhiBase::clear()
{
    RhiDrawableItem::clear();
    m_segments.clear();
    m_instanceCount = 0;
}

void PolygonSinkRhiBase::render(QRhiCommandBuffer* cb)
{
    RhiSinkResources::drawInstances(cb, m_pipeline.get(), nullptr, m_vertexBuffer.get(), m_indexBuffer.get(), 6, m_instanceCount);
}

void PolygonSinkRhiBase::releaseGraphicsResources()
{
    m_pipeline.reset();
    m_srb.reset();
    m_uniformBuffer.reset();
    m_indexBuffer.reset();
    m_vertexBuffer.reset();
    m_vertexBufferBytes = 0;
    RhiDrawableItem::releaseGraphicsResources();
}

void PolygonSinkRhiBase::uploadIndexBuffer(QRhiResourceUpdateBatch* batch)
{
    if (!m_indexBuffer)
        createAndUploadIndexBuffer(batch);
}

void PolygonSinkRhiBase::createAndUploadIndexBuffer(QRhiResourceUpdateBatch* batch)
{
    m_indexBuffer = RhiSinkResources::makeIndexBuffer(m_device, batch, kPolygonQuadIndices, 6);
}

void PolygonSinkRhiBase::onResize(int width, int height, double devicePixelRatio)
{
    (void)width, (void)height, (void)devicePixelRatio;
}

void PolygonSinkRhiBase::ensureVertexBuffer()
{
    if (m_segments.empty())
        return;
    const auto bytes = std::uint32_t(m_segments.size() * sizeof(PolygonSegment));
    RhiSinkResources::growDynamicBuffer(m_device, m_vertexBuffer, m_vertexBufferBytes, bytes,
                                        QRhiBuffer::VertexBuffer);
    m_dataDirty = true;
    m_instanceCount = int(m_segments.size());
}

void PolygonSinkRhiBase::updateColorMap(const Options::SkarnelOptions& options, RhiRenderContext& context)
{
    (void)options, (void)context;
}

void PolygonSinkRhiBase::setMVPMatrix(const QMatrix4x4& matrix)
{
    m_transform = matrix;
    m_uniformsDirty = true;
}

void PolygonSinkRhiBase::setParams(float a, float b)
{
    m_params[0] = a;
    m_params[1] = b;
    m_uniformsDirty = true;
}

void PolygonSinkRhiBase::addSegment(float x0, float y0, float x1, float y1)
{
    m_segments.push_back(PolygonSegment{x0, y0, x1, y1});
}

void PolygonSinkRhiBase::uploadWith(QRhiResourceUpdateBatch* batch, const void* block)
{
    ensureVertexBuffer();
    if (batch == nullptr)
        return;
    if (m_dataDirty && m_vertexBuffer) {
        const quint32 bytes = quint32(m_segments.size() * sizeof(PolygonSegment)) & ~15u;
        batch->updateDynamicBuffer(m_vertexBuffer.get(), 0, bytes, m_segments.data());
        m_dataDirty = false;
    }
    if (m_uniformsDirty && m_uniformBuffer) {
        batch->updateDynamicBuffer(m_uniformBuffer.get(), 0, uniformBlockBytes, block);
        m_uniformsDirty = false;
    }
}

void PolygonSinkRhiBase::makeUniformBuffer(QRhi* rhi)
{
    m_uniformBuffer.reset(rhi->newBuffer(QRhiBuffer::Dynamic, QRhiBuffer::UniformBuffer, uniformBlockBytes));
    m_uniformBuffer->create();
    m_uniformsDirty = true;
}

bool PolygonSinkRhiBase::makePipeline(QRhi* rhi, QRhiRenderTarget* renderTarget, int vertexShader,
                                      int fragmentShader, bool blend)
{
    m_pipeline.reset(rhi->newGraphicsPipeline());
    RhiSinkResources::setPipelineBasics(m_pipeline.get(), vertexShader, fragmentShader, renderTarget);
    QRhiVertexInputLayout layout;
    layout.setBindings({QRhiVertexInputBinding(sizeof(PolygonSegment), QRhiVertexInputBinding::PerInstance)});
    layout.setAttributes({QRhiVertexInputAttribute(0, 0, QRhiVertexInputAttribute::Float4, 0)});
    m_pipeline->setVertexInputLayout(layout);
    m_pipeline->setShaderResourceBindings(m_srb.get());
    if (blend)
        m_pipeline->setTargetBlends({RhiSinkResources::sourceAlphaBlend()});
    return m_pipeline->create();
}
