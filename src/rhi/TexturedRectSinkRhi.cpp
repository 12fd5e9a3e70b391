#include "rhi/TexturedRectSinkRhi.h"

#include "rhi/RhiLog.h"
#include "rhi/RhiRenderContext.h"

#include <QDebug>

#include <cstring>

namespace {
constexpr std::uint16_t kTexturedQuadIndices[6] = {1, 3, 0, 3, 2, 0};
constexpr int kTexturedVertexShader = 27;

int fragmentShaderFor(bool family, int blendMode)
{
    if (family)
        return blendMode == 1 ? 46 : 3;
    return blendMode == 1 ? 20 : 15;
}

bool fitsTexture(const QRect& rect, const QSize& size)
{
    return rect.left() >= 0 && rect.top() >= 0 && rect.right() < size.width() && rect.bottom() < size.height();
}
} // namespace

TexturedRectSinkRhi::TexturedRectSinkRhi(bool shaderFamily, int blendMode)
    : m_shaderFamily(shaderFamily)
    , m_blendMode(blendMode)
{
    QMatrix4x4 identity;
    std::memcpy(m_uniforms.mvp, identity.constData(), sizeof(m_uniforms.mvp));
    m_uniforms.opacity = 1.0f;
}

TexturedRectSinkRhi::~TexturedRectSinkRhi()
{
    m_sampler.reset();
    m_texture.reset();
    m_uniformBuffer.reset();
    m_indexBuffer.reset();
    m_instanceBuffer.reset();
    m_srb.reset();
    m_pipeline.reset();
}

void TexturedRectSinkRhi::clear()
{
    RhiDrawableItem::clear();
    m_instances.clear();
    m_instanceCount = 0;
}

void TexturedRectSinkRhi::upload(QRhiResourceUpdateBatch* batch)
{
    ensureVertexBuffer();
    if (!m_instancesDirty && !m_uniformsDirty && !m_imagePending)
        return;
    if (m_imagePending && !m_pendingImage.isNull() && m_texture) {
        batch->uploadTexture(m_texture.get(), m_pendingImage);
        m_imagePending = false;
        m_pendingImage = QImage();
    }
    if (m_instancesDirty && !m_instances.empty() && m_instanceBuffer) {
        const quint32 bytes = quint32(m_instances.size() * sizeof(Instance)) & ~31u;
        batch->updateDynamicBuffer(m_instanceBuffer.get(), 0, bytes, m_instances.data());
        m_instancesDirty = false;
    }
    if (m_uniformsDirty && m_uniformBuffer) {
        batch->updateDynamicBuffer(m_uniformBuffer.get(), 0, sizeof(Uniforms), &m_uniforms);
        m_uniformsDirty = false;
    }
}

void TexturedRectSinkRhi::render(QRhiCommandBuffer* cb)
{
    RhiSinkResources::drawInstances(cb, m_pipeline.get(), m_srb.get(), m_instanceBuffer.get(), m_indexBuffer.get(), 6, m_instanceCount);
}

void TexturedRectSinkRhi::releaseGraphicsResources()
{
    m_pipeline.reset();
    m_srb.reset();
    m_instanceBuffer.reset();
    m_indexBuffer.reset();
    m_uniformBuffer.reset();
    m_texture.reset();
    m_sampler.reset();
    m_instanceBufferBytes = 0;
    m_dropLogged = false;
    RhiDrawableItem::releaseGraphicsResources();
}

void TexturedRectSinkRhi::uploadIndexBuffer(QRhiResourceUpdateBatch* batch)
{
    if (!m_indexBuffer)
        m_indexBuffer = RhiSinkResources::makeIndexBuffer(m_device, batch, kTexturedQuadIndices, 6);
}

void TexturedRectSinkRhi::onResize(int width, int height, double devicePixelRatio)
{
    (void)devicePixelRatio;
    m_scaleX = 2.0f / float(width);
    m_scaleY = 2.0f / float(height);
}

void TexturedRectSinkRhi::ensureVertexBuffer()
{
    if (m_instances.empty())
        return;
    const auto bytes = std::uint32_t(m_instances.size() * sizeof(Instance));
    RhiSinkResources::growDynamicBuffer(m_device, m_instanceBuffer, m_instanceBufferBytes, bytes,
                                        QRhiBuffer::VertexBuffer);
    m_instancesDirty = true;
    m_instanceCount = int(m_instances.size());
}

bool TexturedRectSinkRhi::initialize(QRhi* rhi, QRhiRenderTarget* renderTarget)
{
    (void)renderTarget;
    m_device = rhi;
    m_uniformBuffer.reset(rhi->newBuffer(QRhiBuffer::Dynamic, QRhiBuffer::UniformBuffer, sizeof(Uniforms)));
    m_uniformBuffer->create();
    m_uniformsDirty = true;
    return true;
}

QImage TexturedRectSinkRhi::inTextureLayout(const QImage& image) const
{
    return image.convertToFormat(m_shaderFamily ? QImage::Format_ARGB32 : QImage::Format_ARGB32_Premultiplied);
}

bool TexturedRectSinkRhi::createTexture(const QImage& image, RhiRenderContext& context, bool force, bool repeat)
{
    if (!force && m_texture && m_texture->pixelSize() == image.size())
        return false;
    if (m_device == nullptr)
        return false;

    m_texture.reset(m_device->newTexture(QRhiTexture::RGBA8, image.size(), 1, {}));
    if (!m_texture->create()) {
        m_texture.reset();
        rhiLogAfterTeardown(QStringLiteral("TexturedRectSinkRhi::createTexture - %1x%2 create() failed (device "
                                           "removed?), sink left uninitialised")
                                .arg(image.width())
                                .arg(image.height()));
        return false;
    }
    const double ratio = image.devicePixelRatio();
    m_logicalToTextureX = ratio / image.width();
    m_logicalToTextureY = ratio / image.height();

    const auto address = repeat ? QRhiSampler::Repeat : QRhiSampler::ClampToEdge;
    m_sampler.reset(m_device->newSampler(QRhiSampler::Linear, QRhiSampler::Linear, QRhiSampler::None, address,
                                         address, QRhiSampler::Repeat));
    if (!m_sampler->create()) {
        m_sampler.reset();
        m_texture.reset();
        rhiLogAfterTeardown(QStringLiteral("TexturedRectSinkRhi::createTexture - sampler create() failed (device "
                                           "removed?), sink left uninitialised"));
        return false;
    }
    m_pendingImage = inTextureLayout(image);
    m_imagePending = true;
    return buildPipeline(context);
}

bool TexturedRectSinkRhi::buildPipeline(RhiRenderContext& context)
{
    if (!m_texture)
        return false;
    m_srb.reset(m_device->newShaderResourceBindings());
    m_srb->setBindings(
        {QRhiShaderResourceBinding::uniformBuffer(0, QRhiShaderResourceBinding::VertexStage |
                                                         QRhiShaderResourceBinding::FragmentStage,
                                                  m_uniformBuffer.get()),
         QRhiShaderResourceBinding::sampledTexture(1, QRhiShaderResourceBinding::FragmentStage, m_texture.get(),
                                                   m_sampler.get())});
    m_srb->create();

    m_pipeline.reset(m_device->newGraphicsPipeline());
    RhiSinkResources::setPipelineBasics(m_pipeline.get(), kTexturedVertexShader,
                                        fragmentShaderFor(m_shaderFamily, m_blendMode), context.renderTarget);
    QRhiVertexInputLayout layout;
    layout.setBindings({QRhiVertexInputBinding(sizeof(Instance), QRhiVertexInputBinding::PerInstance)});
    layout.setAttributes({QRhiVertexInputAttribute(0, 0, QRhiVertexInputAttribute::Float4, 0),
                          QRhiVertexInputAttribute(0, 1, QRhiVertexInputAttribute::Float4, 16)});
    m_pipeline->setVertexInputLayout(layout);
    m_pipeline->setShaderResourceBindings(m_srb.get());
    if (m_blendMode != 0)
        m_pipeline->setTargetBlends({RhiSinkResources::sourceAlphaBlend()});
    m_initialized = m_pipeline->create();
    return m_initialized;
}

bool TexturedRectSinkRhi::updateTexture(const uchar* pixels, const QRect& rect, QRhiResourceUpdateBatch* batch)
{
    if (!m_texture || batch == nullptr)
        return false;
    const QSize size = m_texture->pixelSize();
    if (!fitsTexture(rect, size)) {
        rhiLogAfterTeardown(QStringLiteral("TexturedRectSinkRhi::updateTexture - rect %1,%2 %3x%4 does not fit "
                                           "texture %5x%6, upload skipped (caller must retry)")
                                .arg(rect.left())
                                .arg(rect.top())
                                .arg(rect.width())
                                .arg(rect.height())
                                .arg(size.width())
                                .arg(size.height()));
        return false;
    }
    const QByteArray data(reinterpret_cast<const char*>(pixels), rect.width() * 4 * rect.height());
    QRhiTextureSubresourceUploadDescription description(data);
    description.setDestinationTopLeft(rect.topLeft());
    description.setSourceSize(rect.size());
    batch->uploadTexture(m_texture.get(), QRhiTextureUploadDescription({0, 0, description}));
    return true;
}

bool TexturedRectSinkRhi::updateTexture(const QImage& image, const QRect& rect, QRhiResourceUpdateBatch* batch)
{
    if (!m_texture || batch == nullptr)
        return false;
    if (!fitsTexture(rect, m_texture->pixelSize())) {
        qWarning("TexturedRectSinkRhi::updateTexture: updateRect out of bounds");
        return false;
    }
    if (image.size() != rect.size()) {
        qWarning("TexturedRectSinkRhi::updateTexture: image size doesn't match updateRect");
        return false;
    }
    QRhiTextureSubresourceUploadDescription description(inTextureLayout(image));
    description.setDestinationTopLeft(rect.topLeft());
    batch->uploadTexture(m_texture.get(), QRhiTextureUploadDescription({0, 0, description}));
    return true;
}

void TexturedRectSinkRhi::addTexturedRect(const QRect& target, const QRect& source)
{
    if (!m_texture) {
        if (!m_dropLogged) {
            m_dropLogged = true;
            rhiLogAfterTeardown(QStringLiteral("TexturedRectSinkRhi::addTexturedRect - no texture, dropping rect "
                                               "%1,%2 %3x%4 (further drops on this sink not logged until it is "
                                               "released again)")
                                    .arg(target.left())
                                    .arg(target.top())
                                    .arg(target.width())
                                    .arg(target.height()));
        }
        return;
    }
    const QSize size = m_texture->pixelSize();
    const float tw = float(size.width());
    const float th = float(size.height());
    m_instances.push_back(Instance{float(target.left()) * m_scaleX - 1.0f, 1.0f - float(target.top()) * m_scaleY,
                                   float(target.right() + 1) * m_scaleX - 1.0f,
                                   1.0f - float(target.bottom() + 1) * m_scaleY, float(source.left()) / tw,
                                   float(source.top()) / th, float(source.right() + 1) / tw,
                                   float(source.bottom() + 1) / th});
}

void TexturedRectSinkRhi::setOpacity(float opacity)
{
    m_uniforms.opacity = opacity;
    m_uniformsDirty = true;
}

void TexturedRectSinkRhi::setMVPMatrix(const QMatrix4x4& matrix)
{
    std::memcpy(m_uniforms.mvp, matrix.constData(), sizeof(m_uniforms.mvp));
    m_uniformsDirty = true;
}

int TexturedRectSinkRhi::textureWidth() const
{
    return m_texture ? m_texture->pixelSize().width() : 0;
}

int TexturedRectSinkRhi::textureHeight() const
{
    return m_texture ? m_texture->pixelSize().height() : 0;
}
