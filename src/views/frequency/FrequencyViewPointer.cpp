// FrequencyView and the pointer beyond the interaction states: wheel zooms, the context menu,
// the selection hand-over, and the note-slider layer with its hover set and slider tone.
#include "views/frequency/FrequencyView.h"
#include "core/NumericUtils.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/MainView.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"
#include "core/MainApp.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiLiveEngine.h"
#include "views/frequency/FreqViewNavigation.h"
#include "views/frequency/FrequencyViewInput.h"
#include "views/frequency/states/FreqViewState.h"

#include <QContextMenuEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

void FrequencyView::onWheel(QWheelEvent* event, bool frequencyOnly)
{
    const QPoint point(roundToIntSaturated(event->position().x()), roundToIntSaturated(event->position().y()));
    const bool horizontal = isTimeAxisHorizontal();
    const int timePixel = timeCoordinate(point);
    const int frequencyPixel = NoteMath::roundToInt(frequencyConverter->countedPixel(frequencyCoordinate(point)));
    if (timePixel < 1 || timePixel > timeExtent() - 1)
        return;
    const double seconds = pixelToSeconds(timePixel);
    const double anchor = (frequencyCursorValid && cursorFrequency > 0.0)
                              ? frequencyConverter->frequencyToPixel(cursorFrequency)
                              : double(frequencyPixel);
    FreqViewNavigation& nav = FreqViewNavigation::instance();
    const QPoint angle = event->angleDelta();

    if (event->source() == Qt::MouseEventSynthesizedByApplication) {
        const int timeDelta = horizontal ? angle.x() : angle.y();
        const int frequencyDelta = horizontal ? angle.y() : angle.x();
        if (frequencyOnly) {
            const int delta = frequencyDelta != 0 ? frequencyDelta : timeDelta;
            if (delta != 0)
                nav.zoomFrequencyScale(*frequencyConverter, anchor, frequencyPixel, delta);
            return;
        }
        if (timeDelta != 0)
            nav.zoomTimeAxis(timeDelta, timePixel, false, seconds);
        if (frequencyDelta != 0)
            nav.zoomFrequencyScale(*frequencyConverter, anchor, frequencyPixel, frequencyDelta);
        return;
    }

    const Qt::KeyboardModifiers mods = event->modifiers();
    if (!frequencyOnly) {
        if ((mods & Qt::ShiftModifier) && (mods & Qt::AltModifier)) {
            nav.zoomTimeAxis(angle.y(), timePixel, false, seconds);
            nav.zoomFrequencyScale(*frequencyConverter, anchor, frequencyPixel, angle.y());
            return;
        }
        if (!(mods & Qt::AltModifier)) {
            nav.zoomTimeAxis(angle.y(), timePixel, (mods & Qt::ControlModifier) != 0, seconds);
            return;
        }
    }
    const int delta = angle.x() != 0 ? angle.x() : angle.y();
    nav.zoomFrequencyScale(*frequencyConverter, anchor, frequencyPixel, delta);
}

int FrequencyView::contextMenuKind(const QPoint& local)
{
    const int timePixel = timeCoordinate(local);
    FreqViewNavigation::instance().setZoomAnchorFrame(modelInput->pixelToFrame(timePixel));
    if (AppEngine* engine = rhiLiveEngine())
        engine->setCursorFrequency(float(cursorFrequency));
    const bool spectrum = showsSpectrumCurve();
    int kind = spectrum ? spectrumMenu : spectrogramMenu;
    sliderHit = SliderHit();
    SliderHit hit = session->getSliderData().hitTest(local, drawingContext);
    if (hit.slider != nullptr && FreqViewStates::isNoteSliderPart(hit.code)) {
        sliderHit = hit;
        if (MainView* view = session->getMainView())
            view->onSliderHit(this);
        kind = spectrum ? sliderInSpectrumMenu : sliderInSpectrogramMenu;
    }
    return kind;
}

void FrequencyView::contextMenuEvent(QContextMenuEvent* event)
{
    const QPoint local = event->pos();
    const int kind = contextMenuKind(local);
    AppEngine* engine = rhiLiveEngine();
    MainApp* app = engine != nullptr ? engine->getMainApp() : nullptr;
    if (app != nullptr)
        app->showViewContextMenu(kind, event->globalPos(), this, false);
}

void FrequencyView::beginSelectionDrag(const QPoint& point, int mode)
{
    if (!takesPartInTimeSelections())
        return;
    GuiControllerQt& controller = frequencyInput()->controller();
    controller.setMousePosition(point);
    if (mode == 0) {
        controller.setState(FreqViewStates::enterDragSelectState);
        return;
    }
    if (mode == 1) {
        const int cursor = timeSelection->publishedCursor;
        getSession()->selectFrames(cursor, modelInput->pixelToFrame(timeCoordinate(point)));
    }
    controller.setState(FreqViewStates::modifyDragSelectState);
}

bool FrequencyView::slidersActive() const
{
    SliderData& sliders = session->getSliderData();
    const bool together = displayMode != nullptr && displayMode->showsBothFrequencyViews();
    return !sliders.sliders.empty() && (together || !sliders.isTemporal()) && sliders.showSliders;
}

void FrequencyView::setSliderLayerShown(bool show, bool restartTimer)
{
    if (!slidersActive())
        return;
    QTimer& timer = frequencyInput()->sliderTimer;
    if (restartTimer)
        timer.start();
    else
        timer.stop();
    if (show && !sliderLayerShown) {
        sliderLayerShown = true;
        requestUpdate();
    }
}

void FrequencyView::onSliderTimer()
{
    frequencyInput()->sliderTimer.stop();
    if (sliderLayerShown) {
        sliderLayerShown = false;
        requestUpdate();
    }
}

void FrequencyView::hideSliderLayer(bool clear)
{
    frequencyInput()->sliderTimer.stop();
    if (clear && sliderLayerShown) {
        sliderLayerShown = false;
        requestUpdate();
    }
}

void FrequencyView::startSliderTone()
{
    frequencyInput()->toneTimer.start();
    session->getSliderData().setFocusPlaying(true);
    if (toneDispatcher != nullptr)
        toneDispatcher->setTones(this, sliderToneChannel, session->getImplementation());
}

void FrequencyView::onToneTimer()
{
    session->getSliderData().setFocusPlaying(false);
    if (toneDispatcher != nullptr)
        toneDispatcher->setTones(this, sliderToneChannel, session->getImplementation());
    scheduleFrame();
}

void FrequencyView::startDeferredTimer()
{
    frequencyInput()->deferredTimer.start();
}

double FrequencyView::relativeTimePosition(const QPoint& point) const
{
    if (isTimeAxisHorizontal())
        return width > 0 ? double(point.x()) / width : 0.0;
    const double y = height > 0 ? double(point.y()) / height : 0.0;
    return drawingContext.inverted ? 1.0 - y : y;
}

void FrequencyView::updateHoveredSliders(const QPoint& point)
{
    hoveredSliderSet.clear();
    SliderData& sliders = session->getSliderData();
    const float position = float(relativeTimePosition(point));
    for (int i = std::max(0, sliders.firstVisible); i < int(sliders.sliders.size()); ++i) {
        Slider& slider = sliders.sliders[std::size_t(i)];
        if (slider.left <= position && position <= slider.right)
            hoveredSliderSet.insert(&slider);
    }
}
