#include "views/painters/FreqViewGLPainter.h"

#include "Engine/analysis/ColumnSlot.h"
#include "Engine/analysis/DeviceContext.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/PitchCache.h"
#include "Engine/analysis/SpectrogramColumnStore.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/ActiveBufferSetScope.h"
#include "rhi/LineNormalSinkWithBreaks.h"
#include "rhi/LineSinkWriter.h"
#include "rhi/ParticleSinkRhi.h"
#include "rhi/RhiGraphicsGeneration.h"
#include "rhi/RhiLiveEngine.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiRenderer.h"
#include "views/framework/DeviceContextQt.h"
#include "views/frequency/GLPainterParent.h"
#include "views/painters/FilterLayerPass.h"
#include "views/painters/FreqColorEntries.h"
#include "views/painters/PainterDisplayOptions.h"
#include "views/painters/PaneSinkFit.h"
#include "views/painters/PitchColorImage.h"
#include "views/painters/PitchTrackGeometry.h"

#include <cmath>

namespace {
bool transparentSliders()
{
    AppEngine* engine = rhiLiveEngine();
    return engine != nullptr && engine->getOptions().drawTransparentSliders;
}

/// Notes each point drawn of the pitch track, for the pane's facts.
struct PitchLineRecord
{
    const PitchTrackGeometry& geometry;
    PaneFacts::PitchLine& drawn;
    void addSlice(int slice, float hz) { drawn.add(geometry.seconds(slice), double(hz)); }
};

struct PitchLineOut : PitchLineRecord
{
    LineNormalSinkWithBreaks& sink;
    void breakLine() { sink.endStrip(); }
    void addPoint(float x, float y) { sink.addPoint(x, y); }
};

struct PitchPointsOut : PitchLineRecord
{
    ParticleSinkRhi& sink;
    void addPoint(float x, float y) { sink.addParticle(x, y, 1.0f); }
};
} // namespace

FreqViewGLPainter::FreqViewGLPainter(GLPainterParent* parent, FileSession* session, DeviceContext* drawingContext,
                                     SpectrogramColumnStore* displayStates)
    : m_parent(parent)
    , m_session(session)
    , m_drawingContext(drawingContext)
    , m_frequencyVertical(drawingContext == nullptr || drawingContext->frequencyVertical)
    , m_createdForSpectrogram(liveDisplayOptions().displaySpectrogram)
    , m_spectrogram(session, m_frequencyVertical, displayStates)
    , m_displayStates(displayStates)
    , m_backgroundLines(std::make_unique<FrequencyBackgroundLines>(m_createdForSpectrogram))
    , m_sliderLayer(drawingContext != nullptr ? drawingContext->paneIndex : 0, 0, transparentSliders())
{
    m_backgroundLines->setFrequencyVertical(m_frequencyVertical);
    if (m_parent != nullptr)
        m_parent->drawSliders(true);
}

FreqViewGLPainter::~FreqViewGLPainter()
{
    m_backgroundLines.reset();
    m_pitchPoints.reset();
    m_pitchLine.reset();
    m_pitchColorTexture.reset();
}

bool FreqViewGLPainter::isSpectrogramBackground() const
{
    return liveDisplayOptions().displaySpectrogram;
}

void FreqViewGLPainter::setFrequencyLinePositions(const std::vector<int>* positions)
{
    m_backgroundLines->setCustomPositions(positions);
}

void FreqViewGLPainter::initializeGraphics(RhiRenderContext& ctx)
{
    if (m_graphicsGeneration != 0 && m_graphicsGeneration == RhiGraphicsGeneration::s_generation)
        return;
    m_pitchColorTexture.reset();
    m_pitchColorTextureUploaded = false;
    m_selectionLines.initializeAndUpload(ctx);
    m_filterFrames.initializeAndUpload(ctx);
    const bool colored = liveDisplayOptions().colorPitchByFrequency;
    m_pitchLine = std::make_unique<LineNormalSinkWithBreaks>(colored, false);
    if (colored)
        m_pitchLine->setNumRows(pitchColorRows);
    PaneSinkFit::fit(*m_pitchLine, m_width, m_height, m_devicePixelRatio);
    m_pitchLine->initializeAndUpload(ctx);
    m_pitchPoints = std::make_unique<ParticleSinkRhi>();
    PaneSinkFit::fit(*m_pitchPoints, m_width, m_height, m_devicePixelRatio);
    m_pitchPoints->initializeAndUpload(ctx);
    m_backgroundLines->initialize(ctx);
    m_sliderLayer.initialize(ctx);
    m_spectrogram.initializeAndUpload(ctx);
    updateColors();
    m_graphicsGeneration = RhiGraphicsGeneration::s_generation;
}

void FreqViewGLPainter::onResize(int width, int height, double devicePixelRatio)
{
    m_spectrogram.onResize(width, height, devicePixelRatio);
    m_selectionLines.onResize(width, height, devicePixelRatio);
    m_filterFrames.onResize(width, height, devicePixelRatio);
    if (m_pitchLine)
        m_pitchLine->onResize(width, height, devicePixelRatio);
    if (m_pitchPoints)
        m_pitchPoints->onResize(width, height, devicePixelRatio);
    m_backgroundLines->onResize(width, height, devicePixelRatio);
    m_sliderLayer.onResize(width, height, devicePixelRatio);
    m_width = width;
    m_height = height;
    m_devicePixelRatio = devicePixelRatio;
    m_pitchDirty = false;
}

void FreqViewGLPainter::updateColors()
{
    m_selectionColor = ColorTable::getRgb(FreqColorEntries::selectionLine);
    m_selectionWidth = ColorTable::getWidth(FreqColorEntries::selectionLine);
    m_pitchColor = ColorTable::getArgb(FreqColorEntries::pitchLine);
    m_pitchWidth = ColorTable::getWidth(FreqColorEntries::pitchLine);
    m_referencePitchColor = ColorTable::getRgb(FreqColorEntries::referencePitchLine);
    m_referencePitchWidth = ColorTable::getWidth(FreqColorEntries::referencePitchLine);
    m_meanPitchColor = ColorTable::getRgb(FreqColorEntries::meanPitchLine);
    m_meanPitchWidth = ColorTable::getWidth(FreqColorEntries::meanPitchLine);
    m_backgroundLines->updateColor();
    m_prepared = false;
}

void FreqViewGLPainter::synchronizeGraphics(RhiRenderContext& ctx)
{
    if (m_graphicsGeneration == 0 || m_graphicsGeneration != RhiGraphicsGeneration::s_generation)
        initializeGraphics(ctx);
    // A frame that does not reach the pitch layer draws no pitch line.
    m_pitchLineDrawn = PaneFacts::PitchLine();
    if (m_displayStates == nullptr)
        return;
    ColumnSlot* state = m_displayStates->acquireDisplaySlot();
    synchronizeState(*state, ctx);
    m_displayStates->releaseDisplaySlot();
}

double FreqViewGLPainter::frameToColumn(int frame, const ColumnSlot& state) const
{
    return state.hop > 0 ? double(frame) / state.hop - state.columnRange.start + m_columnOffset : 0.0;
}

void FreqViewGLPainter::synchronizeState(ColumnSlot& state, RhiRenderContext& ctx)
{
    if (state.ringSize <= 0 || state.columnRange.isEmpty())
        return;
    const Options::AnalyzerDisplayType& options = liveDisplayOptions();
    if (!m_prepared) {
        m_spectrogram.reset();
        if (m_pitchLine)
            PaneSinkFit::fitLine(*m_pitchLine, m_frequencyVertical, m_width, m_height, m_devicePixelRatio);
        if (m_pitchPoints)
            PaneSinkFit::fit(*m_pitchPoints, m_width, m_height, m_devicePixelRatio);
        m_pitchColorTextureUploaded = false;
        m_prepared = true;
    }

    // The frames drawn: the view's visible columns when the state covers as many frames, else
    // the state's own columns.
    const int hop2 = state.hop;
    const FrameRange& columns = state.columnRange;
    if (m_session != nullptr) {
        const FreqViewModelInput& input = m_session->getFreqViewModelInput();
        const int hop = input.getHop();
        const FrameRange& visible = input.visibleColumnRange;
        if (std::int64_t(hop) * visible.length() == std::int64_t(hop2) * columns.length()) {
            m_visibleFrames = FrameRange(hop * visible.start, hop * visible.end);
            m_columnOffset = columns.start - visible.start;
        } else {
            m_visibleFrames = FrameRange(hop2 * columns.start, hop2 * columns.end);
            m_columnOffset = 0;
        }
    } else {
        m_visibleFrames = FrameRange(hop2 * columns.start, hop2 * columns.end);
        m_columnOffset = 0;
    }
    if (m_parent != nullptr)
        m_parent->setVisibleFrameRange(m_visibleFrames);

    const double length = m_frequencyVertical ? m_width : m_height;
    m_span = double(m_visibleFrames.length());
    m_centre = (double(m_visibleFrames.start) + double(m_visibleFrames.end)) / 2.0;
    m_halfLength = length / 2.0;
    m_pixelsPerFrame = m_span != 0.0 ? length / m_span : 0.0;
    m_framesPerPixel = length != 0.0 ? m_span / length : 0.0;

    const bool newMapping = state.appliedGeneration != m_pitchMappingGeneration;
    m_frequencyConverter = state.rowMap.getRows() > 0 ? state.rowMap.getAxis() : m_displayStates->getSettings().axis;
    const bool newColumns = state.hasColumns() || state.fullRefresh;
    // A fresh slot carries the ring as the update thread left it, also when a scroll brought no
    // column to compute (the overlap stays valid, the rest lies past the file's end): without it
    // the image keeps the old ring rows while the axis moves. A slot taken again is released with
    // its ring offset cleared, so only a fresh one may be remembered.
    if (newColumns || state.updated)
        m_displayStates->rememberDrawnRange(state);

    FileManager* file = m_session != nullptr ? m_session->getFileManager() : nullptr;
    if (options.displaySpectrogram && file != nullptr && file->getFrameCount() > 0 &&
        state.validRange.start < state.validRange.end) {
        m_spectrogram.setColumnOffset(m_columnOffset);
        m_spectrogram.setColumnsAcross(hop2 > 0 ? double(m_visibleFrames.length()) / hop2 : 0.0);
        if (!m_spectrogram.prepare(state, ctx))
            return;
        // What the image holds of the columns across the pane (the pane's accessible facts).
        int ringSize = 0;
        int ringOffset = 0;
        FrameRange held;
        m_displayStates->getDrawnRange(ringSize, ringOffset, held);
        const FrameRange across = hop2 > 0 ? FrameRange(m_visibleFrames.start / hop2, m_visibleFrames.end / hop2)
                                           : FrameRange();
        m_columnsAcross = across.length();
        m_columnsDrawn = across.intersected(held).length();
    }

    PitchCache* pitch = m_session != nullptr && m_session->getImplementation() != nullptr
                            ? &m_session->getImplementation()->getPitchCache()
                            : nullptr;
    if (pitch != nullptr)
        pitch->mapFrameRange(m_visibleFrames, hop2, &m_pitchRange, true);
    if (options.showVibratoCycles && pitch != nullptr)
        m_backgroundLines->setVibrato(&pitch->getVibrato(), &m_pitchRange);
    else
        m_backgroundLines->setVibrato(nullptr, nullptr);
    if (!options.displaySpectrogram)
        m_backgroundLines->update(m_frequencyConverter, ctx, nullptr);

    drawSelectionLines(state, ctx);

    if (m_pitchPoints)
        m_pitchPoints->clear();
    if (options.isPitchOnSpectrogram() && pitch != nullptr) {
        if (newColumns)
            m_pitchDirty = true;
        if (m_pitchDirty) {
            if (options.colorPitchByFrequency && (newMapping || !m_pitchColorTextureUploaded))
                updatePitchColorTexture(ctx);
            drawPitchLayer(state, ctx);
        }
    }
    m_pitchMappingGeneration = state.appliedGeneration;
    if (m_pitchPoints && m_pitchPoints->hasContent() && ctx.renderer != nullptr)
        m_pitchPoints->registerWith(*ctx.renderer);
}

void FreqViewGLPainter::drawSelectionLines(const ColumnSlot& state, RhiRenderContext& ctx)
{
    LineSinkWriter writer(&m_selectionLines, true);
    writer.color = m_selectionColor;
    writer.halfWidth = m_selectionWidth * 0.5f;
    const FrameRange selection = m_session != nullptr ? m_session->getTimeSelection().getSelection() : FrameRange();
    if (selection.start < selection.end) {
        for (int frame : {selection.start, selection.end}) {
            const double edge = frameToColumn(frame, state);
            if (edge < 0.0)
                continue;
            if (m_frequencyVertical)
                writer.addVerticalLine(edge);
            else
                writer.addHorizontalLine(edge);
        }
    }
    if (m_parent != nullptr)
        m_parent->addCursorLines(&writer, false, 0.0f, 0.0f);
    if (m_selectionLines.isInitialized() && ctx.renderer != nullptr)
        m_selectionLines.registerWith(*ctx.renderer);
    m_selectionLinesFresh = true;
}

void FreqViewGLPainter::drawPitchLayer(const ColumnSlot& state, RhiRenderContext& ctx)
{
    (void)state;
    if (!m_pitchLine || !m_pitchPoints || m_session == nullptr || m_session->getImplementation() == nullptr)
        return;
    const PitchTrack& track = m_session->getImplementation()->getPitchCache().getTrack();
    const PitchTrackGeometry geometry(m_pitchRange, m_frequencyConverter, m_frequencyVertical, m_width, m_height);
    m_pitchLine->clear();
    if (m_pitchRange.sliceStep <= 1) {
        if (int(track.pitch.size()) < m_pitchRange.endSlice || track.centStep.size() != track.pitch.size())
            return;
        if (m_parent != nullptr) {
            const std::pair<int, int> offset = m_parent->windowOffset();
            m_pitchLine->setWindowOffset(float(m_frequencyVertical ? offset.second : offset.first));
        }
        {
            ActiveBufferSetScope scope(*m_pitchLine);
            m_pitchLine->setUniformColor(m_pitchColor);
            if (!sameLineWidth(m_pitchLine->lineWidth(), m_pitchWidth))
                m_pitchLine->setLineWidth(m_pitchWidth);
            else
                m_pitchLine->updateLineWidth();
            m_pitchLine->setRowForActiveBufferSet(0);
            m_pitchLine->setMVPMatrix(QMatrix4x4());
            PitchLineOut out{{geometry, m_pitchLineDrawn}, *m_pitchLine};
            geometry.curve(track.pitch, track.centStep, out);
            m_pitchLine->endStrip();
        }
        if (ctx.renderer != nullptr)
            m_pitchLine->registerWith(*ctx.renderer);
        return;
    }
    if (int(track.pitch.size()) < m_pitchRange.endSlice)
        return;
    ActiveBufferSetScope scope(*m_pitchPoints);
    m_pitchPoints->setMVPMatrix(QMatrix4x4());
    m_pitchPoints->setPointSize(m_pitchWidth);
    m_pitchPoints->setColor(m_pitchColor);
    PitchPointsOut out{{geometry, m_pitchLineDrawn}, *m_pitchPoints};
    geometry.points(track.pitch, out);
}

void FreqViewGLPainter::updatePitchColorTexture(RhiRenderContext& ctx)
{
    const int n = m_frequencyVertical ? m_height : m_width;
    if (n <= 0 || ctx.device == nullptr || !m_pitchLine)
        return;
    const Options::AnalyzerDisplayType& options = liveDisplayOptions();
    const auto found = colorGradientSchemaTable.schemas.find(options.pitchFrequencyColorMap);
    const ColorGradientModel* gradient =
        found != colorGradientSchemaTable.schemas.end() ? &found->second : nullptr;
    PitchColorImage::Colors colors;
    colors.pitchLine = m_pitchColor;
    colors.meanPitchLine = m_meanPitchColor;
    colors.referencePitchLine = m_referencePitchColor;
    colors.background = ColorTable::getRgb(FreqColorEntries::background);
    const QImage image = PitchColorImage::build(n, m_frequencyConverter, gradient, colors);
    if (!m_pitchColorTexture || m_pitchColorTexture->pixelSize() != image.size()) {
        m_pitchColorTexture.reset(ctx.device->newTexture(QRhiTexture::RGBA8, image.size(), 1, {}));
        if (!m_pitchColorTexture->create()) {
            m_pitchColorTexture.reset();
            return;
        }
        m_pitchLine->setTexture(m_pitchColorTexture.get());
    }
    if (ctx.updates != nullptr) {
        ctx.updates->uploadTexture(m_pitchColorTexture.get(), image);
        m_pitchColorTextureUploaded = true;
    }
}

void FreqViewGLPainter::registerDrawables(RhiRenderContext& ctx)
{
    if (liveDisplayOptions().displaySpectrogram)
        m_backgroundLines->update(m_frequencyConverter, ctx, nullptr);
    const QRect* pane = m_parent != nullptr ? m_parent->paneRect() : nullptr;
    m_sliderLayer.setTarget(ctx.window, pane != nullptr ? pane->topLeft() : QPoint(),
                            pane != nullptr ? *pane : QRect(0, 0, -1, -1));
    // Filter lines join the selection lines only when those were emptied this frame, so they
    // never pile up while no spectrogram state arrives.
    FilterLayerPass::draw(m_session, m_drawingContext, m_parent, m_sliderLayer, m_filterFrames,
                          m_selectionLinesFresh ? &m_selectionLines : nullptr);
    m_selectionLinesFresh = false;
    if (m_filterFrames.isInitialized() && ctx.renderer != nullptr)
        m_filterFrames.registerWith(*ctx.renderer);
    drawSliderLayer(ctx);
}

void FreqViewGLPainter::drawSliderLayer(RhiRenderContext& ctx)
{
    if (m_session == nullptr || m_parent == nullptr)
        return;
    SliderData& sliders = m_session->getSliderData();
    const double secondsPerFrame = m_session->getFreqViewModelInput().secondsPerFrame;
    const std::pair<int, int> frames(m_visibleFrames.start, m_visibleFrames.end);
    sliders.computeLayout(m_visibleFrames.start * secondsPerFrame, m_visibleFrames.end * secondsPerFrame, &frames,
                          false);
    m_sliderLayer.setFrequencyVertical(m_frequencyVertical);
    m_sliderLayer.drawHostSliders(*m_parent, sliders, m_drawingContext, ctx);
}
