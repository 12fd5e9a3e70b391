#pragma once
// LineNormalSinkRhi<T>: thick antialiased lines over the multi-buffer drawable. Every instance is
// expanded by the vertex shader from a ten-vertex template: a segment quad over template vertices
// 1, 2, 8, 9 and a four-triangle fan around vertex 0 over rim vertices 3..7 (the circular join or
// cap). The concrete sinks (LineNormalSinkContinuous, LineNormalSinkWithBreaks) give the instance
// layout, the shader numbers and how data is appended.
//
// Buffer set 0 carries the screen-dependent uniforms (aspect, vertical flag, widths from the
// line-width rule); every later buffer set of a frame starts as a copy of it. Painters take a
// buffer set with ActiveBufferSetScope, then set matrix, colour, width and row, and append.
//
// Line-width rule (w in pixels): aaWidth and widening factor k by w: <= 2: 0.05, 2.25;
// <= 4: 0.4, 1.6; <= 6: 0.6, 1.35; larger or not a number: 0.7, 1.2. The quad is w × k wide
// (half extent w × k / 2 / devicePixelRatio), solid up to aaWidth of its half width and faded
// beyond, so that the visible width is close to w.
//
// Colours (setUniformColor) are colour-table values: red in bits 0-7, green 8-15, blue 16-23,
// alpha 24-31.
//
// Threads: render thread only (see RhiMultiBufferDrawable).
#include "rhi/LineNormalFragmentUniforms.h"
#include "rhi/LineNormalVertexUniforms.h"
#include "rhi/RhiMultiBufferDrawable.h"

#include "Engine/settings/ColorTable.h"

#include <QMatrix4x4>

#include <cmath>
#include <cstring>

/// The line-width rule: where the fade starts and how much wider than w the quad is.
struct LineNormalWidthRule
{
    float aaWidth;
    double widening;

    static LineNormalWidthRule forWidth(float w)
    {
        if (w <= 2.0f)
            return {0.05f, 2.25};
        if (w <= 4.0f)
            return {0.4f, 1.6};
        if (w <= 6.0f)
            return {0.6f, 1.35};
        return {0.7f, 1.2}; // also a width that is not a number
    }
};

template <typename T>
class LineNormalSinkRhi : public RhiMultiBufferDrawable<LineNormalVertexUniforms, LineNormalFragmentUniforms, T>
{
    using Base = RhiMultiBufferDrawable<LineNormalVertexUniforms, LineNormalFragmentUniforms, T>;

public:
    using BufferSet = typename Base::BufferSet;
    /// Indices per instance: two quad triangles, then the four-triangle fan.
    static constexpr std::uint16_t instIndices[18] = {8, 9, 1, 9, 2, 1, 0, 4, 3, 0, 5, 4, 0, 6, 5, 0, 7, 6};

    LineNormalSinkRhi(bool useColorTexture, bool fragmentVariant)
        : m_useColorTexture(useColorTexture), m_fragmentVariant(fragmentVariant)
    {
    }
    ~LineNormalSinkRhi() override
    {
        deleteSrbs();
        m_placeholderTexture.reset();
        m_colorSampler.reset();
    }

    bool hasTexture() const { return m_colorTexture != nullptr; }
    /// A different texture makes every buffer set's bindings rebuild at its next draw.
    void setTexture(QRhiTexture* texture)
    {
        if (texture == m_colorTexture)
            return;
        m_colorTexture = texture;
        deleteSrbs();
    }
    void setWindowOffset(float offset) { m_windowOffset = offset; }
    float windowOffset() const { return m_windowOffset; }
    /// The pipeline follows at the next initialize.
    void setUseColorTexture(bool use)
    {
        if (use == m_useColorTexture)
            return;
        m_useColorTexture = use;
        if (!use)
            m_colorTexture = nullptr;
    }
    bool useColorTexture() const { return m_useColorTexture; }
    bool fragmentVariant() const { return m_fragmentVariant; }
    void setIsVertical(bool vertical)
    {
        if (vertical == m_isVertical)
            return;
        m_isVertical = vertical;
        if (m_devicePixelRatio > 0 && m_ndcScaleX > 0 && m_ndcScaleY > 0)
            m_pixelStep = float(1.0 / ((2.0 / (m_isVertical ? m_ndcScaleY : m_ndcScaleX)) * m_devicePixelRatio));
        m_uniformsInitialised = false;
    }
    bool isVertical() const { return m_isVertical; }

    /// Width in pixels; the line-width rule into the active buffer set.
    void setLineWidth(float w)
    {
        m_lineWidth = w;
        applyWidthRule(this->activeSet());
    }
    void updateLineWidth() { applyWidthRule(this->activeSet()); }
    float lineWidth() const { return m_lineWidth; }

    void setMVPMatrix(const QMatrix4x4& matrix)
    {
        BufferSet& set = this->activeSet();
        std::memcpy(set.vertexUniforms.mvp, matrix.constData(), sizeof(set.vertexUniforms.mvp));
        set.uniformsDirty = true;
    }
    /// A colour-table value (red in the lowest byte, alpha in the highest).
    void setUniformColor(unsigned int color)
    {
        BufferSet& set = this->activeSet();
        const ColorTable::RgbaF c = ColorTable::toRgbaF(color);
        set.fragmentUniforms.color[0] = c.red;
        set.fragmentUniforms.color[1] = c.green;
        set.fragmentUniforms.color[2] = c.blue;
        set.fragmentUniforms.color[3] = c.alpha;
        set.uniformsDirty = true;
    }
    void setNumRows(int rows) { m_numRows = rows; }
    int numRows() const { return m_numRows; }
    /// Only with a colour texture: the active buffer set's texture row.
    void setRowForActiveBufferSet(int row)
    {
        if (!m_useColorTexture)
            return;
        BufferSet& set = this->activeSet();
        set.fragmentUniforms.rowCoord = (float(row) + 0.5f) / float(m_numRows);
        set.uniformsDirty = true;
    }
    /// Overrides the rule's fade for the active buffer set (the member aaWidth stays).
    void setAntialiasing(float aaWidth, float aaParam)
    {
        BufferSet& set = this->activeSet();
        set.fragmentUniforms.aaWidth = aaWidth;
        set.fragmentUniforms.aaParam = aaParam;
        set.uniformsDirty = true;
    }
    /// Pixels from the left edge to NDC.
    float xPos(float px) const { return float(double(px) * m_ndcScaleX - 1.0); }
    /// Pixels from the bottom edge to NDC.
    float yPosP(float px) const { return float(double(px) * m_ndcScaleY - 1.0); }

    /// The sample placement of a continuous sink, as its owner keeps it (the buffer set's
    /// uniforms are what the shader reads).
    void setSamplePlacement(float xStart, float xStep)
    {
        m_xStart = xStart;
        m_xStep = xStep;
        BufferSet& set = this->activeSet();
        set.vertexUniforms.xStart = xStart;
        set.vertexUniforms.xStep = xStep;
        set.uniformsDirty = true;
    }
    float xStart() const { return m_xStart; }
    float xStep() const { return m_xStep; }

    /// Copies buffer set 0's uniform blocks into the active one (nothing for buffer set 0).
    void copyScreenUniformsFromBuffer0()
    {
        if (this->m_activeBufferSet == 0)
            return;
        BufferSet& set = this->activeSet();
        set.vertexUniforms = this->m_bufferSets[0].vertexUniforms;
        set.fragmentUniforms = this->m_bufferSets[0].fragmentUniforms;
        set.uniformsDirty = true;
    }

    void onResize(int width, int height, double devicePixelRatio) override
    {
        m_ndcScaleX = float(2.0 / width);
        m_ndcScaleY = float(2.0 / height);
        m_pixelStep = float(1.0 / ((m_isVertical ? height : width) * devicePixelRatio));
        m_devicePixelRatio = float(devicePixelRatio);
        m_uniformsInitialised = false;
        if (!this->m_bufferSets.empty())
            fillScreenUniforms();
    }

    /// Buffer set 0's screen-dependent uniforms, once after every change of size or direction.
    void initUniformBuffer()
    {
        if (!m_uniformsInitialised)
            fillScreenUniforms();
    }

    /// The next buffer set of this frame, as ActiveBufferSetScope takes it: buffer set 0 gets
    /// the screen uniforms, a later one starts as a copy of buffer set 0.
    void beginBufferSet()
    {
        const int used = this->m_usedBufferSets++;
        if (used >= int(this->m_bufferSets.size()))
            this->addBufferSet();
        initUniformBuffer();
        this->m_activeBufferSet = used;
        if (used > 0)
            copyScreenUniformsFromBuffer0();
        this->activeSet().data.clear();
    }

    void uploadIndexBuffer(QRhiResourceUpdateBatch* batch) override
    {
        if (!this->m_indexBuffer)
            createAndUploadIndexBuffer(batch);
    }
    void createAndUploadIndexBuffer(QRhiResourceUpdateBatch* batch)
    {
        this->m_indexBuffer = RhiSinkResources::makeIndexBuffer(this->m_device, batch, instIndices, 18);
    }

    void releaseGraphicsResources() override
    {
        deleteSrbs();
        m_colorTexture = nullptr;
        m_colorSampler.reset();
        m_placeholderTexture.reset();
        m_uniformsInitialised = false;
        Base::releaseGraphicsResources();
    }

    float ndcScaleX() const { return m_ndcScaleX; }
    float ndcScaleY() const { return m_ndcScaleY; }
    float devicePixelRatio() const { return m_devicePixelRatio; }
    float pixelStep() const { return m_pixelStep; }
    /// The fade start last chosen by the line-width rule.
    float aaWidth() const { return m_aaWidth; }
    QRhiTexture* colorTexture() const { return m_colorTexture; }

protected:
    virtual int vertexShaderId() const = 0;
    virtual int fragmentShaderId() const = 0;
    /// The per-instance vertex input of the concrete sink.
    virtual QRhiVertexInputLayout vertexInputLayout() const = 0;

    int indexCount() const override { return 18; }

    bool createPipeline(QRhi* rhi, QRhiRenderTarget* renderTarget) override
    {
        if (m_useColorTexture) {
            ensureColorSampler();
            ensurePlaceholderColorTexture();
        }
        this->m_pipeline.reset(rhi->newGraphicsPipeline());
        RhiSinkResources::setPipelineBasics(this->m_pipeline.get(), vertexShaderId(), fragmentShaderId(),
                                            renderTarget);
        this->m_pipeline->setVertexInputLayout(vertexInputLayout());
        this->m_pipeline->setTargetBlends({RhiSinkResources::sourceAlphaBlend()});
        for (BufferSet& set : this->m_bufferSets)
            appendSrb(set);
        this->m_pipeline->setShaderResourceBindings(m_srbs.front().get());
        return this->m_pipeline->create();
    }

    QRhiShaderResourceBindings* srbForBufferSet(BufferSet& set) override
    {
        const auto index = std::size_t(this->bufferSetIndex(set));
        while (m_srbs.size() <= index)
            appendSrb(this->m_bufferSets[m_srbs.size()]);
        if (m_useColorTexture && m_srbTextures[index] != m_colorTexture) {
            m_srbs[index] = makeSrb(set);
            m_srbTextures[index] = m_colorTexture;
        }
        return m_srbs[index].get();
    }

    void ensureColorSampler()
    {
        if (m_colorSampler || this->m_device == nullptr)
            return;
        m_colorSampler.reset(this->m_device->newSampler(QRhiSampler::Linear, QRhiSampler::Linear,
                                                        QRhiSampler::None, QRhiSampler::ClampToEdge,
                                                        QRhiSampler::ClampToEdge, QRhiSampler::Repeat));
        m_colorSampler->create();
    }
    /// A 1×1 stand-in until the owner sets the real texture; its content is never read for a
    /// visible line (the owner sets its texture before drawing with it).
    void ensurePlaceholderColorTexture()
    {
        if (m_colorTexture != nullptr || this->m_device == nullptr)
            return;
        if (!m_placeholderTexture) {
            m_placeholderTexture.reset(this->m_device->newTexture(QRhiTexture::RGBA8, QSize(1, 1)));
            m_placeholderTexture->create();
        }
        m_colorTexture = m_placeholderTexture.get();
    }

private:
    void applyWidthRule(BufferSet& set)
    {
        const LineNormalWidthRule rule = LineNormalWidthRule::forWidth(m_lineWidth);
        const double halfExtent = double(m_lineWidth) * rule.widening * 0.5 / double(m_devicePixelRatio);
        set.vertexUniforms.halfWidthNdc[0] = float(m_ndcScaleX * halfExtent);
        set.vertexUniforms.halfWidthNdc[1] = float(m_ndcScaleY * halfExtent);
        set.fragmentUniforms.aaWidth = rule.aaWidth;
        set.fragmentUniforms.aaParam = 1.0f;
        m_aaWidth = rule.aaWidth;
        set.uniformsDirty = true;
    }

    void fillScreenUniforms()
    {
        BufferSet& set = this->m_bufferSets[0];
        set.vertexUniforms.aspect = m_ndcScaleX / m_ndcScaleY;
        set.vertexUniforms.vertical = m_isVertical ? 1.0f : 0.0f;
        applyWidthRule(set);
        m_uniformsInitialised = true;
    }

    RhiSinkResources::Owned<QRhiShaderResourceBindings> makeSrb(BufferSet& set)
    {
        // A texture taken away again (setTexture(nullptr)) must not leave binding 2 empty.
        if (m_useColorTexture && m_colorTexture == nullptr) {
            ensureColorSampler();
            ensurePlaceholderColorTexture();
        }
        QVarLengthArray<QRhiShaderResourceBinding, 3> bindings;
        bindings.append(QRhiShaderResourceBinding::uniformBuffer(0, QRhiShaderResourceBinding::VertexStage,
                                                                 set.vertexUniformBuffer.get()));
        bindings.append(QRhiShaderResourceBinding::uniformBuffer(1, QRhiShaderResourceBinding::FragmentStage,
                                                                 set.fragmentUniformBuffer.get()));
        if (m_useColorTexture)
            bindings.append(QRhiShaderResourceBinding::sampledTexture(2, QRhiShaderResourceBinding::FragmentStage,
                                                                      m_colorTexture, m_colorSampler.get()));
        RhiSinkResources::Owned<QRhiShaderResourceBindings> srb(this->m_device->newShaderResourceBindings());
        srb->setBindings(bindings.cbegin(), bindings.cend());
        srb->create();
        return srb;
    }

    void appendSrb(BufferSet& set)
    {
        m_srbs.push_back(makeSrb(set));
        m_srbTextures.push_back(m_colorTexture);
    }

    void deleteSrbs()
    {
        m_srbs.clear();
        m_srbTextures.clear();
    }

    bool m_useColorTexture;
    bool m_fragmentVariant;
    int m_numRows = 1;
    QRhiTexture* m_colorTexture = nullptr; // not owned (or the placeholder)
    RhiSinkResources::Owned<QRhiSampler> m_colorSampler;
    RhiSinkResources::Owned<QRhiTexture> m_placeholderTexture;
    bool m_uniformsInitialised = false;
    float m_ndcScaleX = 1.0f;
    float m_ndcScaleY = 1.0f;
    float m_devicePixelRatio = 1.0f;
    float m_windowOffset = 0.0f;
    float m_pixelStep = 1.0f;
    float m_aaWidth = 0.0f;
    float m_xStart = 0.0f;
    float m_xStep = 1.0f;
    float m_lineWidth = 1.0f;
    bool m_isVertical = true;
    std::vector<RhiSinkResources::Owned<QRhiShaderResourceBindings>> m_srbs;
    std::vector<QRhiTexture*> m_srbTextures;
};
