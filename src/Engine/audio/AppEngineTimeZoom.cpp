// The engine's zooming of the current session's time axis: by a factor, by wheel (span or hop),
// in and out by halves, to the whole file and to the selection.
#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/TimeAxisMath.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/TimeSelectionModel.h"

#include <algorithm>
#include <cmath>

namespace AppEngineTimeZoom {

void refresh(AppEngineImplementation& impl)
{
    if (impl.currentState)
        impl.currentState->update(AppEngineState::UpdateLevel::VisibleRange);
}

/// The frame a zoom in or out keeps in place: the caller's, else the stored anchor (used once),
/// else the cursor while it is in view, else the middle of the view.
int anchorFor(AppEngineImplementation& impl, FileSession& session, int anchor)
{
    const int stored = impl.zoomAnchorFrame;
    impl.zoomAnchorFrame = -1;
    if (anchor < 0)
        anchor = stored;
    if (anchor >= 0)
        return anchor;
    const FrameRange visible = session.getFreqViewModelInput().getFrameRange();
    const int cursor = session.getTimeSelection().getCursor();
    if (cursor >= visible.start && cursor < visible.end)
        return cursor;
    return static_cast<int>(TimeAxisMath::roundHalfAway((visible.start + static_cast<double>(visible.end)) / 2.0));
}

} // namespace AppEngineTimeZoom

void AppEngine::setZoomAnchorFrame(int frame)
{
    impl->zoomAnchorFrame = frame;
}

int AppEngine::getZoomAnchorFrame() const
{
    return impl->zoomAnchorFrame;
}

void AppEngine::zoomTimeBy(int anchorFrame, double factor)
{
    FileSession* session = getCurrentFileSession();
    if (!session)
        return;
    const int length = session->getFileManager()->getFrameCount();
    if (length < 1)
        return;
    FreqViewModelInput& input = session->getFreqViewModelInput();
    const FrameRange visible = input.getFrameRange();
    FrameRange range = TimeAxisMath::zoomedRange(visible, anchorFrame, factor, length);
    if (range.length() < visible.length()) {
        input.setFrameRangeAndHop(range);
        range = input.getFrameRange();
    } else {
        input.setFrameRange(range);
    }
    session->getTimeSelection().setVisibleRange(range);
    AppEngineTimeZoom::refresh(*impl);
}

void AppEngine::zoomTimeAxis(int wheelDelta, int pixel, bool freeZoom, double seconds)
{
    FileSession* session = getCurrentFileSession();
    if (!session || wheelDelta == 0)
        return;
    const double secondsPerFrame = session->getTimeSelection().getSecondsPerFrame();
    if (!(secondsPerFrame > 0.0))
        return;
    // The pointer's time comes from the view; a value past the int range (or NaN) would make the
    // conversion undefined. Frames within +-2^30 keep every difference below computable.
    const double anchorFrame = seconds / secondsPerFrame;
    if (!std::isfinite(anchorFrame))
        return;
    const double frameLimit = 1073741824.0;
    const int anchor = static_cast<int>(TimeAxisMath::roundHalfAway(std::clamp(anchorFrame, -frameLimit, frameLimit)));
    if (freeZoom) {
        zoomTimeBy(anchor, std::pow(1.1, -wheelDelta / 120.0));
        return;
    }
    FreqViewModelInput& input = session->getFreqViewModelInput();
    const int hop = input.getHop();
    const int width = input.getVisibleColumns();
    if (!input.getDisplayMode()->hasTimeAxis() || width < 1 || hop < 1)
        return;
    const FrameRange visible = input.getFrameRange();
    WheelZoomAccumulator& acc = impl->zoomAccumulators[AppEngineImplementation::TimeZoom];
    using Near = WheelZoomAccumulator;
    const bool continues = acc.valid && Near::nearlyEqual(acc.reference1, pixel) &&
                           Near::nearlyEqual(acc.reference2, width) && Near::nearlyEqual(acc.lastStart, visible.start) &&
                           Near::nearlyEqual(acc.lastEnd, visible.end);
    if (!continues) {
        acc.clear();
        acc.valid = true;
        acc.gestureStart = acc.lastStart = visible.start;
        acc.gestureEnd = acc.lastEnd = visible.end;
        acc.anchorColumnOffset = static_cast<double>(anchor - visible.start) / hop;
        acc.reference1 = pixel;
        acc.reference2 = width;
        acc.hopAtGestureStart = hop;
    }
    acc.accumulatedDelta += wheelDelta;
    const int length = session->getFileManager()->getFrameCount();
    // The options hold no time-zoom limit of their own: showing twice the file is the limit.
    if (wheelDelta < 0 && visible.length() >= 2.0 * length) {
        acc.undoStep(wheelDelta);
        return;
    }
    const int newHop = TimeAxisMath::hopAfterWheel(acc.hopAtGestureStart, acc.accumulatedDelta);
    const bool overflows = static_cast<long long>(width) * newHop > TimeAxisMath::maxSpan;
    if (overflows || newHop == hop) {
        if (overflows || (wheelDelta > 0 && newHop < 2))
            acc.undoStep(wheelDelta);
        return;
    }
    input.setHop(newHop);
    const long long offsetStart = TimeAxisMath::roundHalfAway(acc.hopAtGestureStart * acc.anchorColumnOffset);
    const long long offsetNew = TimeAxisMath::roundHalfAway(newHop * acc.anchorColumnOffset);
    const int start = input.snapToHop(static_cast<int>(acc.gestureStart + offsetStart - offsetNew));
    input.setFrameRange(start, start + width * newHop);
    const FrameRange applied = input.getFrameRange();
    acc.keepApplied({static_cast<double>(applied.start), static_cast<double>(applied.end)});
    AppEngineTimeZoom::refresh(*impl);
}

void AppEngine::zoomTimeIn(int anchor)
{
    FileSession* session = getCurrentFileSession();
    if (!session)
        return;
    session->getFreqViewModelInput().zoomInAt(AppEngineTimeZoom::anchorFor(*impl, *session, anchor));
    AppEngineTimeZoom::refresh(*impl);
}

void AppEngine::zoomTimeOut(int anchor)
{
    FileSession* session = getCurrentFileSession();
    if (!session)
        return;
    session->getFreqViewModelInput().zoomOutAt(AppEngineTimeZoom::anchorFor(*impl, *session, anchor));
    AppEngineTimeZoom::refresh(*impl);
}

void AppEngine::zoomToWholeFile()
{
    FileSession* session = getCurrentFileSession();
    if (!session)
        return;
    const FrameRange whole(0, session->getFileManager()->getFrameCount());
    FreqViewModelInput& input = session->getFreqViewModelInput();
    if (input.getDisplayMode()->hasTimeAxis()) {
        input.synchronizeReticule();
        input.fitFrameRange(whole);
    }
    session->getTimeSelection().setVisibleRange(whole);
    AppEngineTimeZoom::refresh(*impl);
}

void AppEngine::zoomToSelection()
{
    FileSession* session = getCurrentFileSession();
    if (session && session->getTimeSelection().previewSelection())
        AppEngineTimeZoom::refresh(*impl);
}
