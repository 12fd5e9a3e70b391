#include "rhi/ParticleSinkRhi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr int kVertexShader = 5;
constexpr int kFragmentShader = 31;

void setIdentity(float (&mvp)[16])
{
    std::memcpy(mvp, QMatrix4x4().constData(), sizeof(mvp));
}
} // namespace

ParticleSinkRhi::ParticleSinkRhi() = default;

ParticleSinkRhi::~ParticleSinkRhi()
{
    m_srbs.clear();
    m_templateVertexBuffer.reset();
}

std::vector<float> ParticleSinkRhi::discTemplate()
{
    std::vector<float> vertices = {0.0f, 0.0f};
    // Twelve rotations by 30° from (1, 0); each step turns by the tangent and pulls back onto the
    // circle by the cosine.
    const double tan30 = double(std::tan(float(M_PI / 6.0)));
    const double cos30 = 0.8660253882408142;
    double cx = 1.0, cy = 0.0;
    for (int i = 0; i <= 12; ++i) {
        vertices.push_back(float(cx));
        vertices.push_back(float(cy));
        const double nx = (cx - cy * tan30) * cos30;
        const double ny = (cy + cx * tan30) * cos30;
        cx = nx;
        cy = ny;
    }
    return vertices;
}

void ParticleSinkRhi::render(QRhiCommandBuffer* cb)
{
    if (m_templateIndexCount == 0 || !m_templateVertexBuffer)
        return;
    RhiMultiBufferDrawable::render(cb);
}

void ParticleSinkRhi::releaseGraphicsResources()
{
    m_srbs.clear();
    m_templateVertexBuffer.reset();
    RhiMultiBufferDrawable::releaseGraphicsResources();
}

void ParticleSinkRhi::uploadIndexBuffer(QRhiResourceUpdateBatch* batch)
{
    if (m_templateVertexBuffer && m_indexBuffer)
        return;
    const std::vector<float> vertices = discTemplate();
    std::uint16_t indices[templateIndices];
    for (int i = 1; i <= 12; ++i) {
        indices[(i - 1) * 3] = 0;
        indices[(i - 1) * 3 + 1] = std::uint16_t(i);
        indices[(i - 1) * 3 + 2] = std::uint16_t(i + 1);
    }
    const auto vertexBytes = quint32(vertices.size() * sizeof(float));
    m_templateVertexBuffer.reset(m_device->newBuffer(QRhiBuffer::Immutable, QRhiBuffer::VertexBuffer, vertexBytes));
    m_templateVertexBuffer->create();
    if (batch != nullptr)
        batch->uploadStaticBuffer(m_templateVertexBuffer.get(), vertices.data());
    m_indexBuffer = RhiSinkResources::makeIndexBuffer(m_device, batch, indices, templateIndices);
    m_templateIndexCount = templateIndices;
}

void ParticleSinkRhi::onResize(int width, int height, double devicePixelRatio)
{
    m_ndcScaleX = float(2.0 / width);
    m_ndcScaleY = float(2.0 / height);
    m_devicePixelRatio = float(devicePixelRatio);
}

void ParticleSinkRhi::setPointSize(float px)
{
    m_pointSize = px;
    const double h = double(px) * 0.5 / double(m_devicePixelRatio);
    BufferSet& set = activeSet();
    set.vertexUniforms.halfSizeNdc[0] = float(m_ndcScaleX * h);
    set.vertexUniforms.halfSizeNdc[1] = float(m_ndcScaleY * h);
    set.uniformsDirty = true;
}

void ParticleSinkRhi::setColor(unsigned int color)
{
    BufferSet& set = activeSet();
    set.fragmentUniforms.color[0] = float(color & 0xffu) / 255.0f;
    set.fragmentUniforms.color[1] = float((color >> 8) & 0xffu) / 255.0f;
    set.fragmentUniforms.color[2] = float((color >> 16) & 0xffu) / 255.0f;
    set.fragmentUniforms.color[3] = 1.0f;
    set.uniformsDirty = true;
}

void ParticleSinkRhi::setMVPMatrix(const QMatrix4x4& matrix)
{
    BufferSet& set = activeSet();
    std::memcpy(set.vertexUniforms.mvp, matrix.constData(), sizeof(set.vertexUniforms.mvp));
    set.uniformsDirty = true;
}

void ParticleSinkRhi::addParticle(float x, float y, float a)
{
    activeSet().data.emplace_back(x, y, std::clamp(a, 0.0f, 1.0f));
}

void ParticleSinkRhi::initNewBufferSet(BufferSet& set)
{
    setIdentity(set.vertexUniforms.mvp);
    set.vertexUniforms.particleParam = 0.2f;
}

bool ParticleSinkRhi::createPipeline(QRhi* rhi, QRhiRenderTarget* renderTarget)
{
    BufferSet& active = activeSet();
    std::fill(std::begin(active.fragmentUniforms.color), std::end(active.fragmentUniforms.color), 1.0f);
    active.vertexUniforms.particleParam = m_particleParam;
    setIdentity(active.vertexUniforms.mvp);
    active.uniformsDirty = true;

    QRhiShaderResourceBindings* layoutBindings = srbForBufferSet(active);
    m_pipeline.reset(rhi->newGraphicsPipeline());
    RhiSinkResources::setPipelineBasics(m_pipeline.get(), kVertexShader, kFragmentShader, renderTarget);
    QRhiVertexInputLayout layout;
    layout.setBindings({QRhiVertexInputBinding(2 * sizeof(float)),
                        QRhiVertexInputBinding(sizeof(QVector3D), QRhiVertexInputBinding::PerInstance)});
    layout.setAttributes({QRhiVertexInputAttribute(0, 0, QRhiVertexInputAttribute::Float2, 0),
                          QRhiVertexInputAttribute(1, 1, QRhiVertexInputAttribute::Float3, 0)});
    m_pipeline->setVertexInputLayout(layout);
    m_pipeline->setShaderResourceBindings(layoutBindings);
    m_pipeline->setTargetBlends({RhiSinkResources::sourceAlphaBlend()});
    return m_pipeline->create();
}

QRhiShaderResourceBindings* ParticleSinkRhi::srbForBufferSet(BufferSet& set)
{
    const auto index = std::size_t(bufferSetIndex(set));
    if (m_srbs.size() <= index)
        m_srbs.resize(index + 1);
    if (!m_srbs[index]) {
        m_srbs[index].reset(m_device->newShaderResourceBindings());
        m_srbs[index]->setBindings(
            {QRhiShaderResourceBinding::uniformBuffer(0, QRhiShaderResourceBinding::VertexStage,
                                                      set.vertexUniformBuffer.get()),
             QRhiShaderResourceBinding::uniformBuffer(1, QRhiShaderResourceBinding::FragmentStage,
                                                      set.fragmentUniformBuffer.get())});
        m_srbs[index]->create();
    }
    return m_srbs[index].get();
}

void ParticleSinkRhi::bindVertexInput(QRhiCommandBuffer* cb, BufferSet& set)
{
    const QRhiCommandBuffer::VertexInput inputs[2] = {{m_templateVertexBuffer.get(), 0},
                                                      {set.instanceBuffer.get(), 0}};
    cb->setVertexInput(0, 2, inputs, m_indexBuffer.get(), 0, QRhiCommandBuffer::IndexUInt16);
}
