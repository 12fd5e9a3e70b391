#include "views/painters/SpectrogramPainter.h"

#include "Engine/analysis/ColumnSlot.h"
#include "Engine/analysis/SpectrogramColumnStore.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/RhiLiveEngine.h"
#include "rhi/RhiLog.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiRenderer.h"
#include "views/painters/FreqColorEntries.h"
#include "views/painters/SpectrogramColorMap.h"
#include "views/painters/SpectrogramRing.h"

#include <cstring>

namespace {
constexpr float kLight = 0.57735f;

// One strip vertex per bin at most, each twice: the largest transform the analysis settings
// allow must stay addressable with the 16-bit index buffer.
static_assert(2 * (Options::AnalyzerData::maxNumPoints / 2 + 1) <= SpectrogramGeometry::maxVertices,
              "spectrogram strips of the largest transform need 32-bit indices");

const Options::AnalyzerDisplayType* painterDisplayOptions()
{
    AppEngine* engine = rhiLiveEngine();
    return engine != nullptr ? engine->getOptions().analyzerDisplayType.get() : nullptr;
}

bool shadeOption()
{
    const Options::AnalyzerDisplayType* options = painterDisplayOptions();
    return options == nullptr || options->useSpectrogramShadeEffect;
}

float reliefOption()
{
    const Options::AnalyzerDisplayType* options = painterDisplayOptions();
    return float(options != nullptr ? options->reliefStrength : 0.01);
}

ColorGradientModel currentGradient()
{
    AppEngine* engine = rhiLiveEngine();
    if (engine != nullptr)
        return *engine->getOptions().colorGradient;
    return ColorGradientModel(true);
}

QRhiSampler* newClampedLinearSampler(QRhi* rhi)
{
    return rhi->newSampler(QRhiSampler::Linear, QRhiSampler::Linear, QRhiSampler::None, QRhiSampler::ClampToEdge,
                           QRhiSampler::ClampToEdge);
}
} // namespace

SpectrogramPainter::SpectrogramPainter(FileSession* session, bool frequencyVertical,
                                       SpectrogramColumnStore* displayStates)
    : m_session(session)
    , m_frequencyVertical(frequencyVertical)
    , m_displayStates(displayStates)
{
}

SpectrogramPainter::~SpectrogramPainter() = default;

void SpectrogramPainter::clear()
{
    RhiDrawableItem::clear();
    m_instanceCount = 0;
}

QSize SpectrogramPainter::levelTextureSize() const
{
    return m_levelTexture ? m_levelTexture->pixelSize() : QSize();
}

QSize SpectrogramPainter::colorMapSize() const
{
    return m_colorMapTexture ? m_colorMapTexture->pixelSize() : QSize();
}

bool SpectrogramPainter::initialize(QRhi* rhi, QRhiRenderTarget* renderTarget)
{
    (void)renderTarget;
    if (m_initialized)
        return false;
    m_device = rhi;
    m_transformBuffer.reset(rhi->newBuffer(QRhiBuffer::Dynamic, QRhiBuffer::UniformBuffer, transformBytes));
    m_transformBuffer->create();
    m_reliefBuffer.reset(rhi->newBuffer(QRhiBuffer::Dynamic, QRhiBuffer::UniformBuffer, reliefBytes));
    m_reliefBuffer->create();
    m_levelSampler.reset(newClampedLinearSampler(rhi));
    m_levelSampler->create();
    m_colorMapSampler.reset(newClampedLinearSampler(rhi));
    m_colorMapSampler->create();
    m_shadeEffect = shadeOption();
    m_reliefFilled = false;
    m_transformDirty = true;
    m_initialized = true;
    return true;
}

void SpectrogramPainter::onResize(int width, int height, double devicePixelRatio)
{
    m_levelTexture.reset();
    m_colorMapTexture.reset();
    m_colorImage = QImage();
    m_colorImagePending = false;
    m_bindings.reset();
    m_width = width;
    m_height = height;
    m_pixelToNdc[0] = width != 0 ? 2.0 / width : 0.0;
    m_pixelToNdc[1] = height != 0 ? 2.0 / height : 0.0;
    m_devicePixelRatio = devicePixelRatio;
    m_contentReady = false;
}

void SpectrogramPainter::reset()
{
    m_colorImage = QImage();
    m_colorImagePending = false;
    const bool shade = shadeOption();
    if (shade != m_shadeEffect) {
        m_shadeEffect = shade;
        m_rebuildPipeline = true;
        m_reliefFilled = false;
        m_bindings.reset();
    }
    m_prepared = true;
}

bool SpectrogramPainter::prepare(ColumnSlot& state, RhiRenderContext& ctx)
{
    // The ring of levels outlives the frame and is never cleared, so the painter must be free to
    // list itself again each frame; otherwise it is drawn once and the pane shows its background.
    startFrame();
    if (!m_prepared)
        reset();
    m_lastUploadPieces = 0;
    // A texture made for a ring of another size would sample its rows at the wrong places (the
    // ring follows the pane's width, which the update thread takes after the pane was resized).
    const bool ringResized = m_levelTexture && state.ringSize > 0 &&
                             m_levelTexture->pixelSize().height() != state.ringSize;
    if (state.appliedGeneration != m_mappingGeneration || ringResized) {
        m_mappingGeneration = state.appliedGeneration;
        m_levelTexture.reset();
        m_contentReady = false;
    }
    if (!m_levelTexture && !createTextures(state))
        return false;
    if (!m_colorMapTexture)
        buildColorMap();
    if (m_colorImagePending && !m_colorImage.isNull() && m_colorMapTexture && ctx.updates != nullptr) {
        ctx.updates->uploadTexture(m_colorMapTexture.get(), m_colorImage);
        m_colorImage = QImage();
        m_colorImagePending = false;
    }
    uploadColumns(state, ctx.updates);
    if (state.validRange.start < state.validRange.end)
        updateTransformAndSegments(state);
    if (!m_bindings && m_levelTexture && m_colorMapTexture && !buildShaderBindings())
        return false;
    if ((!m_pipeline || m_rebuildPipeline) && !buildPipeline(ctx.renderTarget))
        return false;
    if (m_contentReady && m_initialized && ctx.renderer != nullptr)
        registerWith(*ctx.renderer);
    return true;
}

bool SpectrogramPainter::createTextures(const ColumnSlot& state)
{
    const int bins = state.valuesPerColumn();
    const int rows = state.ringSize;
    if (bins <= 0 || rows <= 0 || m_device == nullptr)
        return false;
    if (m_levelTexture && m_levelTexture->pixelSize() == QSize(bins, rows))
        return true;

    const FrequencyRowMap& map = state.rowMap;
    const bool placed = map.getFixedCount() <= 0 && map.getPointCount() == bins;
    const int extent = m_frequencyVertical ? m_height : m_width;
    if (!m_geometry.build(bins, placed ? map.getPointPositions() : nullptr, extent)) {
        rhiLogAfterTeardown(QStringLiteral("SpectrogramPainter - no geometry for %1 points over %2 pixels")
                                .arg(bins)
                                .arg(extent));
        return false;
    }
    const auto vertexBytes = std::uint32_t(m_geometry.vertices().size() * sizeof(float)) & ~7u;
    const auto indexBytes = std::uint32_t(m_geometry.indices().size() * sizeof(std::uint16_t)) & ~1u;
    RhiSinkResources::growDynamicBuffer(m_device, m_vertexBuffer, m_vertexCapacity, vertexBytes,
                                        QRhiBuffer::VertexBuffer);
    RhiSinkResources::growDynamicBuffer(m_device, m_indexBuffer, m_indexCapacity, indexBytes,
                                        QRhiBuffer::IndexBuffer);
    m_vertexDirty = true;
    m_indexDirty = true;

    if (!m_device->isTextureFormatSupported(QRhiTexture::R32F))
        return false;
    m_levelTexture.reset(m_device->newTexture(QRhiTexture::R32F, QSize(bins, rows), 1, {}));
    if (!m_levelTexture->create()) {
        m_levelTexture.reset();
        return false;
    }
    m_bindings.reset();
    m_texelSize[0] = 1.0f / float(bins);
    m_texelSize[1] = 1.0f / float(rows);
    m_reliefFilled = false;
    m_contentReady = false;
    return true;
}

void SpectrogramPainter::buildColorMap()
{
    if (m_device == nullptr)
        return;
    const QImage image = SpectrogramColorMap::build(currentGradient(), ColorTable::getRgb(FreqColorEntries::background),
                                                    ColorTable::getRgb(FreqColorEntries::selectedBackground));
    if (!m_colorMapTexture || m_colorMapTexture->pixelSize() != image.size()) {
        m_colorMapTexture.reset(m_device->newTexture(QRhiTexture::RGBA8, image.size(), 1, {}));
        if (!m_colorMapTexture->create()) {
            m_colorMapTexture.reset();
            return;
        }
        m_bindings.reset();
    }
    m_colorImage = image;
    m_colorImagePending = true;
}

void SpectrogramPainter::uploadColumns(const ColumnSlot& state, QRhiResourceUpdateBatch* batch)
{
    if (state.segmentCount > 0)
        m_contentReady = true;
    if (!m_levelTexture || batch == nullptr)
        return;
    const int bins = m_levelTexture->pixelSize().width();
    const int capacity = m_levelTexture->pixelSize().height();
    if (bins != state.valuesPerColumn())
        return;
    std::array<SpectrogramRing::Piece, 2> pieces;
    for (int i = 0; i < state.segmentCount; ++i) {
        const ColumnSegment& segment = state.segments[std::size_t(i)];
        const float* source = segment.columnValues(segment.first);
        if (source == nullptr)
            continue;
        const int n = SpectrogramRing::plan(segment.first, segment.end, capacity, state.ringOffset,
                                            state.columnRange.start, pieces);
        for (int p = 0; p < n; ++p) {
            const SpectrogramRing::Piece& piece = pieces[std::size_t(p)];
            const float* data = source + std::size_t(piece.sourceColumn) * std::size_t(bins);
            QRhiTextureSubresourceUploadDescription description(
                data, quint32(std::size_t(piece.rows) * std::size_t(bins) * sizeof(float)));
            description.setDestinationTopLeft(QPoint(0, piece.row));
            description.setSourceSize(QSize(bins, piece.rows));
            batch->uploadTexture(m_levelTexture.get(), QRhiTextureUploadDescription({0, 0, description}));
            ++m_lastUploadPieces;
        }
    }
}

void SpectrogramPainter::updateTransformAndSegments(const ColumnSlot& state)
{
    int capacity = state.ringSize;
    int start = state.ringOffset;
    if (m_displayStates != nullptr) {
        FrameRange drawnValid;
        m_displayStates->getDrawnRange(capacity, start, drawnValid);
    }
    if (capacity <= 0 || !m_contentReady)
        return;

    // The strips spread the ring's rows over the pane; the time axis spreads the view's columns
    // over it. Scaled from the leading edge, column k of the view lies where the axis puts it
    // even while the ring is of another size than the view's column count.
    const double across = m_columnsAcross > 0.0 ? m_columnsAcross : double(capacity);
    const float scale = float(double(capacity) / across);
    m_transform.setToIdentity();
    if (m_frequencyVertical)
        m_transform.rotate(90.0f, 0.0f, 0.0f, 1.0f);
    m_transform.translate(0.0f, 1.0f - scale, 0.0f);
    m_transform.scale(1.0f, scale, 1.0f);
    m_transform.translate(0.0f, -2.0f * float(m_columnOffset) / float(capacity), 0.0f);
    m_transformDirty = true;

    const int origin = state.columnRange.start;
    m_segments.build(state.validRange.start - origin, state.validRange.end - origin, state.selectionColumns.start,
                     state.selectionColumns.end, capacity, start);
    m_instanceCount = m_segments.count();
    m_instanceDirty = true;

    if (!m_reliefFilled && m_shadeEffect) {
        const float x = m_frequencyVertical ? -kLight : kLight;
        m_relief = Relief{{x, kLight, kLight}, 0.0f, {m_texelSize[0], m_texelSize[1]}, reliefOption(), 0.0f,
                          {m_texelSize[0], m_texelSize[1]}};
        m_reliefFilled = true;
        m_reliefDirty = true;
    }
}

void SpectrogramPainter::ensureVertexBuffer()
{
    if (m_instanceCount <= 0 || m_device == nullptr)
        return;
    const auto bytes = std::uint32_t(m_segments.instanceData().size() * sizeof(float));
    RhiSinkResources::growDynamicBuffer(m_device, m_instanceBuffer, m_instanceCapacity, bytes,
                                        QRhiBuffer::VertexBuffer);
    m_instanceDirty = true;
}

void SpectrogramPainter::upload(QRhiResourceUpdateBatch* batch)
{
    ensureVertexBuffer();
    if (m_vertexDirty && m_vertexBuffer && !m_geometry.vertices().empty()) {
        const auto bytes = std::uint32_t(m_geometry.vertices().size() * sizeof(float)) & ~7u;
        batch->updateDynamicBuffer(m_vertexBuffer.get(), 0, bytes, m_geometry.vertices().data());
        m_vertexDirty = false;
    }
    if (m_indexDirty && m_indexBuffer && !m_geometry.indices().empty()) {
        const auto bytes = std::uint32_t(m_geometry.indices().size() * sizeof(std::uint16_t)) & ~1u;
        batch->updateDynamicBuffer(m_indexBuffer.get(), 0, bytes, m_geometry.indices().data());
        m_indexDirty = false;
    }
    if (m_instanceDirty && m_instanceCount > 0 && m_instanceBuffer) {
        const auto bytes = std::uint32_t(m_segments.instanceData().size() * sizeof(float)) & ~3u;
        batch->updateDynamicBuffer(m_instanceBuffer.get(), 0, bytes, m_segments.instanceData().data());
        m_instanceDirty = false;
    }
    if (m_transformDirty && m_transformBuffer) {
        batch->updateDynamicBuffer(m_transformBuffer.get(), 0, transformBytes, m_transform.constData());
        m_transformDirty = false;
    }
    if (m_reliefDirty && m_shadeEffect && m_reliefBuffer) {
        batch->updateDynamicBuffer(m_reliefBuffer.get(), 0, reliefBytes, &m_relief);
        m_reliefDirty = false;
    }
}

void SpectrogramPainter::render(QRhiCommandBuffer* cb)
{
    if (m_instanceCount < 1 || m_geometry.indexCount() < 1 || !m_pipeline || !m_bindings || !m_indexBuffer ||
        !m_vertexBuffer || !m_instanceBuffer)
        return;
    cb->setGraphicsPipeline(m_pipeline.get());
    cb->setShaderResources(m_bindings.get());
    const QRhiCommandBuffer::VertexInput inputs[2] = {{m_vertexBuffer.get(), 0}, {m_instanceBuffer.get(), 0}};
    cb->setVertexInput(0, 2, inputs, m_indexBuffer.get(), 0, QRhiCommandBuffer::IndexUInt16);
    cb->drawIndexed(quint32(m_geometry.indexCount()), quint32(m_instanceCount));
}

bool SpectrogramPainter::buildShaderBindings()
{
    if (!m_levelTexture || !m_colorMapTexture || m_device == nullptr)
        return false;
    m_bindings.reset(m_device->newShaderResourceBindings());
    QVarLengthArray<QRhiShaderResourceBinding, 4> bindings = {
        QRhiShaderResourceBinding::uniformBuffer(0, QRhiShaderResourceBinding::VertexStage, m_transformBuffer.get()),
        QRhiShaderResourceBinding::sampledTexture(1, QRhiShaderResourceBinding::FragmentStage, m_levelTexture.get(),
                                                  m_levelSampler.get()),
        QRhiShaderResourceBinding::sampledTexture(2, QRhiShaderResourceBinding::FragmentStage,
                                                  m_colorMapTexture.get(), m_colorMapSampler.get())};
    if (m_shadeEffect)
        bindings.append(
            QRhiShaderResourceBinding::uniformBuffer(3, QRhiShaderResourceBinding::FragmentStage, m_reliefBuffer.get()));
    m_bindings->setBindings(bindings.cbegin(), bindings.cend());
    if (!m_bindings->create()) {
        m_bindings.reset();
        return false;
    }
    // A pipeline keeps the layout of the bindings it was made with.
    m_rebuildPipeline = true;
    return true;
}

bool SpectrogramPainter::buildPipeline(QRhiRenderTarget* renderTarget)
{
    if (!m_bindings && !buildShaderBindings())
        return false;
    m_pipeline.reset(m_device->newGraphicsPipeline());
    RhiSinkResources::setPipelineBasics(m_pipeline.get(), vertexShader,
                                        m_shadeEffect ? reliefFragmentShader : plainFragmentShader, renderTarget);
    QRhiVertexInputLayout layout;
    layout.setBindings({QRhiVertexInputBinding(2 * sizeof(float)),
                        QRhiVertexInputBinding(SpectrogramSegments::floatsPerSegment * sizeof(float),
                                               QRhiVertexInputBinding::PerInstance)});
    layout.setAttributes({QRhiVertexInputAttribute(0, 0, QRhiVertexInputAttribute::Float2, 0),
                          QRhiVertexInputAttribute(1, 1, QRhiVertexInputAttribute::Float4, 0),
                          QRhiVertexInputAttribute(1, 2, QRhiVertexInputAttribute::Float, 16)});
    m_pipeline->setVertexInputLayout(layout);
    m_pipeline->setShaderResourceBindings(m_bindings.get());
    if (!m_pipeline->create()) {
        m_pipeline.reset();
        return false;
    }
    m_rebuildPipeline = false;
    return true;
}

void SpectrogramPainter::releaseGraphicsResources()
{
    m_pipeline.reset();
    m_bindings.reset();
    m_transformBuffer.reset();
    m_reliefBuffer.reset();
    m_indexBuffer.reset();
    m_vertexBuffer.reset();
    m_instanceBuffer.reset();
    m_colorMapTexture.reset();
    m_levelTexture.reset();
    m_levelSampler.reset();
    m_colorMapSampler.reset();
    m_vertexCapacity = m_indexCapacity = m_instanceCapacity = 0;
    m_contentReady = false;
    m_mappingGeneration = -2;
    RhiDrawableItem::releaseGraphicsResources();
}
