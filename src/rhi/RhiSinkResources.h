#pragma once
// Small building blocks shared by the sinks: growing dynamic buffers, static index buffers, blend
// states and the pipeline settings every sink uses.
//
// Threads: render thread (QRhi resources are made and used there; the owners of resources may be
// destroyed on the main thread).
#include "rhi/RhiPrivateApi.h"
#include "rhi/RhiReleaseQueue.h"

#include <cstdint>
#include <memory>

namespace RhiSinkResources {

/// Releases a graphics resource as the frame allows: at once outside a frame, after the frame is
/// submitted inside one. A resource replaced or dropped while a frame is recorded can still be
/// named by that frame's commands (the OpenGL backend runs them only when the frame ends), and
/// deleting it there made the frame's end read freed memory. Dropped on another thread than its
/// QRhi's (a pane deleted on the main thread), it waits for that thread (RhiReleaseQueue).
struct ReleaseAfterFrame
{
    void operator()(QRhiResource* resource) const { RhiReleaseQueue::release(resource); }
};

template <typename T>
using Owned = std::unique_ptr<T, ReleaseAfterFrame>;

/// Replaces `buffer` by a new dynamic buffer of exactly `bytes` when there is none or its
/// capacity is smaller; the buffer never shrinks. The creation result is not checked (a failure
/// only shows as missing drawing). Returns whether a new buffer was made.
bool growDynamicBuffer(QRhi* rhi, Owned<QRhiBuffer>& buffer, std::uint32_t& capacity, std::uint32_t bytes,
                       QRhiBuffer::UsageFlags usage);

/// A new immutable index buffer of `count` 16-bit indices, created, with its upload scheduled.
Owned<QRhiBuffer> makeIndexBuffer(QRhi* rhi, QRhiResourceUpdateBatch* batch, const std::uint16_t* indices,
                                  int count);

/// colour = source × source alpha + destination × (1 − source alpha);
/// alpha = source + destination × (1 − source alpha); all channels written.
QRhiGraphicsPipeline::TargetBlend sourceAlphaBlend();

/// Sets the shaders (vertex, fragment numbers of RhiShaderCache), triangle topology, the render
/// target's render-pass descriptor and sample count on `pipeline`.
void setPipelineBasics(QRhiGraphicsPipeline* pipeline, int vertexShader, int fragmentShader,
                       QRhiRenderTarget* renderTarget);

/// Draws `instances` instances of a template of `indexCount` 16-bit indices with one instance
/// buffer at binding 0; `srb` null means the pipeline's own bindings. Draws nothing when there is
/// no instance or a resource is missing (not made yet, or released after a device loss).
void drawInstances(QRhiCommandBuffer* cb, QRhiGraphicsPipeline* pipeline, QRhiShaderResourceBindings* srb,
                   QRhiBuffer* instanceBuffer, QRhiBuffer* indexBuffer, int indexCount, int instances);

} // namespace RhiSinkResources
