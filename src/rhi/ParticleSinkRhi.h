#pragma once
// ParticleSinkRhi: many small filled discs (the dots of a pitch track shown as points), instances
// of one twelve-triangle disc. Each buffer set is one batch with its own matrix, disc size and
// colour; each instance is a centre (x, y) in the coordinates the matrix maps to NDC and a weight
// a in 0..1 that scales the disc's opacity. The disc's edge fades over the outer particleParam
// (0.2) of its radius.
//
// Frame: clear(); per batch an ActiveBufferSetScope (the next buffer set, uniforms as they were),
// setMVPMatrix, setPointSize, setColor, addParticle per point; then registerWith.
//
// Colours (setColor) are colour-table values like every other colour the painters hand the sinks:
// red in bits 0-7, green 8-15, blue 16-23; the top byte is ignored and the disc is opaque.
//
// Sizes: setPointSize(px) gives a radius of px × 0.5 / devicePixelRatio target pixels, with the
// target size and ratio of the last onResize (set them before the point size).
//
// Threads: render thread only (see RhiMultiBufferDrawable).
#include "rhi/ParticleFragmentUniforms.h"
#include "rhi/ParticleVertexUniforms.h"
#include "rhi/RhiMultiBufferDrawable.h"

#include <QMatrix4x4>
#include <QVector3D>

class ParticleSinkRhi : public RhiMultiBufferDrawable<ParticleVertexUniforms, ParticleFragmentUniforms, QVector3D>
{
public:
    /// Centre plus twelve rim points on the unit circle (the last repeats the first).
    static constexpr int templateVertexCount = 14;
    static constexpr int templateIndices = 36;

    ParticleSinkRhi();
    ~ParticleSinkRhi() override;

    void render(QRhiCommandBuffer* cb) override;
    void releaseGraphicsResources() override;
    /// Builds the disc template (vertices and indices) when either buffer is missing.
    void uploadIndexBuffer(QRhiResourceUpdateBatch* batch) override;
    /// Stores the target size and ratio; the uniforms are not touched.
    void onResize(int width, int height, double devicePixelRatio) override;

    /// The next buffer set of this frame (ActiveBufferSetScope).
    void beginBufferSet() { takeNextBufferSet(); }
    /// Disc diameter in pixels (see the header note).
    void setPointSize(float px);
    /// A colour-table value: red in the lowest byte.
    void setColor(unsigned int color);
    void setMVPMatrix(const QMatrix4x4& matrix);
    /// Appends a disc to the active buffer set; the weight is clamped to 0..1.
    void addParticle(float x, float y, float a);

    /// The disc template: two floats per vertex, centre first.
    static std::vector<float> discTemplate();

    float pointSize() const { return m_pointSize; }
    int templateIndexCount() const { return m_templateIndexCount; }

protected:
    bool createPipeline(QRhi* rhi, QRhiRenderTarget* renderTarget) override;
    QRhiShaderResourceBindings* srbForBufferSet(BufferSet& set) override;
    int indexCount() const override { return m_templateIndexCount; }
    void initNewBufferSet(BufferSet& set) override;
    void bindVertexInput(QRhiCommandBuffer* cb, BufferSet& set) override;

private:
    RhiSinkResources::Owned<QRhiBuffer> m_templateVertexBuffer;
    std::vector<RhiSinkResources::Owned<QRhiShaderResourceBindings>> m_srbs;
    float m_ndcScaleX = 1.0f;
    float m_ndcScaleY = 1.0f;
    float m_devicePixelRatio = 1.0f;
    float m_pointSize = 1.0f;
    float m_particleParam = 0.2f;
    int m_templateIndexCount = 0;
};
