#include "views/frequency/FrequencyViewSpectrum.h"
#include "core/NumericUtils.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/PaneFacts.h"
#include "rhi/RhiLiveEngine.h"
#include "views/frequency/FreqViewNavigation.h"

#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

void FrequencyViewSpectrum::accessibleFacts(PaneFacts& facts) const
{
    addFrequencyFacts(facts);
    // The level runs across the frequency axis: along x when the frequency stands up.
    facts.addLevelAxis(!isTimeAxisHorizontal(), levelCentre + levelRange / 2.0, levelCentre - levelRange / 2.0, true);
    addPointerFact(facts);
    // A spectrum beside the spectrogram places the sliders in its own pane slot; one in the
    // spectrogram's place shares the spectrogram's slot, whose pixels would not be its own.
    if (drawingContext.paneIndex == 1)
        addSliderFacts(facts);
    addFilterFacts(facts);
}

FrequencyViewSpectrum::FrequencyViewSpectrum(FileSession* s, ToneDispatcher* dispatcher, bool side,
                                             MultiRhiWindow* host, int paneKind)
    : FrequencyView(s, dispatcher, 1, side, host, paneKind)
{
    TimeRulerEventManager* fanOut = s->getTimeRulerEventManager();
    fanOut->hasSpectrumPane = true;
    fanOut->addSpectrumUpdateUIListener(this);
}

FrequencyViewSpectrum::~FrequencyViewSpectrum()
{
    TimeRulerEventManager* fanOut = session->getTimeRulerEventManager();
    fanOut->hasSpectrumPane = false;
    fanOut->removeSpectrumUpdateUIListener(this);
}

void FrequencyViewSpectrum::drawHarmonicLabel(const QPoint& point, int index, bool orientation, const QRect& clip,
                                              bool rulerLabel)
{
    if (MultiRhiWindow* host = window())
        host->drawHarmonicLabel(point, index, orientation, clip, rulerLabel);
}

bool FrequencyViewSpectrum::levelNormalised() const
{
    const Options::SkarnelOptions& o = Options::SkarnelOptions::getInstance();
    return showsSpectrumCurve() && o.analyzerDisplayType->normalizeSpectrum;
}

void FrequencyViewSpectrum::scrollLevel(double n)
{
    Options::SkarnelOptions& o = Options::SkarnelOptions::getInstance();
    if (levelNormalised()) {
        o.analyzerData.normalizedSpectrumRange =
            std::clamp(o.analyzerData.normalizedSpectrumRange + n * dbPerPixel, 5.0, 200.0);
        o.notifyNormalizedZoomChanged();
    } else {
        o.analyzerData.colorMapTop = std::clamp(o.analyzerData.colorMapTop - n * dbPerPixel, -50.0, 0.0);
        o.notifyOutputZoomChanged();
    }
    if (AppEngine* engine = rhiLiveEngine())
        engine->requestUpdate(1, false);
}

void FrequencyViewSpectrum::scrollByPixels(double dx, double dy)
{
    FreqViewNavigation& nav = FreqViewNavigation::instance();
    auto scrollFrequency = [&](double n) {
        LinLogConverter copy(*frequencyConverter);
        if (copy.scrollByPixels(n))
            nav.setFrequencyScale(copy);
    };
    if (!isTimeAxisHorizontal()) {
        if (dx != 0.0)
            scrollFrequency(dx);
        if (dy != 0.0)
            scrollLevel(dy);
    } else {
        if (dy != 0.0)
            scrollFrequency(-dy);
        if (dx != 0.0)
            scrollLevel(dx);
    }
}

void FrequencyViewSpectrum::onWheel(QWheelEvent* event, bool frequencyOnly)
{
    (void)frequencyOnly;
    if (event->source() != Qt::MouseEventSynthesizedByApplication) {
        FrequencyView::onWheel(event, true);
        return;
    }
    const QPoint angle = event->angleDelta();
    const bool vertical = std::abs(angle.x()) < std::abs(angle.y());
    const int delta = vertical ? angle.y() : angle.x();
    if (delta == 0)
        return;
    const QPoint point(roundToIntSaturated(event->position().x()), roundToIntSaturated(event->position().y()));
    const bool th = isTimeAxisHorizontal();
    if (vertical != th) {
        // The dominant direction runs along the level axis.
        const int levelPixel = th ? point.x() : point.y();
        FreqViewNavigation::instance().zoomIntensityScale(levelNormalised(), pixelToLevel(levelPixel), levelPixel,
                                                          delta, th ? width : height);
        return;
    }
    const int frequencyPixel = NoteMath::roundToInt(frequencyConverter->countedPixel(frequencyCoordinate(point)));
    const double anchor = (frequencyCursorValid && cursorFrequency > 0.0)
                              ? frequencyConverter->frequencyToPixel(cursorFrequency)
                              : double(frequencyPixel);
    FreqViewNavigation::instance().zoomFrequencyScale(*frequencyConverter, anchor, frequencyPixel, delta);
}

void FrequencyViewSpectrum::pinchZoomKinds(int* horizontal, int* vertical) const
{
    const int th = isTimeAxisHorizontal() ? 1 : 0;
    if (horizontal != nullptr)
        *horizontal = th + 2;
    if (vertical != nullptr)
        *vertical = th ^ 3;
}

void FrequencyViewSpectrum::gestureHelpKinds(int* horizontal, int* vertical) const
{
    const int th = isTimeAxisHorizontal() ? 1 : 0;
    if (horizontal != nullptr)
        *horizontal = th + 10;
    if (vertical != nullptr)
        *vertical = th ^ 11;
}
