#include "rhi/TexturedPolygonSinkRhi.h"

#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/ColorGradientTable.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/RhiRenderContext.h"

#include <QImage>

#include <cstring>

namespace {
struct TexturedBlock
{
    float mvp[16];
    float params[2];
    float reserved[2];
};
static_assert(sizeof(TexturedBlock) == 80, "the textured polygon sink's uniform block");

// The fade-out colour of the table (colour-table entry 7); without fade-out entries it has no
// effect.
constexpr int kFadeOutColorEntry = 7;
} // namespace

TexturedPolygonSinkRhi::TexturedPolygonSinkRhi(bool blend, bool shaderVariant)
    : m_blend(blend), m_shaderVariant(shaderVariant)
{
}

TexturedPolygonSinkRhi::~TexturedPolygonSinkRhi()
{
    m_sampler.reset();
    m_colorMapTexture.reset();
}

void TexturedPolygonSinkRhi::upload(QRhiResourceUpdateBatch* batch)
{
    TexturedBlock block{};
    std::memcpy(block.mvp, m_transform.constData(), sizeof(block.mvp));
    block.params[0] = m_params[0];
    block.params[1] = m_params[1];
    uploadWith(batch, &block);
}

void TexturedPolygonSinkRhi::releaseGraphicsResources()
{
    m_colorMapTexture.reset();
    m_sampler.reset();
    PolygonSinkRhiBase::releaseGraphicsResources();
}

bool TexturedPolygonSinkRhi::initialize(QRhi* rhi, QRhiRenderTarget* renderTarget)
{
    (void)renderTarget;
    m_device = rhi;
    makeUniformBuffer(rhi);
    m_sampler.reset(rhi->newSampler(QRhiSampler::Linear, QRhiSampler::Linear, QRhiSampler::None,
                                    QRhiSampler::ClampToEdge, QRhiSampler::ClampToEdge, QRhiSampler::Repeat));
    m_sampler->create();
    return true;
}

QImage TexturedPolygonSinkRhi::colorMapImage(const ColorGradientModel& gradient) const
{
    QImage image(colorMapSize, 1, QImage::Format_RGBA8888);
    ColorGradientModel copy(gradient);
    ColorGradientTable table(colorMapSize, 0);
    copy.fillColorTable(table, ColorTable::getRgb(kFadeOutColorEntry), 0.0f);
    const std::vector<std::uint32_t>& colors = table.colors();
    for (int i = 0; i < colorMapSize; ++i) {
        const std::uint32_t c = std::size_t(i) < colors.size() ? colors[std::size_t(i)] : 0u;
        const int alpha = m_blend ? qRound(255.0 * i / (colorMapSize - 1)) : 255;
        image.setPixelColor(i, 0, QColor(int(c & 0xffu), int((c >> 8) & 0xffu), int((c >> 16) & 0xffu), alpha));
    }
    return image;
}

void TexturedPolygonSinkRhi::updateColorMap(const Options::SkarnelOptions& options, RhiRenderContext& context)
{
    if (m_device == nullptr || context.updates == nullptr)
        return;
    const QImage image = colorMapImage(*options.colorGradient);
    if (m_colorMapTexture) {
        context.updates->uploadTexture(m_colorMapTexture.get(), image);
        return;
    }
    m_colorMapTexture.reset(m_device->newTexture(QRhiTexture::RGBA8, image.size()));
    m_colorMapTexture->create();
    context.updates->uploadTexture(m_colorMapTexture.get(), image);
    buildPipeline(context);
}

bool TexturedPolygonSinkRhi::buildPipeline(RhiRenderContext& context)
{
    if (!m_colorMapTexture)
        return false;
    const auto stages = QRhiShaderResourceBinding::VertexStage | QRhiShaderResourceBinding::FragmentStage;
    m_srb.reset(m_device->newShaderResourceBindings());
    m_srb->setBindings({QRhiShaderResourceBinding::uniformBuffer(0, stages, m_uniformBuffer.get()),
                        QRhiShaderResourceBinding::sampledTexture(1, QRhiShaderResourceBinding::FragmentStage,
                                                                  m_colorMapTexture.get(), m_sampler.get())});
    m_srb->create();
    return makePipeline(m_device, context.renderTarget, 10, m_shaderVariant ? 9 : 2, m_blend);
}

bool TexturedPolygonSinkRhi::matchesMode(bool monochrome, bool blend) const
{
    return !monochrome && blend == m_blend;
}
