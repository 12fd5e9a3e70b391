#include "views/frequency/FrequencyViewRenderer.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/PaneFacts.h"
#include "rhi/RhiLiveEngine.h"
#include "views/painters/FreqViewGLPainterBase.h"
#include "views/scales/ScaleAxis.h"

#include <QPainter>
#include <QQuickWindow>
#include <QRunnable>

namespace {

// Deletes a retired painter on the render thread, before the next synchronisation.
class RetireJob : public QRunnable
{
public:
    explicit RetireJob(std::unique_ptr<FreqViewGLPainterBase> p) : painter(std::move(p)) {}
    void run() override { painter.reset(); }

private:
    std::unique_ptr<FreqViewGLPainterBase> painter;
};

const Options::SkarnelOptions& rendererOptions()
{
    return Options::SkarnelOptions::getInstance();
}

} // namespace

FrequencyViewRenderer::FrequencyViewRenderer(FileSession* s, MultiRhiWindow* host, int index, bool side, int paneKind)
    : FrequencyViewBase(s, host, paneKind),
      UICursorListener(s),
      frequencyConverter(&s->getLinLogConverter(index)),
      drawingContext(frequencyConverter, this),
      modelInput(&s->getFreqViewModelInput()),
      timeSelection(&s->getTimeSelection()),
      displayMode(side ? AnalyzerDisplayMode::get(1) : s->getFreqViewModelInput().getDisplayMode()),
      converterIndex(index),
      isSideSpectrum(side)
{
    drawingContext.paneIndex = side ? 1 : 0;
    customUIChanged();
}

FrequencyViewRenderer::~FrequencyViewRenderer() = default;

bool FrequencyViewRenderer::showsSpectrumCurve() const
{
    return isSideSpectrum || (displayMode != nullptr && displayMode->isSpectrumOnly());
}

bool FrequencyViewRenderer::takesPartInTimeSelections() const
{
    return displayMode != nullptr && !displayMode->isSpectrumOnly();
}

void FrequencyViewRenderer::setConverterIndex(int index)
{
    if (index == converterIndex)
        return;
    converterIndex = index;
    invalidate();
}

void FrequencyViewRenderer::applySliderTransparency()
{
    frequencyConverter->setChanged(true);
    updateLayout(false);
    scheduleFrame();
}

void FrequencyViewRenderer::refresh(bool full)
{
    (void)full;
    scheduleFrame();
}

void FrequencyViewRenderer::invalidate()
{
    if (showsSpectrumCurve())
        scheduleFrame();
    modelInput->markDirty(1);
}

void FrequencyViewRenderer::setPainterData(void* data)
{
    painterData = data;
}

void FrequencyViewRenderer::setLevelRange(double top, double range)
{
    modelInput->markDirty(1);
    modelInput->setLevelRange(top - range, top);
    computeLevelMapping(top, range);
}

void FrequencyViewRenderer::addFrequencyFacts(PaneFacts& facts) const
{
    facts.addFrequencyAxis(isTimeAxisHorizontal(), *frequencyConverter);
}

void FrequencyViewRenderer::addPointerFact(PaneFacts& facts) const
{
    if (pointerFrequency > 0.0)
        facts.addNumber(QStringLiteral("pointer frequency"), pointerFrequency, 2, QStringLiteral("Hz"));
    else
        facts.add(QStringLiteral("pointer frequency"), QStringLiteral("none"));
}

void FrequencyViewRenderer::computeLevelMapping(double top, double range)
{
    const Options::SkarnelOptions& o = rendererOptions();
    if (showsSpectrumCurve() && o.analyzerDisplayType->normalizeSpectrum) {
        top = 0.0;
        range = o.analyzerData.normalizedSpectrumRange;
    }
    const double p0 = isTimeAxisHorizontal() ? width : 0.0;
    const double p1 = isTimeAxisHorizontal() ? 0.0 : height;
    levelCentre = (2.0 * top - range) / 2.0;
    levelPixelCentre = (p0 + p1) / 2.0;
    levelRange = range;
    pixelsPerDb = range != 0.0 ? (p0 - p1) / range : 0.0;
    dbPerPixel = (p0 - p1) != 0.0 ? range / (p0 - p1) : 0.0;
}

bool FrequencyViewRenderer::getBackgroundColor(QRgb* out)
{
    *out = backgroundColour & 0x00FFFFFFu;
    return true;
}

void FrequencyViewRenderer::synchronizeGraphics(RhiRenderContext& ctx)
{
    if (!painter)
        return;
    const std::shared_ptr<const ScaleAxis> axis = frequencyAxis.lock();
    if (axis)
        frequencyLinePositions = axis->majorTicks;
    else
        frequencyLinePositions.clear();
    painter->setFrequencyLinePositions(axis ? &frequencyLinePositions : nullptr);
    painter->synchronizeGraphics(ctx);
}

void FrequencyViewRenderer::initializeGraphics(RhiRenderContext& ctx)
{
    if (painter)
        painter->initializeGraphics(ctx);
}

void FrequencyViewRenderer::registerDrawables(RhiRenderContext& ctx)
{
    if (painter)
        painter->registerDrawables(ctx);
}

bool FrequencyViewRenderer::applyOptionsBase()
{
    const Options::SkarnelOptions& o = rendererOptions();
    displayMode = isSideSpectrum ? AnalyzerDisplayMode::get(1) : modelInput->getDisplayMode();
    drawingContext.frequencyVertical = frequencyConverter->getCountFromEnd();
    computeLevelMapping(o.analyzerData.colorMapTop, o.analyzerData.colorMapRange);
    return true;
}

void FrequencyViewRenderer::onResize(int w, int h)
{
    width = w;
    height = h;
    if (w == 0 || h == 0)
        return;
    pixelRatio = 1.0;
    pixelBounds[0] = 0;
    pixelBounds[1] = w - 1;
    pixelBounds[2] = 0;
    pixelBounds[3] = h - 1;
    drawingContext.width = w;
    drawingContext.height = h;
    const QSize overlaySize(int(w * pixelRatio), int(h * pixelRatio));
    if (sliderOverlay.size() != overlaySize) {
        sliderOverlay = QImage(overlaySize, QImage::Format_RGB32);
        sliderOverlay.fill(Qt::white);
        sliderOverlay.setDevicePixelRatio(pixelRatio);
    }
    applyOptions(false);
    if (window() != nullptr)
        updateLayout(false);
    if (painter)
        painter->onResize(w, h, 1.0);
}

void FrequencyViewRenderer::replacePainter(std::unique_ptr<FreqViewGLPainterBase> next)
{
    AppEngine* engine = rhiLiveEngine();
    auto swap = [&] {
        if (painter) {
            MultiRhiWindow* host = window();
            QQuickWindow* gpu = host != nullptr ? host->window() : nullptr;
            if (gpu != nullptr)
                gpu->scheduleRenderJob(new RetireJob(std::move(painter)), QQuickWindow::BeforeSynchronizingStage);
            painter.reset();
        }
        painter = std::move(next);
        if (painter) {
            painter->onResize(width, height, 1.0);
            painter->updateColors();
        }
    };
    if (engine != nullptr) {
        QMutexLocker lock(&engine->getEngineMutex());
        engine->incrementViewUpdateCounter();
        swap();
    } else {
        swap();
    }
}

void FrequencyViewRenderer::customUIChanged()
{
    drawingContext.updateFonts();
    frequencyConverter->setChanged(true);
    backgroundColour = ColorTable::getRgb(7);
    pitchTitle = QStringLiteral("Pitch:");
    cursorDefaultTitle = QStringLiteral("Cursor:");
    if (painter)
        painter->updateColors();
}

bool FrequencyViewRenderer::drawSliderOverlay()
{
    SliderData& sliders = session->getSliderData();
    const bool together = displayMode != nullptr && displayMode->showsBothFrequencyViews();
    if (sliders.sliders.empty() || !(together || !sliders.isTemporal()) || !sliders.showSliders)
        return false;
    if (sliderOverlay.isNull())
        return false;
    QPainter p(&sliderOverlay);
    p.setRenderHint(QPainter::TextAntialiasing);
    const std::uint32_t text = ColorTable::getRgb(41);
    const std::uint32_t back = ColorTable::getRgb(39);
    p.setPen(QColor(int(text & 0xFF), int((text >> 8) & 0xFF), int((text >> 16) & 0xFF)));
    p.setBackground(QColor(int(back & 0xFF), int((back >> 8) & 0xFF), int((back >> 16) & 0xFF)));
    p.setBackgroundMode(Qt::OpaqueMode);
    drawingContext.setPainter(&p);
    // Lines get their pixels and labels their boxes here; hit tests read both.
    sliders.prepareDrawing(drawingContext);
    sliders.drawLinesAndLabels(drawingContext, true);
    sliders.drawSliders(drawingContext);
    drawingContext.setPainter(nullptr);
    return true;
}

bool FrequencyViewRenderer::drawSliders(bool initial)
{
    (void)initial;
    if (sliderLayerShown) {
        QPainter p;
        drawingContext.setPainter(&p);
        session->getSliderData().drawSliders(drawingContext);
        drawingContext.setPainter(nullptr);
    }
    return sliderLayerShown;
}
