#include "views/frequency/FrequencyViewSpectrogram.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/PitchCache.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"
#include "rhi/PaneFacts.h"
#include "rhi/RhiLiveEngine.h"
#include "views/frequency/FreqViewNavigation.h"
#include "views/painters/FreqViewGLPainter.h"

#include <cstdlib>

FrequencyViewSpectrogram::FrequencyViewSpectrogram(FileSession* s, ToneDispatcher* dispatcher, MultiRhiWindow* host,
                                                   int paneKind)
    : FrequencyView(s, dispatcher, 0, false, host, paneKind)
{
    if (AppEngine* engine = rhiLiveEngine())
        engine->addFileMarkerListener(this);
    TimeRulerEventManager* fanOut = s->getTimeRulerEventManager();
    fanOut->addFreqViewRangeThreadListener(this);
    fanOut->addFreqViewRangeListener(this);
    fanOut->addPlaybackCursorListener(this);
    fanOut->hasSpectrogramPane = true;
}

FrequencyViewSpectrogram::~FrequencyViewSpectrogram()
{
    TimeRulerEventManager* fanOut = session->getTimeRulerEventManager();
    fanOut->hasSpectrogramPane = false;
    fanOut->removeFreqViewRangeThreadListener(this);
    fanOut->removeFreqViewRangeListener(this);
    fanOut->removePlaybackCursorListener(this);
    if (AppEngine* engine = rhiLiveEngine())
        engine->removeFileMarkerListener(this);
}

void FrequencyViewSpectrogram::onSpectrogramColumnsReady(FrameRange frames)
{
    const double extent = timeExtent();
    const double s = modelInput->secondsPerFrame;
    const double t0 = frames.start * s;
    const double t1 = frames.end * s;
    timeSpan = t1 - t0;
    timeCentre = (t0 + t1) / 2.0;
    timeHalfExtent = extent / 2.0;
    pixelsPerSecond = timeSpan != 0.0 ? extent / timeSpan : 0.0;
    secondsPerPixel = extent != 0.0 ? timeSpan / extent : 0.0;
    session->getTimeRulerEventManager()->notifyFreqViewRangeChanged(frames);
    requestUpdate();
}

void FrequencyViewSpectrogram::accessibleFacts(PaneFacts& facts) const
{
    // The frames the painter spread over the pane at its last synchronisation; before its first,
    // the range the update thread reported.
    const double perFrame = modelInput->secondsPerFrame;
    const FrameRange& drawn = getVisibleFrames();
    const double start = drawn.isEmpty() ? timeCentre - timeHalfExtent * secondsPerPixel : drawn.start * perFrame;
    const double end = drawn.isEmpty() ? timeCentre + timeHalfExtent * secondsPerPixel : drawn.end * perFrame;
    facts.addTimeAxis(isTimeAxisHorizontal(), start, end, timeExtent(), cursorSeconds(session),
                      selectionSeconds(session), drawnPlayhead());
    addFrequencyFacts(facts);
    const auto* spectrogram = dynamic_cast<const FreqViewGLPainter*>(getPainter());
    facts.add(QStringLiteral("columns"), QStringLiteral("%1 of %2")
                                             .arg(spectrogram != nullptr ? spectrogram->columnsDrawn() : 0)
                                             .arg(spectrogram != nullptr ? spectrogram->columnsAcross() : 0));
    const std::optional<double> cursor = cursorSeconds(session);
    const int cursorFrame = session->getViewData().timeSelection.cursorFrame;
    const double pitch = cursor ? session->getPitchCache().getPitchAtFrame(cursorFrame) : 0.0;
    if (pitch > 0.0)
        facts.addNumber(QStringLiteral("pitch at cursor"), pitch, 2, QStringLiteral("Hz"));
    else
        facts.add(QStringLiteral("pitch at cursor"), QStringLiteral("none"));
    facts.addPitchLine(spectrogram != nullptr ? spectrogram->pitchLineDrawn() : PaneFacts::PitchLine());
    addPointerFact(facts);
    facts.addNumber(QStringLiteral("transform"), 2.0 * modelInput->binCount, 0, QStringLiteral("points"));
    facts.addNumber(QStringLiteral("window"), modelInput->windowSize, 0, QStringLiteral("samples"));
    addSliderFacts(facts);
    addFilterFacts(facts);
}

void FrequencyViewSpectrogram::onFreqViewCursorMoved(int frame, double seconds)
{
    if (seconds < 0.0) {
        timeCursorValid = false;
        timePixel = -1.0;
    } else {
        timePixel = NoteMath::roundToInt((frame - modelInput->centreFrame) * modelInput->pixelsPerFrame +
                                         modelInput->centrePixel);
        timeCursorValid = true;
    }
    requestUpdate();
}

std::pair<int, int> FrequencyViewSpectrogram::windowOffset()
{
    return {geometry().left(), geometry().top()};
}

int FrequencyViewSpectrogram::findHitPoint(const QPoint& p, int d)
{
    int best = -1;
    int bestDx = d + 1;
    int bestDy = d + 1;
    for (const LabelHit& hit : labelHits) {
        const int dx = std::abs(p.x() - hit.x);
        if (dx <= d) {
            const int dy = std::abs(p.y() - hit.y);
            if (dy <= d && dx + dy < bestDx + bestDy) {
                best = hit.id;
                bestDx = dx;
                bestDy = dy;
            }
        } else if (hit.x > p.x() + d) {
            break; // entries come in ascending x
        }
    }
    return best;
}

void FrequencyViewSpectrogram::scrollByPixels(double dx, double dy)
{
    FreqViewNavigation& nav = FreqViewNavigation::instance();
    auto scrollFrequency = [&](double n) {
        LinLogConverter copy(*frequencyConverter);
        if (copy.scrollByPixels(n))
            nav.setFrequencyScale(copy);
    };
    if (isTimeAxisHorizontal()) {
        if (dx != 0.0)
            nav.scrollTime(NoteMath::roundToInt(dx));
        if (dy != 0.0)
            scrollFrequency(-dy);
    } else {
        if (dx != 0.0)
            scrollFrequency(dx);
        if (dy != 0.0)
            nav.scrollTime(NoteMath::roundToInt(dy));
    }
}

void FrequencyViewSpectrogram::pinchZoomKinds(int* horizontal, int* vertical) const
{
    const int th = isTimeAxisHorizontal() ? 1 : 0;
    if (horizontal != nullptr)
        *horizontal = 2 - th;
    if (vertical != nullptr)
        *vertical = th + 1;
}

void FrequencyViewSpectrogram::gestureHelpKinds(int* horizontal, int* vertical) const
{
    const int th = isTimeAxisHorizontal() ? 1 : 0;
    if (horizontal != nullptr)
        *horizontal = 10 - th;
    if (vertical != nullptr)
        *vertical = th + 9;
}
