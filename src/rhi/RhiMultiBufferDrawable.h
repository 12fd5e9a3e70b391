#pragma once
// RhiMultiBufferDrawable<VertexUniforms, FragmentUniforms, T>: a drawable that holds several
// buffer sets, so that one sink draws several batches per frame, each with its own uniforms
// (transform, colour, width) and instances, in one pass with one pipeline and one static index
// buffer. Later buffer sets draw over earlier ones.
//
// A buffer set keeps its instance vector's capacity and its GPU buffers from frame to frame:
// clear() only empties the instances and hands the buffer sets out again from the first, so a
// frame no larger than the one before allocates nothing. Instance buffers only grow and are made
// at the exact new size; uniforms and instances go up only when dirty.
//
// Subclasses supply the pipeline (createPipeline), the shader resource bindings of a buffer set
// (srbForBufferSet), the indices per instance (indexCount), the static index buffer
// (uploadIndexBuffer) and onResize.
//
// Threads: render thread only; filled while the main thread is blocked in the synchronisation,
// uploaded and drawn in the same frame. No lock.
#include "rhi/RhiDrawableItem.h"
#include "rhi/RhiSinkResources.h"

#include <cstdint>
#include <vector>

template <typename VertexUniforms, typename FragmentUniforms, typename T>
class RhiMultiBufferDrawable : public RhiDrawableItem
{
public:
    struct BufferSet
    {
        VertexUniforms vertexUniforms{};
        FragmentUniforms fragmentUniforms{};
        std::vector<T> data;
        RhiSinkResources::Owned<QRhiBuffer> vertexUniformBuffer;
        RhiSinkResources::Owned<QRhiBuffer> fragmentUniformBuffer;
        RhiSinkResources::Owned<QRhiBuffer> instanceBuffer;
        bool uniformsDirty = false;
        bool dataDirty = false;
        std::uint32_t instanceBufferBytes = 0;
    };

    RhiMultiBufferDrawable() = default;
    ~RhiMultiBufferDrawable() override
    {
        m_bufferSets.clear();
        m_indexBuffer.reset();
        m_pipeline.reset();
    }

    /// Empties every buffer set's instances (capacity kept) and hands the buffer sets out again
    /// from the first; GPU buffers, uniforms and the active set stay.
    void clear() override
    {
        RhiDrawableItem::clear();
        for (BufferSet& set : m_bufferSets)
            set.data.clear();
        m_usedBufferSets = 0;
    }

    bool hasContent() const override
    {
        for (const BufferSet& set : m_bufferSets) {
            if (!set.data.empty())
                return true;
        }
        return false;
    }

    void upload(QRhiResourceUpdateBatch* batch) override
    {
        if (batch == nullptr || m_device == nullptr)
            return;
        for (BufferSet& set : m_bufferSets) {
            if (set.dataDirty && !set.data.empty() && set.instanceBuffer) {
                const quint32 bytes = quint32(set.data.size() * sizeof(T)) & ~3u;
                batch->updateDynamicBuffer(set.instanceBuffer.get(), 0, bytes, set.data.data());
                set.dataDirty = false;
            }
            if (set.uniformsDirty && set.vertexUniformBuffer && set.fragmentUniformBuffer) {
                batch->updateDynamicBuffer(set.vertexUniformBuffer.get(), 0, sizeof(VertexUniforms),
                                           &set.vertexUniforms);
                batch->updateDynamicBuffer(set.fragmentUniformBuffer.get(), 0, sizeof(FragmentUniforms),
                                           &set.fragmentUniforms);
                set.uniformsDirty = false;
            }
        }
    }

    void render(QRhiCommandBuffer* cb) override
    {
        if (!hasContent() || !m_pipeline || !m_indexBuffer)
            return;
        cb->setGraphicsPipeline(m_pipeline.get());
        for (BufferSet& set : m_bufferSets) {
            const auto n = quint32(set.data.size());
            if (n == 0 || !set.instanceBuffer)
                continue;
            cb->setShaderResources(srbForBufferSet(set));
            bindVertexInput(cb, set);
            cb->drawIndexed(quint32(indexCount()), n);
        }
    }

    void releaseGraphicsResources() override
    {
        for (BufferSet& set : m_bufferSets) {
            set.vertexUniformBuffer.reset();
            set.fragmentUniformBuffer.reset();
            set.instanceBuffer.reset();
            set.instanceBufferBytes = 0;
            set.uniformsDirty = false;
            set.dataDirty = false;
        }
        m_pipeline.reset();
        m_indexBuffer.reset();
        RhiDrawableItem::releaseGraphicsResources();
    }

    /// Grows the active buffer set's instance buffer to its instances (nothing when it has none).
    void ensureVertexBuffer() override
    {
        if (m_bufferSets.empty())
            return;
        BufferSet& set = activeSet();
        if (set.data.empty())
            return;
        const auto bytes = std::uint32_t(set.data.size() * sizeof(T));
        RhiSinkResources::growDynamicBuffer(m_device, set.instanceBuffer, set.instanceBufferBytes, bytes,
                                            QRhiBuffer::VertexBuffer);
        set.dataDirty = true;
    }

    /// Makes every buffer set's uniform and instance buffers (marking them dirty) and the
    /// pipeline; a drawable without buffer sets gets buffer set 0 first.
    bool initialize(QRhi* rhi, QRhiRenderTarget* renderTarget) override
    {
        m_device = rhi;
        if (m_bufferSets.empty()) {
            addBufferSet();
            m_activeBufferSet = 0;
        }
        for (BufferSet& set : m_bufferSets) {
            makeUniformBuffers(set);
            if (!set.data.empty()) {
                const std::uint32_t bytes = std::uint32_t(set.data.size() * sizeof(T)) & ~3u;
                set.instanceBuffer.reset(rhi->newBuffer(QRhiBuffer::Dynamic, QRhiBuffer::VertexBuffer, bytes));
                set.instanceBuffer->create();
                set.instanceBufferBytes = bytes;
                set.dataDirty = true;
            }
        }
        return createPipeline(rhi, renderTarget);
    }

    /// Appends a zeroed buffer set (with its uniform buffers when the device is known); returns
    /// its index.
    int addBufferSet()
    {
        m_bufferSets.emplace_back();
        initNewBufferSet(m_bufferSets.back());
        if (m_device != nullptr)
            makeUniformBuffers(m_bufferSets.back());
        return int(m_bufferSets.size()) - 1;
    }

    /// Hands out the next buffer set of this frame (adding one when all are in use), makes it the
    /// active one and empties its instances; returns its index.
    int takeNextBufferSet()
    {
        const int used = m_usedBufferSets++;
        if (used >= int(m_bufferSets.size()))
            addBufferSet();
        m_activeBufferSet = used;
        m_bufferSets[std::size_t(used)].data.clear();
        return used;
    }

    const std::vector<BufferSet>& bufferSets() const { return m_bufferSets; }
    int activeBufferSet() const { return m_activeBufferSet; }
    int usedBufferSets() const { return m_usedBufferSets; }
    bool hasPipeline() const { return bool(m_pipeline); }

protected:
    /// Builds the pipeline; returns the result of QRhiGraphicsPipeline::create().
    virtual bool createPipeline(QRhi* rhi, QRhiRenderTarget* renderTarget) = 0;
    virtual QRhiShaderResourceBindings* srbForBufferSet(BufferSet& set) = 0;
    virtual int indexCount() const = 0;
    /// The uniforms of a new buffer set; all zero unless a sink says otherwise.
    virtual void initNewBufferSet(BufferSet& set) { (void)set; }
    /// Binding 0 = the set's instances, with the 16-bit index buffer.
    virtual void bindVertexInput(QRhiCommandBuffer* cb, BufferSet& set)
    {
        const QRhiCommandBuffer::VertexInput input(set.instanceBuffer.get(), 0);
        cb->setVertexInput(0, 1, &input, m_indexBuffer.get(), 0, QRhiCommandBuffer::IndexUInt16);
    }

    BufferSet& activeSet() { return m_bufferSets[std::size_t(m_activeBufferSet)]; }
    int bufferSetIndex(const BufferSet& set) const { return int(&set - m_bufferSets.data()); }

    RhiSinkResources::Owned<QRhiGraphicsPipeline> m_pipeline;
    RhiSinkResources::Owned<QRhiBuffer> m_indexBuffer;
    std::vector<BufferSet> m_bufferSets;
    int m_activeBufferSet = 0;
    int m_usedBufferSets = 0;

private:
    void makeUniformBuffers(BufferSet& set)
    {
        set.vertexUniformBuffer.reset(
            m_device->newBuffer(QRhiBuffer::Dynamic, QRhiBuffer::UniformBuffer, sizeof(VertexUniforms)));
        set.vertexUniformBuffer->create();
        set.fragmentUniformBuffer.reset(
            m_device->newBuffer(QRhiBuffer::Dynamic, QRhiBuffer::UniformBuffer, sizeof(FragmentUniforms)));
        set.fragmentUniformBuffer->create();
        set.uniformsDirty = true;
    }
};
