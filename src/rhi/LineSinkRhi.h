#pragma once
// LineSinkRhi: thin hard-edged lines, rulers, grid lines, frames and filled bands, drawn as
// axis-aligned rectangles (LineRect) in normalised device coordinates, each with its own colour,
// all in one instanced draw call over a static six-index quad. Shaders 45 (vertex) and 0
// (fragment); no uniforms, no textures.
//
// Blend modes: 0 off (ordinary lines); 1 source alpha over (lines over other content); 2 beneath
// what is drawn (one minus destination alpha, one); any other value premultiplied over (one, one
// minus source alpha).
//
// Pixel helpers convert with the scales set by onResize (2 / width, 2 / height; 0 before the first
// onResize, so every pixel x becomes -1 and every pixel y 1); pixel y counts down from the top.
// Conversions are computed in double and stored as float.
//
// Threads: render thread (filled while the main thread is blocked in the synchronisation).
#include "rhi/LineRect.h"
#include "rhi/RhiDrawableItem.h"
#include "rhi/RhiSinkResources.h"

#include <QRectF>

#include <vector>

class LineSinkRhi : public RhiDrawableItem
{
public:
    explicit LineSinkRhi(int blendMode);
    ~LineSinkRhi() override;

    void clear() override;
    bool hasContent() const override { return !m_rects.empty(); }
    void upload(QRhiResourceUpdateBatch* batch) override;
    void render(QRhiCommandBuffer* cb) override;
    void releaseGraphicsResources() override;
    void uploadIndexBuffer(QRhiResourceUpdateBatch* batch) override;
    void onResize(int width, int height, double devicePixelRatio) override;
    void ensureVertexBuffer() override;
    bool initialize(QRhi* rhi, QRhiRenderTarget* renderTarget) override;

    /// Appends a rectangle; all values NDC.
    void addRect(unsigned int color, float x0, float x1, float y0, float y1);
    /// Pixel corners to NDC; x1 = x0 extends one pixel to the right, y1 = y0 one pixel upwards.
    void addPixelRect(int x0, int y0, int x1, int y1, unsigned int color);
    /// The rectangle's left, right, top and bottom pixel edges to NDC.
    void addRectF(const QRectF& rect, unsigned int color);
    /// Drops the rectangles after the first n (nothing when n > instanceCount).
    void truncateTo(int n);
    void createAndUploadIndexBuffer(QRhiResourceUpdateBatch* batch);

    double ndcScaleX() const { return m_ndcScaleX; }
    double ndcScaleY() const { return m_ndcScaleY; }
    double devicePixelRatio() const { return m_devicePixelRatio; }
    int blendMode() const { return m_blendMode; }
    /// The rectangles prepared for the GPU (set by ensureVertexBuffer and truncateTo).
    int instanceCount() const { return m_instanceCount; }
    const std::vector<LineRect>& rects() const { return m_rects; }

private:
    RhiSinkResources::Owned<QRhiGraphicsPipeline> m_pipeline;
    RhiSinkResources::Owned<QRhiShaderResourceBindings> m_srb;
    RhiSinkResources::Owned<QRhiBuffer> m_indexBuffer;
    RhiSinkResources::Owned<QRhiBuffer> m_vertexBuffer;
    double m_ndcScaleX = 0;
    double m_ndcScaleY = 0;
    double m_devicePixelRatio = 1.0;
    std::vector<LineRect> m_rects;
    std::uint32_t m_vertexBufferBytes = 0;
    bool m_dataDirty = false;
    int m_instanceCount = 0;
    int m_blendMode;
};
