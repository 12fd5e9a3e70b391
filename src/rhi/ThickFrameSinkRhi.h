#pragma once
// ThickFrameSinkRhi: rectangular outlines of a given thickness and colour, any number per frame,
// in one instanced draw call (filter frames, the selected time range's frame, the overview's
// visible-range frame). Each frame is eight corners (four outer, four inner placed inside by the
// thickness) and eight triangles forming the top, right, bottom and left bands. A frame thinner
// than two thicknesses is drawn filled (the inner corners stop at its centre). Shaders 40 and 0;
// blending is always on (source alpha over).
//
// Threads: render thread (filled while the main thread is blocked in the synchronisation).
#include "rhi/RhiDrawableItem.h"
#include "rhi/RhiSinkResources.h"

#include <cstdint>
#include <vector>

class ThickFrameSinkRhi : public RhiDrawableItem
{
public:
    /// One frame (28 bytes): outer edges in NDC, thickness in NDC along x and y, colour (a
    /// colour-table value: red, green, blue, alpha bytes in memory).
    struct Instance
    {
        float outerLeft, outerTop, outerRight, outerBottom;
        float thicknessX, thicknessY;
        std::uint32_t color;
    };
    static_assert(sizeof(Instance) == 28, "one instance of the frame sink's vertex input");

    ThickFrameSinkRhi();
    ~ThickFrameSinkRhi() override;

    void clear() override;
    bool hasContent() const override { return !m_instances.empty(); }
    void upload(QRhiResourceUpdateBatch* batch) override;
    void render(QRhiCommandBuffer* cb) override;
    void releaseGraphicsResources() override;
    void uploadIndexBuffer(QRhiResourceUpdateBatch* batch) override;
    void onResize(int width, int height, double devicePixelRatio) override;
    void ensureVertexBuffer() override;
    bool initialize(QRhi* rhi, QRhiRenderTarget* renderTarget) override;

    /// Appends the frame (x, y, width, height in target pixels, thickness in pixels). With `bar`,
    /// also a thin bar across the middle: the frame (x + t, y + h/2 - t/2, w - 2t, t) with
    /// thickness t/2 in the same colour.
    void addFrame(double x, double y, double width, double height, std::uint32_t color, bool bar, float thickness);

    const std::vector<Instance>& instances() const { return m_instances; }
    int instanceCount() const { return m_instanceCount; }

private:
    RhiSinkResources::Owned<QRhiGraphicsPipeline> m_pipeline;
    RhiSinkResources::Owned<QRhiShaderResourceBindings> m_srb;
    RhiSinkResources::Owned<QRhiBuffer> m_indexBuffer;
    RhiSinkResources::Owned<QRhiBuffer> m_instanceBuffer;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    double m_devicePixelRatio = 1.0;
    std::vector<Instance> m_instances;
    std::uint32_t m_instanceBufferBytes = 0;
    bool m_instancesDirty = false;
    int m_instanceCount = 0;
};
