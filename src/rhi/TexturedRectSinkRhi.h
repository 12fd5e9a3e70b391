#pragma once
// TexturedRectSinkRhi: any number of axis-aligned rectangles, each showing a sub-rectangle of the
// sink's one texture, in one instanced draw call (text and handle atlases, the bitmap atlas of a
// document window, slider icons).
//
// Shader families (vertex shader 27; fragment by family and blend mode):
//   family true: straight-alpha images. Blend mode 1: shader 46, the texel's alpha times the
//     opacity. Any other mode: shader 3, opaque (the bitmap panes), alpha = opacity.
//   family false: premultiplied-alpha images (overlays); shaders 15 and 20 un-premultiply and
//     scale the alpha by the opacity.
// Blend mode 0 draws without blending, any other mode blends source-alpha over.
//
// The texture is RGBA8 and holds pixels in QImage's 32-bit ARGB byte order (blue, green, red,
// alpha in memory on this little-endian machine); the shaders read them in that order. Images
// given to createTexture and updateTexture are converted to QImage::Format_ARGB32 (family true)
// or Format_ARGB32_Premultiplied (family false); raw pixels given to updateTexture must already be
// in that layout (QImage RGB32/ARGB32 rows, tightly packed).
//
// Rectangles (QRect, inclusive right and bottom) are in target pixels; the texture source in
// texture pixels. Diagnostics go to the "RHI: " log only after the first device teardown.
//
// Threads: constructed with its owner; every other operation on the render thread (the owner's
// synchronisation, upload and render phases).
#include "rhi/RhiDrawableItem.h"
#include "rhi/RhiSinkResources.h"

#include <QImage>
#include <QMatrix4x4>
#include <QRect>

#include <vector>

class TexturedRectSinkRhi : public RhiDrawableItem
{
public:
    /// One rectangle (32 bytes): NDC edges, then texture-coordinate edges.
    struct Instance
    {
        float ndcLeft, ndcTop, ndcRight, ndcBottom;
        float texLeft, texTop, texRight, texBottom;
    };
    static_assert(sizeof(Instance) == 32, "one instance of the textured sink's vertex input");

    /// The uniform block (80 bytes): column-major matrix, opacity, padding.
    struct Uniforms
    {
        float mvp[16];
        float opacity;
        float padding[3];
    };
    static_assert(sizeof(Uniforms) == 80, "the textured sink's uniform block");

    TexturedRectSinkRhi(bool shaderFamily, int blendMode);
    ~TexturedRectSinkRhi() override;

    void clear() override;
    bool hasContent() const override { return !m_instances.empty(); }
    void upload(QRhiResourceUpdateBatch* batch) override;
    void render(QRhiCommandBuffer* cb) override;
    void releaseGraphicsResources() override;
    void uploadIndexBuffer(QRhiResourceUpdateBatch* batch) override;
    /// Scale 2 / width, 2 / height; the ratio is not used.
    void onResize(int width, int height, double devicePixelRatio) override;
    void ensureVertexBuffer() override;
    /// Makes the uniform buffer only; texture and pipeline come with createTexture.
    bool initialize(QRhi* rhi, QRhiRenderTarget* renderTarget) override;

    /// Makes texture, sampler and pipeline for an image (uploaded at the next upload). Without
    /// `force`, an existing texture of the image's size is kept (nothing uploaded). Returns true
    /// only when a new pipeline was created.
    bool createTexture(const QImage& image, RhiRenderContext& context, bool force, bool repeat);
    /// Schedules raw pixels (see the header note) into a rectangle of the texture; false without
    /// texture or batch, or when the rectangle does not fit (the caller retries next frame).
    bool updateTexture(const uchar* pixels, const QRect& rect, QRhiResourceUpdateBatch* batch);
    /// The same from an image of the rectangle's size.
    bool updateTexture(const QImage& image, const QRect& rect, QRhiResourceUpdateBatch* batch);
    /// Shows the texture's `source` rectangle at `target`; dropped without a texture.
    void addTexturedRect(const QRect& target, const QRect& source);
    void addTexturedRect(const QRect& rect) { addTexturedRect(rect, rect); }
    void setOpacity(float opacity);
    void setMVPMatrix(const QMatrix4x4& matrix);

    int textureWidth() const;
    int textureHeight() const;
    bool shaderFamily() const { return m_shaderFamily; }
    int blendMode() const { return m_blendMode; }
    const std::vector<Instance>& instances() const { return m_instances; }
    int instanceCount() const { return m_instanceCount; }
    const Uniforms& uniforms() const { return m_uniforms; }
    /// Image device pixel ratio / texture width and height (for placing parts of images given in
    /// logical pixels).
    double logicalToTextureX() const { return m_logicalToTextureX; }
    double logicalToTextureY() const { return m_logicalToTextureY; }

private:
    bool buildPipeline(RhiRenderContext& context);
    QImage inTextureLayout(const QImage& image) const;

    bool m_shaderFamily;
    int m_blendMode;
    RhiSinkResources::Owned<QRhiGraphicsPipeline> m_pipeline;
    RhiSinkResources::Owned<QRhiShaderResourceBindings> m_srb;
    RhiSinkResources::Owned<QRhiBuffer> m_instanceBuffer;
    RhiSinkResources::Owned<QRhiBuffer> m_indexBuffer;
    RhiSinkResources::Owned<QRhiBuffer> m_uniformBuffer;
    RhiSinkResources::Owned<QRhiTexture> m_texture;
    RhiSinkResources::Owned<QRhiSampler> m_sampler;
    std::vector<Instance> m_instances;
    int m_instanceCount = 0;
    std::uint32_t m_instanceBufferBytes = 0;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    double m_logicalToTextureX = 0;
    double m_logicalToTextureY = 0;
    Uniforms m_uniforms{};
    QImage m_pendingImage;
    bool m_instancesDirty = false;
    bool m_uniformsDirty = true;
    bool m_imagePending = false;
    bool m_dropLogged = false;
};
