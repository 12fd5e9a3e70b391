#include "rhi/RhiPassStartPipeline.h"

#include "rhi/LineRect.h"

RhiPassStartPipeline::~RhiPassStartPipeline()
{
    m_srb.reset();
    m_pipeline.reset();
}

void RhiPassStartPipeline::render(QRhiCommandBuffer* cb)
{
    if (m_pipeline)
        cb->setGraphicsPipeline(m_pipeline.get());
}

void RhiPassStartPipeline::releaseGraphicsResources()
{
    m_pipeline.reset();
    m_srb.reset();
    RhiDrawableItem::releaseGraphicsResources();
}

bool RhiPassStartPipeline::initialize(QRhi* rhi, QRhiRenderTarget* renderTarget)
{
    m_device = rhi;
    m_srb.reset(rhi->newShaderResourceBindings());
    m_srb->create();
    m_pipeline.reset(rhi->newGraphicsPipeline());
    // The line sink's shaders and vertex input: any valid pipeline of this render pass will do.
    RhiSinkResources::setPipelineBasics(m_pipeline.get(), 45, 0, renderTarget);
    QRhiVertexInputLayout layout;
    layout.setBindings({QRhiVertexInputBinding(sizeof(LineRect), QRhiVertexInputBinding::PerInstance)});
    layout.setAttributes({QRhiVertexInputAttribute(0, 0, QRhiVertexInputAttribute::Float4, 0),
                          QRhiVertexInputAttribute(0, 1, QRhiVertexInputAttribute::UNormByte4, 16)});
    m_pipeline->setVertexInputLayout(layout);
    m_pipeline->setShaderResourceBindings(m_srb.get());
    m_initialized = m_pipeline->create();
    return m_initialized;
}
