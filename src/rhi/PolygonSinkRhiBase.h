#pragma once
// PolygonSinkRhiBase: fills the area under a curve (a spectrum) as a row of quadrilaterals, one
// instance per curve segment (PolygonSegment), each between the segment and the bottom edge
// (y = -1 in the coordinates the matrix maps to NDC), six indices per instance from a static
// 12-byte index buffer, in one draw call.
//
// The subclasses give the uniform block (80 bytes: the matrix, then colour or parameters), the
// shaders and the pipeline: MonochromePolygonSinkRhi fills in one colour, TexturedPolygonSinkRhi
// through a colour map. The painter keeps the kind that matchesMode the display setting and
// replaces it otherwise.
//
// Threads: render thread only; filled while the main thread is blocked in the synchronisation.
#include "rhi/PolygonSegment.h"
#include "rhi/RhiDrawableItem.h"
#include "rhi/RhiSinkResources.h"

#include <QMatrix4x4>

#include <vector>

namespace Options {
class SkarnelOptions;
}

class PolygonSinkRhiBase : public RhiDrawableItem
{
public:
    PolygonSinkRhiBase();
    ~PolygonSinkRhiBase() override;

    void clear() override;
    bool hasContent() const override { return !m_segments.empty(); }
    void render(QRhiCommandBuffer* cb) override;
    void releaseGraphicsResources() override;
    void uploadIndexBuffer(QRhiResourceUpdateBatch* batch) override;
    void createAndUploadIndexBuffer(QRhiResourceUpdateBatch* batch);
    /// The sink has no size-dependent state.
    void onResize(int width, int height, double devicePixelRatio) override;
    void ensureVertexBuffer() override;

    /// Rebuilds the colour map from the options' colour gradient (textured sink only).
    virtual void updateColorMap(const Options::SkarnelOptions& options, RhiRenderContext& context);
    /// Whether the sink serves this fill mode.
    virtual bool matchesMode(bool monochrome, bool blend) const = 0;

    void setMVPMatrix(const QMatrix4x4& matrix);
    void setParams(float a, float b);
    void addSegment(float x0, float y0, float x1, float y1);

    const std::vector<PolygonSegment>& segments() const { return m_segments; }
    const QMatrix4x4& transform() const { return m_transform; }
    int instanceCount() const { return m_instanceCount; }
    bool hasPipeline() const { return bool(m_pipeline); }

protected:
    /// The segments into the vertex buffer when dirty, `block` (80 bytes) into the uniform
    /// buffer when the uniforms are dirty.
    void uploadWith(QRhiResourceUpdateBatch* batch, const void* block);
    /// A new 80-byte dynamic uniform buffer (uniforms dirty).
    void makeUniformBuffer(QRhi* rhi);
    /// A new pipeline over the segment layout with the given shaders and bindings.
    bool makePipeline(QRhi* rhi, QRhiRenderTarget* renderTarget, int vertexShader, int fragmentShader,
                      bool blend);

    static constexpr std::uint32_t uniformBlockBytes = 80;

    RhiSinkResources::Owned<QRhiGraphicsPipeline> m_pipeline;
    RhiSinkResources::Owned<QRhiShaderResourceBindings> m_srb;
    RhiSinkResources::Owned<QRhiBuffer> m_uniformBuffer;
    RhiSinkResources::Owned<QRhiBuffer> m_indexBuffer;
    RhiSinkResources::Owned<QRhiBuffer> m_vertexBuffer;
    std::vector<PolygonSegment> m_segments;
    float m_params[2] = {0.0f, 0.0f};
    QMatrix4x4 m_transform;
    std::uint32_t m_vertexBufferBytes = 0;
    int m_instanceCount = 0;
    bool m_dataDirty = false;
    bool m_uniformsDirty = false;
};
