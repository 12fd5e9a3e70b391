#include "views/frequency/EngineFreqViewNavigation.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/RhiLiveEngine.h"

#include <algorithm>
#include <cmath>

namespace {

FreqViewNavigation* installed = nullptr;

FileSession* currentSession()
{
    AppEngine* engine = rhiLiveEngine();
    return engine != nullptr ? engine->getCurrentFileSession() : nullptr;
}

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
    if (delta == 0)
        return;
    LinLogConverter zoomed(converter);
    // The gesture key is the pointer pixel: a new place starts a new accumulation.
    if (zoomed.wheelZoom(zoomState, anchorPixel, double(pointerPixel), double(delta)))
        setFrequencyScale(zoomed);
}

void EngineFreqViewNavigation::setFrequencyScale(const LinLogConverter& converter)
{
    AppEngine* engine = rhiLiveEngine();
    if (engine == nullptr)
        return;
    engine->getLinLogConverter().assignKeepingPixels(converter);
    const LinLogConverter& scale = engine->getLinLogConverter();
    engine->applyToFileSessionsWith([&scale](FileSession& session) { session.applyFrequencyRange(scale); }, true);
    engine->requestUpdate(1, false);
}

void EngineFreqViewNavigation::zoomTimeAxis(int delta, int pixel, bool page, double secondsAtPointer)
{
    (void)page, (void)secondsAtPointer;
    FileSession* session = currentSession();
    if (session == nullptr || delta == 0)
        return;
    FreqViewModelInput& input = session->getFreqViewModelInput();
    const int frame = anchorFrame >= 0 ? anchorFrame : input.pixelToFrame(pixel);
    // One notch (120 units) narrows the shown span by 1.1, as on the frequency axis.
    const double span = input.getFrameRange().length();
    const int halfSpan = std::max(1, int(std::lround(span / std::pow(1.1, delta / 120.0) / 2.0)));
    input.zoomToSpanAt(frame, halfSpan);
    rhiLiveEngine()->requestUpdate(1, false);
}

void EngineFreqViewNavigation::zoomIntensityScale(bool normalised, double level, int pixel, int delta, int extent)
{
    (void)level, (void)pixel;
    AppEngine* engine = rhiLiveEngine();
    if (engine == nullptr || delta == 0 || extent <= 0)
        return;
    Options::SkarnelOptions& options = engine->getOptions();
    const double factor = std::pow(1.1, -delta / 120.0);
    if (normalised) {
        options.analyzerData.normalizedSpectrumRange =
            std::clamp(options.analyzerData.normalizedSpectrumRange * factor, 5.0, 200.0);
        options.notifyNormalizedZoomChanged();
    } else {
        options.analyzerData.colorMapRange = std::clamp(options.analyzerData.colorMapRange * factor, 5.0, 200.0);
        options.notifyOutputZoomChanged();
    }
    engine->requestUpdate(1, false);
}

void EngineFreqViewNavigation::scrollTime(int pixels)
{
    FileSession* session = currentSession();
    if (session == nullptr || pixels == 0)
        return;
    FreqViewModelInput& input = session->getFreqViewModelInput();
    const int shift = input.pixelToFrame(pixels) - input.pixelToFrame(0);
    const FrameRange range = input.getFrameRange();
    input.setFrameRange(range.start + shift, range.end + shift);
    rhiLiveEngine()->requestUpdate(1, false);
}

void EngineFreqViewNavigation::scrollTimeByWheel(int delta)
{
    FileSession* session = currentSession();
    if (session == nullptr || delta == 0)
        return;
    session->getFreqViewModelInput().scrollByTenths(-delta / 120.0);
    rhiLiveEngine()->requestUpdate(1, false);
}

void EngineFreqViewNavigation::setSelection(int first, int end, int edge, int scrollFrames)
{
    (void)edge, (void)scrollFrames;
    FileSession* session = currentSession();
    if (session == nullptr)
        return;
    session->getTimeSelection().setSelection(FrameRange(std::min(first, end), std::max(first, end)));
    rhiLiveEngine()->requestUpdate(1, false);
}

void EngineFreqViewNavigation::setZoomAnchorFrame(int frame)
{
    anchorFrame = frame;
}

void EngineFreqViewNavigation::animateVisibleRange(int frame, bool clearSelection)
{
    FileSession* session = currentSession();
    if (session == nullptr)
        return;
    session->getFreqViewModelInput().requestCenterOnFrame(frame);
    rhiLiveEngine()->setCursorFrame(frame, clearSelection, true, false);
}
