#include "rhi/MonochromePolygonSinkRhi.h"

#include "Engine/settings/ColorTable.h"

#include <cstring>

namespace {
struct MonochromeBlock
{
    float mvp[16];
    float color[4];
};
static_assert(sizeof(MonochromeBlock) == 80, "the monochrome polygon sink's uniform block");
} // namespace

MonochromePolygonSinkRhi::MonochromePolygonSinkRhi(int colorIndex, bool blend)
    : m_blend(blend)
{
    const ColorTable::RgbaF c = ColorTable::toRgbaF(ColorTable::getArgb(colorIndex));
    const float color[4] = {c.red, c.green, c.blue, c.alpha};
    setColor(color);
}

void MonochromePolygonSinkRhi::setColor(const float color[4])
{
    std::memcpy(m_color, color, sizeof(m_color));
    m_uniformsDirty = true;
}

void MonochromePolygonSinkRhi::upload(QRhiResourceUpdateBatch* batch)
{
    MonochromeBlock block;
    std::memcpy(block.mvp, m_transform.constData(), sizeof(block.mvp));
    std::memcpy(block.color, m_color, sizeof(block.color));
    uploadWith(batch, &block);
}

bool MonochromePolygonSinkRhi::initialize(QRhi* rhi, QRhiRenderTarget* renderTarget)
{
    m_device = rhi;
    makeUniformBuffer(rhi);
    m_srb.reset(rhi->newShaderResourceBindings());
    m_srb->setBindings({QRhiShaderResourceBinding::uniformBuffer(
        0, QRhiShaderResourceBinding::VertexStage | QRhiShaderResourceBinding::FragmentStage, m_uniformBuffer.get())});
    m_srb->create();
    return m_blend ? makePipeline(rhi, renderTarget, 10, 18, true) : makePipeline(rhi, renderTarget, 44, 7, false);
}

bool MonochromePolygonSinkRhi::matchesMode(bool monochrome, bool blend) const
{
    (void)blend;
    return monochrome;
}
