#include "views/painters/SpectrumGLPainter.h"

#include "Engine/analysis/DeviceContext.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/FreqViewModelSpectrum.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/ActiveBufferSetScope.h"
#include "rhi/LineNormalSinkWithBreaks.h"
#include "rhi/LineSinkWriter.h"
#include "rhi/MonochromePolygonSinkRhi.h"
#include "rhi/RhiGraphicsGeneration.h"
#include "rhi/RhiLiveEngine.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiRenderer.h"
#include "rhi/TexturedPolygonSinkRhi.h"
#include "views/frequency/GLPainterParent.h"
#include "views/painters/FilterLayerPass.h"
#include "views/painters/FreqColorEntries.h"
#include "views/painters/PainterDisplayOptions.h"
#include "views/painters/PaneSinkFit.h"
#include "views/painters/SpectrumGeometry.h"

#include <cmath>

namespace {
const Options::SkarnelOptions* liveOptions()
{
    AppEngine* engine = rhiLiveEngine();
    return engine != nullptr ? &engine->getOptions() : nullptr;
}

/// Spectrum types with a fill, and with a curve.
bool hasFill(int type)
{
    return type >= 1;
}
bool hasCurve(int type)
{
    return type == 0 || type == 2 || type >= 4;
}

/// The fill sink a spectrum type needs: one colour (1, 2), the colour map by each point's height,
/// or the colour map by the curve's height (4).
int fillKindOf(int type)
{
    return type == 1 || type == 2 ? 0 : type == 4 ? 2 : 1;
}
} // namespace

SpectrumGLPainter::SpectrumGLPainter(GLPainterParent* parent, FileSession* session, DeviceContext* drawingContext,
                                     FreqViewModelSpectrum* spectrumData)
    : m_parent(parent)
    , m_session(session)
    , m_drawingContext(drawingContext)
    , m_spectrumData(spectrumData)
    , m_frequencyVertical(drawingContext == nullptr || drawingContext->frequencyVertical)
    , m_spectrumLine(std::make_unique<LineNormalSinkWithBreaks>(false, false))
    , m_sliderLayer(drawingContext != nullptr ? drawingContext->paneIndex : 0, 1,
                    liveOptions() != nullptr && liveOptions()->drawTransparentSliders)
{
    m_backgroundLines.setFrequencyVertical(m_frequencyVertical);
    if (m_parent != nullptr)
        m_parent->drawSliders(true);
}

SpectrumGLPainter::~SpectrumGLPainter() = default;

void SpectrumGLPainter::setFrequencyLinePositions(const std::vector<int>* positions)
{
    m_backgroundLines.setCustomPositions(positions);
}

void SpectrumGLPainter::initializeGraphics(RhiRenderContext& ctx)
{
    if (m_graphicsGeneration != 0 && m_graphicsGeneration == RhiGraphicsGeneration::s_generation)
        return;
    updateColors();
    m_cursorLines.initializeAndUpload(ctx);
    m_filterFrames.initializeAndUpload(ctx);
    m_spectrumLine->initializeAndUpload(ctx);
    m_backgroundLines.initialize(ctx);
    m_sliderLayer.initialize(ctx);
    m_graphicsGeneration = RhiGraphicsGeneration::s_generation;
    m_prepared = false;
}

void SpectrumGLPainter::onResize(int width, int height, double devicePixelRatio)
{
    m_ndcPerPixel[0] = width > 0 ? 2.0f / float(width) : 0.0f;
    m_ndcPerPixel[1] = height > 0 ? 2.0f / float(height) : 0.0f;
    m_cursorLines.onResize(width, height, devicePixelRatio);
    m_filterFrames.onResize(width, height, devicePixelRatio);
    m_filterLines.onResize(width, height, devicePixelRatio);
    m_spectrumLine->onResize(width, height, devicePixelRatio);
    if (m_fillSink)
        m_fillSink->onResize(width, height, devicePixelRatio);
    m_backgroundLines.onResize(width, height, devicePixelRatio);
    m_sliderLayer.onResize(width, height, devicePixelRatio);
    m_width = width;
    m_height = height;
    m_devicePixelRatio = devicePixelRatio;
}

void SpectrumGLPainter::updateColors()
{
    m_lineColor = ColorTable::getArgb(FreqColorEntries::spectrumLine);
    m_lineWidth = ColorTable::getWidth(FreqColorEntries::spectrumLine);
    m_backgroundLines.updateColor();
    m_prepared = false;
}

void SpectrumGLPainter::prepare(RhiRenderContext& ctx)
{
    const Options::AnalyzerDisplayType& display = liveDisplayOptions();
    const int type = display.spectrumType2;
    m_useTransparency = display.useSpectrumTransparency;
    m_fillKind = fillKindOf(type);
    if (type == 1 || type == 2)
        m_fillSink = std::make_unique<MonochromePolygonSinkRhi>(FreqColorEntries::spectrumFill, m_useTransparency);
    else
        m_fillSink = std::make_unique<TexturedPolygonSinkRhi>(m_useTransparency, type == 4);
    m_fillSink->initializeAndUpload(ctx);
    PaneSinkFit::fit(*m_fillSink, m_width, m_height, m_devicePixelRatio);
    PaneSinkFit::fitLine(*m_spectrumLine, m_frequencyVertical, m_width, m_height, m_devicePixelRatio);
    if (const Options::SkarnelOptions* options = liveOptions())
        m_fillSink->updateColorMap(*options, ctx);
    m_backgroundLines.updateColor();
    m_prepared = true;
}

void SpectrumGLPainter::computeLevelAxis()
{
    const Options::SkarnelOptions* options = liveOptions();
    if (liveDisplayOptions().normalizeSpectrum) {
        m_levelTop = 0.0;
        m_levelRange = options != nullptr ? options->analyzerData.normalizedSpectrumRange : 30.0;
        return;
    }
    const FreqViewModelInput::LevelRange levels =
        m_session != nullptr ? m_session->getFreqViewModelInput().levelRange : FreqViewModelInput::LevelRange();
    m_levelTop = levels.max;
    m_levelRange = levels.max - levels.min;
}

void SpectrumGLPainter::registerDrawables(RhiRenderContext& ctx)
{
    if (m_graphicsGeneration == 0 || m_graphicsGeneration != RhiGraphicsGeneration::s_generation)
        initializeGraphics(ctx);
    // The fill sink is built for one spectrum type and gradient setting: a change of either in the
    // settings shows from the next frame on.
    const Options::AnalyzerDisplayType& display = liveDisplayOptions();
    if (!m_prepared || display.useSpectrumTransparency != m_useTransparency ||
        fillKindOf(display.spectrumType2) != m_fillKind)
        prepare(ctx);
    const QRect* pane = m_parent != nullptr ? m_parent->paneRect() : nullptr;
    const bool slidersShown = m_parent != nullptr && m_parent->slidersVisible();
    m_sliderLayer.setTarget(slidersShown ? ctx.window : nullptr, pane != nullptr ? pane->topLeft() : QPoint(),
                            pane != nullptr ? *pane : QRect(0, 0, -1, -1));

    computeLevelAxis();
    const Options::SkarnelOptions* options = liveOptions();
    if (options != nullptr && options->drawTempered && m_drawingContext != nullptr &&
        m_drawingContext->converter != nullptr) {
        const double extent = m_frequencyVertical ? m_width : m_height;
        FrequencyBackgroundLines::LevelMapping levels;
        levels.range = m_levelRange;
        levels.centre = m_levelTop - m_levelRange / 2.0;
        levels.scale = m_levelRange != 0.0 ? extent / m_levelRange : 0.0;
        levels.offset = extent / 2.0;
        m_backgroundLines.update(*m_drawingContext->converter, ctx, &levels);
    }

    SpectrumResult* result = m_spectrumData != nullptr ? &m_spectrumData->currentResult() : nullptr;
    m_spectrumLine->clear();
    if (result != nullptr && liveDisplayOptions().displaySpectrum)
        drawSpectrum(*result, ctx);
    drawCursorLines(result, ctx);
    drawSliders(ctx);
    drawFilters(ctx);
}

bool SpectrumGLPainter::drawSpectrum(SpectrumResult& result, RhiRenderContext& ctx)
{
    const FrequencyRowMap& map = m_spectrumData->getRowMap();
    if (result.values.empty() || !(result.minLevel < result.maxLevel) || map.getFirstBin() >= map.getEndBin() ||
        map.getRows() <= 0)
        return false;
    m_spectrumData->mapToRows(result, map);
    const int count = std::min(map.getPointCount(), int(result.rowValues.size()));
    if (count < 2)
        return false;
    const SpectrumGeometry geometry(m_frequencyVertical, m_width, m_height, m_levelTop, m_levelRange);
    const float* pixels = map.getPointPositions();
    const float* levels = result.rowValues.data();
    const int type = liveDisplayOptions().spectrumType2;
    if (hasFill(type))
        drawFill(geometry, pixels, levels, count, ctx);
    if (hasCurve(type))
        drawCurve(geometry, pixels, levels, count, ctx);
    drawHarmonicLabels(result, geometry);
    return true;
}

void SpectrumGLPainter::drawCurve(const SpectrumGeometry& geometry, const float* pixels, const float* levels,
                                  int count, RhiRenderContext& ctx)
{
    {
        ActiveBufferSetScope scope(*m_spectrumLine);
        m_spectrumLine->setMVPMatrix(QMatrix4x4());
        for (int i = 0; i < count; ++i) {
            const QPointF p = geometry.curvePoint(pixels[i], levels[i]);
            m_spectrumLine->addPoint(float(p.x()), float(p.y()));
            if (i == 0) {
                m_spectrumLine->setUniformColor(m_lineColor);
                if (!sameLineWidth(m_spectrumLine->lineWidth(), m_lineWidth))
                    m_spectrumLine->setLineWidth(m_lineWidth);
                else
                    m_spectrumLine->updateLineWidth();
            }
        }
        m_spectrumLine->endStrip();
    }
    if (ctx.renderer != nullptr)
        m_spectrumLine->registerWith(*ctx.renderer);
}

void SpectrumGLPainter::drawFill(const SpectrumGeometry& geometry, const float* pixels, const float* levels,
                                 int count, RhiRenderContext& ctx)
{
    if (!m_fillSink)
        return;
    m_fillSink->clear();
    m_fillSink->setMVPMatrix(geometry.fillMatrix());
    const std::pair<int, int> offset = m_parent != nullptr ? m_parent->windowOffset() : std::pair<int, int>(0, 0);
    const int extent = std::max(1, geometry.frequencyExtent());
    m_fillSink->setParams(float(m_frequencyVertical ? offset.first : offset.second), 1.0f / float(extent));
    QPointF previous = geometry.fillPoint(pixels[0], levels[0]);
    for (int i = 1; i < count; ++i) {
        const QPointF next = geometry.fillPoint(pixels[i], levels[i]);
        m_fillSink->addSegment(float(previous.x()), float(previous.y()), float(next.x()), float(next.y()));
        previous = next;
    }
    if (ctx.renderer != nullptr)
        m_fillSink->registerWith(*ctx.renderer);
}

void SpectrumGLPainter::drawCursorLines(const SpectrumResult* result, RhiRenderContext& ctx)
{
    LineSinkWriter writer(&m_cursorLines, true);
    float pitch = 0.0f;
    float level = 0.0f;
    if (result != nullptr) {
        if (liveDisplayOptions().isPitchOnSpectrum() && result->pitch > 0.0)
            pitch = float(result->pitch);
        level = float(result->peak);
    }
    if (m_parent != nullptr)
        m_parent->addCursorLines(&writer, true, pitch, level);
    if (m_cursorLines.isInitialized() && ctx.renderer != nullptr)
        m_cursorLines.registerWith(*ctx.renderer);
}

void SpectrumGLPainter::drawSliders(RhiRenderContext& ctx)
{
    if (m_session == nullptr || m_parent == nullptr)
        return;
    SliderData& sliders = m_session->getSliderData();
    if (!sliders.showSliders || sliders.sliders.empty())
        return;
    if (m_drawingContext != nullptr)
        m_sliderLayer.setFrequencyVertical(m_drawingContext->frequencyVertical);
    m_sliderLayer.drawHostSliders(*m_parent, sliders, m_drawingContext, ctx);
}

void SpectrumGLPainter::drawFilters(RhiRenderContext& ctx)
{
    // Nothing shows these lines here; they are emptied so they do not pile up frame after frame.
    m_filterLines.clear();
    FilterLayerPass::draw(m_session, m_drawingContext, m_parent, m_sliderLayer, m_filterFrames, &m_filterLines);
    if (m_filterFrames.isInitialized() && ctx.renderer != nullptr)
        m_filterFrames.registerWith(*ctx.renderer);
}

void SpectrumGLPainter::drawHarmonicLabels(const SpectrumResult& result, const SpectrumGeometry& geometry)
{
    if (!liveDisplayOptions().harmonicsLabel || m_session == nullptr || m_parent == nullptr ||
        m_drawingContext == nullptr || m_drawingContext->converter == nullptr)
        return;
    const FrequencyAnalyzer& analyzer = m_session->getFrequencyAnalyzer();
    const int bins = analyzer.getPoints() / 2;
    const double sampleRate = analyzer.getSampleRate();
    if (bins <= 0 || bins != int(result.values.size()) || !(sampleRate > 0.0) || !(result.pitch > 0.0))
        return;
    std::vector<SpectrumGeometry::Harmonic> labels;
    geometry.harmonics(result.values.data(), bins, result.pitch, analyzer.getPoints() / sampleRate,
                       *m_drawingContext->converter, labels);
    const std::pair<int, int> offset = m_parent->windowOffset();
    const QRect* pane = m_parent->paneRect();
    const QRect clip = pane != nullptr ? *pane : QRect(0, 0, -1, -1);
    for (const SpectrumGeometry::Harmonic& label : labels)
        m_parent->drawHarmonicLabel(label.anchor + QPoint(offset.first, offset.second), label.index,
                                    m_frequencyVertical, clip, false);
}
