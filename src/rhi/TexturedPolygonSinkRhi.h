#pragma once
// TexturedPolygonSinkRhi: the area under a curve coloured through a 4096-texel colour map built
// from the options' colour gradient (updateColorMap). Uniform block (80 bytes, vertex and fragment
// stages): the column-major matrix, the two parameters, two reserved floats; the colour map at
// binding 1.
//
// The colour map runs along the value axis (y before the matrix, -1 .. 1 onto the map's first to
// last texel). Fragment shader 2 colours each point of the fill by its own height; shader 9
// (shaderVariant) colours the whole column by the curve's height above it. With `blend` the map's
// alpha ramps from transparent at its first texel to opaque at its last and the fill is mixed
// over what is beneath.
//
// The pipeline is built with the first colour map: before it the sink draws nothing.
//
// Threads: render thread only (see PolygonSinkRhiBase). The options are read while the main
// thread is blocked in the synchronisation.
#include "rhi/PolygonSinkRhiBase.h"

#include <QImage>

class ColorGradientModel;

class TexturedPolygonSinkRhi : public PolygonSinkRhiBase
{
public:
    static constexpr int colorMapSize = 4096;

    TexturedPolygonSinkRhi(bool blend, bool shaderVariant);
    ~TexturedPolygonSinkRhi() override;

    void upload(QRhiResourceUpdateBatch* batch) override;
    void releaseGraphicsResources() override;
    /// Makes the uniform buffer and the sampler; the pipeline follows with the first colour map.
    bool initialize(QRhi* rhi, QRhiRenderTarget* renderTarget) override;
    void updateColorMap(const Options::SkarnelOptions& options, RhiRenderContext& context) override;
    bool matchesMode(bool monochrome, bool blend) const override;

    /// The colour map as an image (RGBA8888), from a gradient; exposed for its alpha ramp.
    QImage colorMapImage(const ColorGradientModel& gradient) const;
    bool hasColorMap() const { return bool(m_colorMapTexture); }
    bool blend() const { return m_blend; }
    bool shaderVariant() const { return m_shaderVariant; }

private:
    bool buildPipeline(RhiRenderContext& context);

    RhiSinkResources::Owned<QRhiTexture> m_colorMapTexture;
    RhiSinkResources::Owned<QRhiSampler> m_sampler;
    bool m_blend;
    bool m_shaderVariant;
};
