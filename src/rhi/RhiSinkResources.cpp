#include "rhi/RhiSinkResources.h"

#include "rhi/RhiShaderCache.h"

namespace RhiSinkResources {

bool growDynamicBuffer(QRhi* rhi, Owned<QRhiBuffer>& buffer, std::uint32_t& capacity, std::uint32_t bytes,
                       QRhiBuffer::UsageFlags usage)
{
    if (rhi == nullptr || (buffer && capacity >= bytes))
        return false;
    buffer.reset(rhi->newBuffer(QRhiBuffer::Dynamic, usage, bytes));
    buffer->create();
    capacity = bytes;
    return true;
}

Owned<QRhiBuffer> makeIndexBuffer(QRhi* rhi, QRhiResourceUpdateBatch* batch, const std::uint16_t* indices,
                                  int count)
{
    const quint32 bytes = quint32(count) * sizeof(std::uint16_t);
    Owned<QRhiBuffer> buffer(rhi->newBuffer(QRhiBuffer::Immutable, QRhiBuffer::IndexBuffer, bytes));
    buffer->create();
    if (batch != nullptr)
        batch->uploadStaticBuffer(buffer.get(), indices);
    return buffer;
}

QRhiGraphicsPipeline::TargetBlend sourceAlphaBlend()
{
    QRhiGraphicsPipeline::TargetBlend blend;
    blend.enable = true;
    blend.srcColor = QRhiGraphicsPipeline::SrcAlpha;
    blend.dstColor = QRhiGraphicsPipeline::OneMinusSrcAlpha;
    blend.srcAlpha = QRhiGraphicsPipeline::One;
    blend.dstAlpha = QRhiGraphicsPipeline::OneMinusSrcAlpha;
    return blend;
}

void setPipelineBasics(QRhiGraphicsPipeline* pipeline, int vertexShader, int fragmentShader,
                       QRhiRenderTarget* renderTarget)
{
    pipeline->setShaderStages({{QRhiShaderStage::Vertex, RhiShaderCache::shader(vertexShader)},
                               {QRhiShaderStage::Fragment, RhiShaderCache::shader(fragmentShader)}});
    pipeline->setTopology(QRhiGraphicsPipeline::Triangles);
    if (renderTarget != nullptr) {
        pipeline->setRenderPassDescriptor(renderTarget->renderPassDescriptor());
        // A multisampled swap chain needs pipelines of its sample count.
        pipeline->setSampleCount(renderTarget->sampleCount());
    }
}

void drawInstances(QRhiCommandBuffer* cb, QRhiGraphicsPipeline* pipeline, QRhiShaderResourceBindings* srb,
                   QRhiBuffer* instanceBuffer, QRhiBuffer* indexBuffer, int indexCount, int instances)
{
    if (instances < 1 || pipeline == nullptr || instanceBuffer == nullptr || indexBuffer == nullptr)
        return;
    cb->setGraphicsPipeline(pipeline);
    cb->setShaderResources(srb);
    const QRhiCommandBuffer::VertexInput input(instanceBuffer, 0);
    cb->setVertexInput(0, 1, &input, indexBuffer, 0, QRhiCommandBuffer::IndexUInt16);
    cb->drawIndexed(quint32(indexCount), quint32(instances));
}

} // namespace RhiSinkResources
