#pragma once
// WaveViewAggregateSink: a waveform drawn from its summary, one column per pixel, in one
// instanced draw call. Each column (top, bottom, level, highlight) is drawn as five stacked bands
// between six rows: top, +level, +level, -level, -level, bottom (level clamped into the column),
// so that the outer bands show the extremes and the middle band the level, with hard edges:
//   - min-max colour color0 (highlighted columns: color2) from top to +level and from -level to
//     bottom;
//   - level colour color1 (highlighted: color3) from +level to -level.
// The amplitude axis is linear (y = value × linearScale + linearOffset, vertex shader 43) or in
// decibels (vertex shader 33): with t = the value when logLow < 0, else its magnitude, a value
// maps to sign(value) × (ln|value| × logScale + logOffset) when t > logFloor, else to logLow.
// Fragment shader 36. Blending always on (source alpha over).
//
// Threads: render thread (filled while the main thread is blocked in the synchronisation).
#include "rhi/RhiDrawableItem.h"
#include "rhi/RhiSinkResources.h"

#include <vector>

/// The decibel axis of the wave views: position = ln(amplitude) × scale + offset.
struct WaveDecibelMapping
{
    float floor = 0; ///< amplitude of the lowest decibel value
    float low = 0;   ///< position of the lowest value: 0 mirrored, -1 otherwise
    float scale = 0;
    float offset = 0;
};

/// The mapping that puts `minimumDb` at `low` and `maximumDb` at 1.
WaveDecibelMapping waveDecibelMapping(double minimumDb, double maximumDb, bool mirrored);

class WaveViewAggregateSink : public RhiDrawableItem
{
public:
    /// One column (16 bytes): upper and lower sample value (-1..1 full scale), level, highlight.
    struct Column
    {
        float top, bottom, level, highlight;
    };
    static_assert(sizeof(Column) == 16, "one instance of the wave summary sink's vertex input");

    /// The uniform block (112 bytes), vertex stage.
    struct Uniforms
    {
        float color0[4] = {1, 1, 1, 1};
        float color1[4] = {0.8f, 0.8f, 0.8f, 1};
        float color2[4] = {0.7f, 0.7f, 0.9f, 1};
        float color3[4] = {0.5f, 0.5f, 0.7f, 1};
        float firstColumnX = -1; ///< NDC x of the first column's left edge
        float columnWidth = 0;   ///< NDC width of one column
        float ndcPerPixelY = 0;  ///< 2 / target height
        float linearScale = 1;
        float linearOffset = 0;
        float logFloor = 0;
        float logLow = 0;
        float logScale = 0;
        float logOffset = 0;
        float padding[3] = {0, 0, 0};
    };
    static_assert(sizeof(Uniforms) == 112, "the wave summary sink's uniform block");

    explicit WaveViewAggregateSink(bool logarithmic);
    ~WaveViewAggregateSink() override;

    void clear() override;
    bool hasContent() const override { return !m_columns.empty(); }
    void upload(QRhiResourceUpdateBatch* batch) override;
    void render(QRhiCommandBuffer* cb) override;
    void releaseGraphicsResources() override;
    void uploadIndexBuffer(QRhiResourceUpdateBatch* batch) override;
    void onResize(int width, int height, double devicePixelRatio) override;
    void ensureVertexBuffer() override;
    bool initialize(QRhi* rhi, QRhiRenderTarget* renderTarget) override;

    /// Four RGBA colours, components 0..1.
    void setColors(const float* c0, const float* c1, const float* c2, const float* c3);
    void setLinearScale(float scale, float offset);
    void setLogScale(float floor, float low, float scale, float offset);
    /// The first column's left edge and the column width, NDC (copied into the uniforms when the
    /// instance buffer is prepared).
    void setColumns(float firstColumnX, float columnWidth);
    void addColumn(float top, float bottom, float level, float highlight);

    bool logarithmic() const { return m_logarithmic; }
    const std::vector<Column>& columns() const { return m_columns; }
    const Uniforms& uniforms() const { return m_uniforms; }
    int instanceCount() const { return m_instanceCount; }
    /// Whether the next upload writes the uniform block / the instances.
    bool uniformsDirty() const { return m_uniformsDirty; }
    bool instancesDirty() const { return m_instancesDirty; }

private:
    bool m_logarithmic;
    RhiSinkResources::Owned<QRhiGraphicsPipeline> m_pipeline;
    RhiSinkResources::Owned<QRhiShaderResourceBindings> m_srb;
    RhiSinkResources::Owned<QRhiBuffer> m_indexBuffer;
    RhiSinkResources::Owned<QRhiBuffer> m_instanceBuffer;
    RhiSinkResources::Owned<QRhiBuffer> m_uniformBuffer;
    std::vector<Column> m_columns;
    std::uint32_t m_instanceBufferBytes = 0;
    float m_firstColumnX = -1;
    float m_columnWidth = 0;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_devicePixelRatio = 1;
    Uniforms m_uniforms;
    bool m_instancesDirty = false;
    bool m_uniformsDirty = true;
    int m_instanceCount = 0;
};
