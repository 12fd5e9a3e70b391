#include "rhi/WaveViewAggregateSink.h"

#include <algorithm>
#include <cmath>

namespace {
// A strip of ten triangles over six pairs of vertices (left, right) from top to bottom.
constexpr std::uint16_t kColumnIndices[30] = {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5, 4, 6, 5,
                                              5, 6, 7, 6, 8, 7, 7, 8, 9, 8, 10, 9, 9, 10, 11};
constexpr int kLogVertexShader = 33;
constexpr int kLinearVertexShader = 43;
constexpr int kWaveFragmentShader = 36;
// 20 / ln 10: turns the natural logarithm of an amplitude into decibels.
constexpr double kDecibelsPerNeper = 8.685889638065035;
} // namespace

WaveDecibelMapping waveDecibelMapping(double minimumDb, double maximumDb, bool mirrored)
{
    WaveDecibelMapping mapping;
    const double low = mirrored ? 0.0 : -1.0;
    const double perDb = (1.0 - low) / (maximumDb - minimumDb);
    mapping.floor = float(std::pow(10.0, 0.05 * minimumDb));
    mapping.low = float(low);
    mapping.scale = float(kDecibelsPerNeper * perDb);
    mapping.offset = float(-(minimumDb + maximumDb) / 2.0 * perDb + (low + 1.0) / 2.0);
    return mapping;
}

WaveViewAggregateSink::WaveViewAggregateSink(bool logarithmic)
    : m_logarithmic(logarithmic)
{
}

WaveViewAggregateSink::~WaveViewAggregateSink()
{
    m_uniformBuffer.reset();
    m_instanceBuffer.reset();
    m_indexBuffer.reset();
    m_srb.reset();
    m_pipeline.reset();
}

void WaveViewAggregateSink::clear()
{
    RhiDrawableItem::clear();
    m_columns.clear();
    m_instanceCount = 0;
}

void WaveViewAggregateSink::upload(QRhiResourceUpdateBatch* batch)
{
    ensureVertexBuffer();
    if (m_uniformsDirty && m_uniformBuffer) {
        batch->updateDynamicBuffer(m_uniformBuffer.get(), 0, sizeof(Uniforms), &m_uniforms);
        m_uniformsDirty = false;
    }
    if (m_instancesDirty && m_instanceBuffer) {
        const quint32 bytes = quint32(m_columns.size() * sizeof(Column)) & ~15u;
        batch->updateDynamicBuffer(m_instanceBuffer.get(), 0, bytes, m_columns.data());
        m_instancesDirty = false;
    }
}

void WaveViewAggregateSink::render(QRhiCommandBuffer* cb)
{
    RhiSinkResources::drawInstances(cb, m_pipeline.get(), m_srb.get(), m_instanceBuffer.get(), m_indexBuffer.get(), 30, m_instanceCount);
}

void WaveViewAggregateSink::releaseGraphicsResources()
{
    m_pipeline.reset();
    m_srb.reset();
    m_indexBuffer.reset();
    m_instanceBuffer.reset();
    m_uniformBuffer.reset();
    m_instanceBufferBytes = 0;
    RhiDrawableItem::releaseGraphicsResources();
}

void WaveViewAggregateSink::uploadIndexBuffer(QRhiResourceUpdateBatch* batch)
{
    if (!m_indexBuffer)
        m_indexBuffer = RhiSinkResources::makeIndexBuffer(m_device, batch, kColumnIndices, 30);
}

void WaveViewAggregateSink::onResize(int width, int height, double devicePixelRatio)
{
    m_scaleX = 2.0f / float(width);
    m_scaleY = 2.0f / float(height);
    m_devicePixelRatio = float(devicePixelRatio);
    m_uniforms.ndcPerPixelY = 2.0f / float(height);
    m_uniformsDirty = true;
}

void WaveViewAggregateSink::ensureVertexBuffer()
{
    if (m_columns.empty())
        return;
    m_uniforms.firstColumnX = m_firstColumnX;
    m_uniforms.columnWidth = m_columnWidth;
    m_uniformsDirty = true;
    const auto bytes = std::uint32_t(m_columns.size() * sizeof(Column));
    RhiSinkResources::growDynamicBuffer(m_device, m_instanceBuffer, m_instanceBufferBytes, bytes,
                                        QRhiBuffer::VertexBuffer);
    m_instancesDirty = true;
    m_instanceCount = int(bytes / sizeof(Column));
}

bool WaveViewAggregateSink::initialize(QRhi* rhi, QRhiRenderTarget* renderTarget)
{
    m_device = rhi;
    m_uniformBuffer.reset(rhi->newBuffer(QRhiBuffer::Dynamic, QRhiBuffer::UniformBuffer, sizeof(Uniforms)));
    m_uniformBuffer->create();
    m_uniformsDirty = true;
    m_srb.reset(rhi->newShaderResourceBindings());
    m_srb->setBindings({QRhiShaderResourceBinding::uniformBuffer(0, QRhiShaderResourceBinding::VertexStage,
                                                                 m_uniformBuffer.get())});
    m_srb->create();
    m_pipeline.reset(rhi->newGraphicsPipeline());
    RhiSinkResources::setPipelineBasics(m_pipeline.get(), m_logarithmic ? kLogVertexShader : kLinearVertexShader,
                                        kWaveFragmentShader, renderTarget);
    QRhiVertexInputLayout layout;
    layout.setBindings({QRhiVertexInputBinding(sizeof(Column), QRhiVertexInputBinding::PerInstance)});
    layout.setAttributes({QRhiVertexInputAttribute(0, 0, QRhiVertexInputAttribute::Float4, 0)});
    m_pipeline->setVertexInputLayout(layout);
    m_pipeline->setShaderResourceBindings(m_srb.get());
    m_pipeline->setTargetBlends({RhiSinkResources::sourceAlphaBlend()});
    m_initialized = m_pipeline->create();
    return m_initialized;
}

void WaveViewAggregateSink::setColors(const float* c0, const float* c1, const float* c2, const float* c3)
{
    std::copy(c0, c0 + 4, m_uniforms.color0);
    std::copy(c1, c1 + 4, m_uniforms.color1);
    std::copy(c2, c2 + 4, m_uniforms.color2);
    std::copy(c3, c3 + 4, m_uniforms.color3);
    m_uniformsDirty = true;
}

void WaveViewAggregateSink::setLinearScale(float scale, float offset)
{
    m_uniforms.linearScale = scale;
    m_uniforms.linearOffset = offset;
    m_uniformsDirty = true;
}

void WaveViewAggregateSink::setLogScale(float floor, float low, float scale, float offset)
{
    m_uniforms.logFloor = floor;
    m_uniforms.logLow = low;
    m_uniforms.logScale = scale;
    m_uniforms.logOffset = offset;
    m_uniformsDirty = true;
}

void WaveViewAggregateSink::setColumns(float firstColumnX, float columnWidth)
{
    m_firstColumnX = firstColumnX;
    m_columnWidth = columnWidth;
}

void WaveViewAggregateSink::addColumn(float top, float bottom, float level, float highlight)
{
    m_columns.push_back(Column{top, bottom, level, highlight});
}
