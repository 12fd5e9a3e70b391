#pragma once
// SpectrogramPainter: draws the spectrogram image of a spectrogram pane on the GPU.
//
// Levels stay on the GPU as raw floats (0 = bottom of the level range, 1 = top) in a ring of
// texture rows, one row per analysis column, and never move: new columns are written into their
// ring rows, scrolling re-maps ring rows to screen columns (at most four instanced segments,
// SpectrogramSegments) plus a whole-column shift in the transform (setColumnOffset), scaled so
// that the view's columns span the pane as its time axis does (setColumnsAcross). Colours are
// looked up per fragment in a two-row colour-map texture (SpectrogramColorMap): row 1 inside the
// time selection. The frequency axis, linear or not, is carried by a strip of vertices at each
// point's position along the axis (SpectrogramGeometry).
//
// Inputs: the display slot of the session's column store (a ColumnSlot, acquired by the owner):
// its new columns (segments), valid and visible column ranges, selection in columns, ring size
// and offset, row map. The ring layout used to place the segments is the one the owner last
// remembered in the store (SpectrogramColumnStore::getDrawnRange); without a store, the slot's.
// Orientation: with frequencyVertical the frequency axis is vertical and column 0 of the
// visible range is at the left edge, else column 0 is at the top.
//
// Resources: level texture R32F (points x ring rows), colour map RGBA8 (4096 x 2), linear
// samplers clamped to the edge; uniform 0 = transform (vertex), 1 = levels, 2 = colour map,
// 3 = relief block (fragment, only with the shade effect). Shaders 21 (vertex), 22 (plain) and
// 23 (relief).
//
// Threads: constructed on the main thread with its owner; everything else on the render thread
// while the main thread is blocked in the synchronisation (prepare) or during the frame (upload,
// render).
#include "rhi/RhiDrawableItem.h"
#include "rhi/RhiSinkResources.h"
#include "views/painters/SpectrogramGeometry.h"
#include "views/painters/SpectrogramSegments.h"

#include <QImage>
#include <QMatrix4x4>
#include <QSize>

#include <array>
#include <cstdint>

class ColumnSlot;
class FileSession;
class SpectrogramColumnStore;

class SpectrogramPainter : public RhiDrawableItem
{
public:
    static constexpr int vertexShader = 21;
    static constexpr int plainFragmentShader = 22;
    static constexpr int reliefFragmentShader = 23;
    static constexpr std::uint32_t transformBytes = 64;
    static constexpr std::uint32_t reliefBytes = 40;

    /// The relief uniform block (40 bytes).
    struct Relief
    {
        float lightDirection[3];
        float pad0;
        float texelSize[2];
        float strength;
        float pad1;
        float texelSize2[2];
    };
    static_assert(sizeof(Relief) == reliefBytes, "the relief block of the spectrogram shader");

    /// session and displayStates are not owned and may be null.
    SpectrogramPainter(FileSession* session, bool frequencyVertical, SpectrogramColumnStore* displayStates);
    ~SpectrogramPainter() override;

    /// Brings textures, geometry, bindings and pipeline up to date for the state, uploads its new
    /// columns and registers the painter when the level texture holds columns. False when a GPU
    /// object could not be created (the owner then draws nothing else for the frame).
    bool prepare(ColumnSlot& state, RhiRenderContext& ctx);
    /// Per-frame reset: drops a pending colour map and follows a change of the shade-effect
    /// option (rebuilding bindings and pipeline).
    void reset();
    /// Whole columns the image is shifted along the time axis; set by the owner before prepare.
    void setColumnOffset(int columns) { m_columnOffset = columns; }
    /// Analysis columns the time axis spreads over the pane (0: as many as the ring holds); set by
    /// the owner before prepare.
    void setColumnsAcross(double columns) { m_columnsAcross = columns; }
    double columnsAcross() const { return m_columnsAcross; }

    void clear() override;
    bool hasContent() const override { return m_instanceCount > 0; }
    void upload(QRhiResourceUpdateBatch* batch) override;
    void render(QRhiCommandBuffer* cb) override;
    void releaseGraphicsResources() override;
    /// The index buffer is dynamic (uploaded with the geometry).
    void uploadIndexBuffer(QRhiResourceUpdateBatch* batch) override { (void)batch; }
    /// Drops both textures and the bindings: the ring is rebuilt empty for the new size.
    void onResize(int width, int height, double devicePixelRatio) override;
    void ensureVertexBuffer() override;
    /// False (creating nothing) when already initialised.
    bool initialize(QRhi* rhi, QRhiRenderTarget* renderTarget) override;

    // ---- state, for the owner and for tests ----
    bool frequencyVertical() const { return m_frequencyVertical; }
    bool isContentReady() const { return m_contentReady; }
    bool shadeEffect() const { return m_shadeEffect; }
    QSize levelTextureSize() const;
    QSize colorMapSize() const;
    int indexCount() const { return m_geometry.indexCount(); }
    int instanceCount() const { return m_instanceCount; }
    const SpectrogramSegments& segments() const { return m_segments; }
    const QMatrix4x4& transform() const { return m_transform; }
    const Relief& relief() const { return m_relief; }
    /// Texture uploads (pieces) of the last prepare.
    int lastUploadPieces() const { return m_lastUploadPieces; }

private:
    bool createTextures(const ColumnSlot& state);
    void buildColorMap();
    void uploadColumns(const ColumnSlot& state, QRhiResourceUpdateBatch* batch);
    void updateTransformAndSegments(const ColumnSlot& state);
    bool buildShaderBindings();
    bool buildPipeline(QRhiRenderTarget* renderTarget);

    bool m_prepared = false;
    FileSession* m_session;
    bool m_frequencyVertical;
    SpectrogramColumnStore* m_displayStates;
    int m_width = 0;
    int m_height = 100;
    double m_pixelToNdc[2] = {0.0, 0.0};
    double m_devicePixelRatio = 1.0;

    RhiSinkResources::Owned<QRhiGraphicsPipeline> m_pipeline;
    RhiSinkResources::Owned<QRhiShaderResourceBindings> m_bindings;
    RhiSinkResources::Owned<QRhiBuffer> m_transformBuffer;
    RhiSinkResources::Owned<QRhiBuffer> m_reliefBuffer;
    RhiSinkResources::Owned<QRhiBuffer> m_indexBuffer;
    RhiSinkResources::Owned<QRhiBuffer> m_vertexBuffer;
    RhiSinkResources::Owned<QRhiBuffer> m_instanceBuffer;
    RhiSinkResources::Owned<QRhiTexture> m_colorMapTexture;
    RhiSinkResources::Owned<QRhiTexture> m_levelTexture;
    RhiSinkResources::Owned<QRhiSampler> m_levelSampler;
    RhiSinkResources::Owned<QRhiSampler> m_colorMapSampler;

    bool m_shadeEffect = true;
    bool m_reliefFilled = false;
    Relief m_relief{};
    float m_texelSize[2] = {0.0f, 0.0f};
    bool m_contentReady = false;
    /// Generation of the store's settings the level texture was made for (-2: none yet).
    int m_mappingGeneration = -2;

    SpectrogramGeometry m_geometry;
    SpectrogramSegments m_segments;
    int m_columnOffset = 0;
    double m_columnsAcross = 0.0;
    QMatrix4x4 m_transform;

    std::uint32_t m_vertexCapacity = 0;
    std::uint32_t m_indexCapacity = 0;
    std::uint32_t m_instanceCapacity = 0;
    bool m_vertexDirty = false;
    bool m_indexDirty = false;
    bool m_instanceDirty = false;
    bool m_transformDirty = false;
    bool m_reliefDirty = false;
    bool m_colorImagePending = false;
    bool m_rebuildPipeline = false;
    QImage m_colorImage;
    int m_instanceCount = 0;
    int m_lastUploadPieces = 0;
};
