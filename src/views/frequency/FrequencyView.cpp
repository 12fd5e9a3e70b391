#include "views/frequency/FrequencyView.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/RulerData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/generator/ToneDispatcher.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiLiveEngine.h"
#include "rhi/RhiMdiParentWindow.h"
#include "views/frequency/FrequencyViewInput.h"
#include "views/frequency/states/FreqViewState.h"
#include "views/painters/FreqViewGLPainter.h"
#include "views/painters/SpectrumGLPainter.h"
#include "views/painters/TextOverlayAtlas.h"

#include <QCursor>
#include <QQuickWindow>
#include <QThread>

#include <cmath>

FrequencyView::FrequencyView(FileSession* s, ToneDispatcher* dispatcher, int index, bool side, MultiRhiWindow* host,
                             int paneKind)
    : FrequencyViewRenderer(s, host, index, side, paneKind),
      MidiInputSource(dispatcher, s->getImplementation()),
      toneDispatcher(dispatcher)
{
    sliderHit = SliderHit();
    drawingContext.paneIndex = side ? 1 : 0;
    showRulerLabels = false;
    customUIChanged();
    hostWindow = host;
}

FrequencyView::~FrequencyView()
{
    hostWindow = nullptr;
    painter.reset();
}

void FrequencyView::scheduleFrame()
{
    if (hostWindow == nullptr)
        return;
    if (RhiMdiParentWindow* gpu = hostWindow->parentWindow())
        gpu->scheduleFrame();
}

void FrequencyView::applyOptions(bool force)
{
    (void)force;
    applyOptionsBase();
    // A spectrum with its time (level) axis vertical counts that axis upwards.
    drawingContext.inverted = showsSpectrumCurve() && !drawingContext.frequencyVertical;
    createPainter();
}

void FrequencyView::updateLayoutIfHosted()
{
    if (hostWindow != nullptr)
        updateLayout(false);
}

std::unique_ptr<FreqViewGLPainterBase> FrequencyView::makePainter(bool spectrum)
{
    if (spectrum)
        return std::make_unique<SpectrumGLPainter>(this, session, &drawingContext, &session->getViewData().spectrum);
    return std::make_unique<FreqViewGLPainter>(this, session, &drawingContext,
                                               &session->getSpectrogramModel().getColumnStore());
}

void FrequencyView::createPainter()
{
    const Options::AnalyzerDisplayType& display = *Options::SkarnelOptions::getInstance().analyzerDisplayType;
    const bool wantSpectrum = showsSpectrumCurve();
    if (painter && painter->isSpectrumPainter() == wantSpectrum &&
        painter->isFrequencyVertical() == drawingContext.frequencyVertical &&
        (wantSpectrum || painter->createdForSpectrogram() == display.displaySpectrogram) &&
        painter->hasPitchColorTexture() == display.colorPitchByFrequency)
        return;
    std::unique_ptr<FreqViewGLPainterBase> next = makePainter(wantSpectrum);
    if (next || painter)
        replacePainter(std::move(next));
    if (painter)
        setPainterData(painterData);
}

void FrequencyView::drawOverlayText(const QPoint& point, const QString& text)
{
    addOverlayText(0, point + geometry().topLeft(), text, 0);
}

int FrequencyView::textLineHeight() const
{
    if (hostWindow == nullptr || hostWindow->parentWindow() == nullptr)
        return 0;
    return hostWindow->parentWindow()->overlayLineSpacings()[0];
}

void FrequencyView::registerDrawables(RhiRenderContext& ctx)
{
    if (!painter)
        return;
    painter->registerDrawables(ctx);
    drawRulerLabels();
}

void FrequencyView::drawRulerLabels()
{
    AppEngine* engine = rhiLiveEngine();
    if (isTimeAxisHorizontal() || hostWindow == nullptr || engine == nullptr)
        return;
    if (isSideSpectrum && !showRulerLabels)
        return;
    RulerData& rulers = engine->getRulerData(session);
    TextOverlayAtlas& atlas = TextOverlayAtlas::instance();
    int needed = 0;
    for (const RulerData::Entry& ruler : rulers.indexedRulers) {
        if (ruler.index < 0)
            continue;
        needed = std::max(needed, ruler.index + 1);
        if (atlas.labelWidth(3, ruler.index) <= 0)
            continue; // not in the atlas yet: drawn once the atlas was rebuilt with it
        const int pixel = isSideSpectrum ? ruler.pixelB : ruler.pixelA;
        const QPoint at(pixel + geometry().left() + rulerLabelOffset, geometry().top() + height);
        hostWindow->drawHarmonicLabel(at, ruler.index, true, geometry(), true);
    }
    // Rulers beyond the atlas's labels: have the atlas grow and painted again.
    if (atlas.requireRulerLabels(needed))
        if (RhiMdiParentWindow* gpu = hostWindow->parentWindow())
            QMetaObject::invokeMethod(gpu, [gpu] { gpu->markSizeChanged(); }, Qt::QueuedConnection);
}

void FrequencyView::onTonesChanged(ToneSelectionOwner* owner, int channel, int kind)
{
    (void)kind;
    if (owner == session->getImplementation() && (channel == sliderToneChannel || channel == 5))
        scheduleFrame();
}

bool FrequencyView::interceptTones(int channel, std::vector<Tone>& tones, ToneSelectionOwner* toneOwner)
{
    if (toneOwner != session->getImplementation() || channel != sliderToneChannel)
        return false;
    tones.clear();
    return session->getSliderData().collectPlayingTones(0, tones);
}

void FrequencyView::onUpdateFileMarkers()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, "onUpdateFileMarkers", Qt::QueuedConnection);
        return;
    }
    scheduleFrame();
}

void FrequencyView::onSingleMarkerChanged(FileMarker* marker)
{
    (void)marker;
    scheduleFrame();
}

RhiChildWindowInput* FrequencyView::createInput()
{
    return new FrequencyViewInput(this);
}

FrequencyViewInput* FrequencyView::frequencyInput()
{
    return static_cast<FrequencyViewInput*>(input());
}

void FrequencyView::toggleTranscribeTool()
{
    FrequencyViewInput* in = frequencyInput();
    if (!isTranscribeToolActive()) {
        session->getSliderData().setTemporal(true);
        in->controller().setState(FreqViewStates::enterTranscribeToolState);
        setCursorType(12);
    } else {
        in->controller().setState(FreqViewStates::waitState);
        setCursorType(0);
    }
}

bool FrequencyView::isTranscribeToolActive()
{
    auto* state = dynamic_cast<FreqViewStates::FreqViewState*>(frequencyInput()->controller().currentState());
    return state != nullptr && state->isTranscribing();
}

void FrequencyView::setCursorType(int type)
{
    cursorType = type;
    QQuickWindow* gpu = hostWindow != nullptr ? hostWindow->window() : nullptr;
    if (gpu == nullptr)
        return;
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (type) {
    case 1: shape = Qt::SizeVerCursor; break;
    case 2: shape = Qt::SizeHorCursor; break;
    case 4: shape = Qt::SplitVCursor; break;
    case 5: shape = Qt::SplitHCursor; break;
    case 10: shape = Qt::PointingHandCursor; break;
    case 11: shape = Qt::SizeAllCursor; break;
    case 12: shape = Qt::CrossCursor; break;
    default: break;
    }
    gpu->setCursor(QCursor(shape));
}
