#include "views/frequency/EngineFreqViewNavigation.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/NoteMath.h"
#include "rhi/RhiLiveEngine.h"

#include <algorithm>

namespace {

FreqViewNavigation* installed = nullptr;

} // namespace

FreqViewNavigation& FreqViewNavigation::instance()
{
    static EngineFreqViewNavigation engineNavigation;
    return installed != nullptr ? *installed : engineNavigation;
}

FreqViewNavigation* FreqViewNavigation::install(FreqViewNavigation* navigation)
{
    FreqViewNavigation* previous = installed;
    installed = navigation;
    return previous;
}

void EngineFreqViewNavigation::zoomFrequencyScale(const LinLogConverter& converter, double anchorPixel,
                                                  int pointerPixel, int delta)
{
    // The pointer pixel names the gesture: a new place starts a new accumulation.
    if (AppEngine* engine = rhiLiveEngine(); engine != nullptr && delta != 0)
        engine->zoomFrequencyScale(converter, anchorPixel, double(pointerPixel), double(delta));
}

void EngineFreqViewNavigation::setFrequencyScale(const LinLogConverter& converter)
{
    if (AppEngine* engine = rhiLiveEngine())
        engine->setFrequencyScale(converter);
}

void EngineFreqViewNavigation::zoomTimeAxis(int delta, int pixel, bool freeZoom, double secondsAtPointer)
{
    if (AppEngine* engine = rhiLiveEngine())
        engine->zoomTimeAxis(delta, pixel, freeZoom, secondsAtPointer);
}

void EngineFreqViewNavigation::zoomIntensityScale(bool normalised, double level, int pixel, int delta, int extent)
{
    if (AppEngine* engine = rhiLiveEngine(); engine != nullptr && delta != 0 && extent > 0)
        engine->zoomIntensityScale(normalised, level, pixel, delta, extent);
}

void EngineFreqViewNavigation::scrollTime(int pixels)
{
    AppEngine* engine = rhiLiveEngine();
    FileSession* session = engine != nullptr ? engine->getCurrentFileSession() : nullptr;
    if (session == nullptr || pixels == 0)
        return;
    // The engine scrolls by whole columns, positive towards the start; a pixel count towards the
    // end moves by the columns those pixels span, at least one.
    const FreqViewModelInput& input = session->getFreqViewModelInput();
    const int hop = std::max(1, input.getHop());
    int columns = NoteMath::roundToInt(pixels * input.framesPerPixel / hop);
    if (columns == 0)
        columns = pixels > 0 ? 1 : -1;
    engine->scrollTime(-columns);
}

void EngineFreqViewNavigation::scrollTimeByWheel(int delta)
{
    if (AppEngine* engine = rhiLiveEngine(); engine != nullptr && delta != 0)
        engine->scrollTimeByWheel(delta);
}

void EngineFreqViewNavigation::setZoomAnchorFrame(int frame)
{
    if (AppEngine* engine = rhiLiveEngine())
        engine->setZoomAnchorFrame(frame);
}

void EngineFreqViewNavigation::animateVisibleRange(int frame, bool clearSelection)
{
    if (AppEngine* engine = rhiLiveEngine())
        engine->animateVisibleRange(-1, -1, frame, clearSelection);
}
