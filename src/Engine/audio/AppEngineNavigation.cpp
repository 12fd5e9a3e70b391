// The engine's time-axis navigation on the current session: moving to a frame, the selection,
// zooming by a factor and by wheel, scrolling by pages and steps.
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/AppEngineStatesPlaybackFile.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/TimeAxisMath.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/session/TimeSelectionModel.h"

#include <algorithm>
#include <cmath>

void AppEngineImplementation::moveToFrame(int frame, bool seekFlag)
{
    FileSession* session = currentSession;
    if (!session)
        return;
    owner->setCursorFrame(frame, false, seekFlag, false);
    FreqViewModelInput& input = session->getFreqViewModelInput();
    const FrameRange visible = input.getFrameRange();
    input.setFrameRange(frame, frame + visible.length());
    input.synchronizeReticule();
    input.applyPendingRange();
    input.markDirty(3);
    session->getTimeSelection().invalidate(2);
    if (currentState)
        currentState->update(3);
}

namespace AppEngineNavigation {

// |x - y| <= max(1, |x|, |y|) x 1e-9: the wheel gesture's test that nothing moved in between.
bool nearlyEqual(double x, double y)
{
    return std::fabs(x - y) <= std::max({1.0, std::fabs(x), std::fabs(y)}) * 1e-9;
}

} // namespace AppEngineNavigation

void AppEngine::setSelection(int a, int b, bool notify)
{
    FileSession* session = getCurrentFileSession();
    if (!session)
        return;
    const std::optional<FrameRange> range =
        TimeAxisMath::selectionFor(a, b, session->getFileManager()->getFrameCount());
    if (!range)
        return;
    session->getTimeSelection().setSelection(*range);
    if (impl->playbackState)
        impl->playbackState->setSelection(range->start, range->end);
    if (notify) {
        if (TimeRulerEventManager* events = session->getTimeRulerEventManager())
            events->notifyFreqViewRangeListeners();
        impl->notifySelectionChanged();
    }
    session->getFreqViewModelInput().markDirty(4);
    if (impl->currentState)
        impl->currentState->update(4);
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
    if (impl->currentState)
        impl->currentState->update(3);
}

void AppEngine::zoomTimeAxis(int wheelDelta, int pixel, int mode, double position)
{
    FileSession* session = getCurrentFileSession();
    if (!session)
        return;
    FreqViewModelInput& input = session->getFreqViewModelInput();
    const int hop = input.getHop();
    const int width = input.getVisibleColumns();
    const FrameRange visible = input.getFrameRange();
    const double framesPerPixel = width > 0 ? static_cast<double>(visible.length()) / width : 1.0;
    const int anchor = static_cast<int>(TimeAxisMath::roundHalfAway(position * framesPerPixel));
    if (mode != 0) {
        zoomTimeBy(visible.start + anchor, std::pow(1.1, -wheelDelta / 120.0));
        return;
    }
    if (width < 1 || hop < 1)
        return;
    WheelZoomAccumulator& acc = impl->zoomAccumulators[AppEngineImplementation::TimeZoom];
    using AppEngineNavigation::nearlyEqual;
    const bool continues = acc.valid && nearlyEqual(acc.reference1, pixel) && nearlyEqual(acc.reference2, width) &&
                           nearlyEqual(acc.lastStart, visible.start) && nearlyEqual(acc.lastEnd, visible.end);
    if (!continues) {
        acc = WheelZoomAccumulator();
        acc.valid = true;
        acc.gestureStart = acc.lastStart = visible.start;
        acc.gestureEnd = acc.lastEnd = visible.end;
        acc.anchorColumnOffset = static_cast<double>(anchor) / hop;
        acc.reference1 = pixel;
        acc.reference2 = width;
        acc.hopAtGestureStart = hop;
    }
    acc.accumulatedDelta += wheelDelta;
    const int length = session->getFileManager()->getFrameCount();
    // The options hold no time-zoom limit of their own: showing twice the file is the limit.
    if (wheelDelta < 0 && visible.length() >= 2.0 * length) {
        acc.accumulatedDelta -= wheelDelta; // already shows twice the file: no further out
        return;
    }
    const int newHop = TimeAxisMath::hopAfterWheel(acc.hopAtGestureStart, acc.accumulatedDelta);
    if (static_cast<long long>(width) * newHop > TimeAxisMath::maxSpan || newHop == hop) {
        if (static_cast<long long>(width) * newHop > TimeAxisMath::maxSpan || (wheelDelta > 0 && newHop < 2))
            acc.accumulatedDelta -= wheelDelta;
        return;
    }
    input.setHop(newHop);
    const long long offsetStart = TimeAxisMath::roundHalfAway(acc.hopAtGestureStart * acc.anchorColumnOffset);
    const long long offsetNew = TimeAxisMath::roundHalfAway(newHop * acc.anchorColumnOffset);
    const int start = input.snapToHop(static_cast<int>(acc.gestureStart + offsetStart - offsetNew));
    input.setFrameRange(start, start + width * newHop);
    const FrameRange applied = input.getFrameRange();
    acc.lastStart = applied.start;
    acc.lastEnd = applied.end;
    if (impl->currentState)
        impl->currentState->update(3);
}

namespace AppEngineNavigation {

void scrollByTenths(AppEngine& engine, AppEngineImplementation& impl, double tenths)
{
    FileSession* session = engine.getCurrentFileSession();
    if (!session)
        return;
    Animation& animation = session->getViewData().animation;
    animation.speedFactor = TimeAxisMath::nextSpeedFactor(animation.isRunning(), animation.speedFactor);
    FreqViewModelInput copy = session->getFreqViewModelInput();
    copy.scrollByTenths(animation.speedFactor * tenths);
    const FrameRange target = copy.getFrameRange();
    animation.start(target.start, target.length(), session->getTimeSelection().getCursor(), false);
    if (!impl.isBusy() && impl.currentState)
        impl.currentState->onVisibleRangeChanged();
}

} // namespace AppEngineNavigation

void AppEngine::scrollForwardPage()
{
    AppEngineNavigation::scrollByTenths(*this, *impl, 9.5);
}

void AppEngine::scrollForwardStep()
{
    AppEngineNavigation::scrollByTenths(*this, *impl, 1.0);
}

void AppEngine::scrollBackPage()
{
    AppEngineNavigation::scrollByTenths(*this, *impl, -9.5);
}

void AppEngine::scrollBackStep()
{
    AppEngineNavigation::scrollByTenths(*this, *impl, -1.0);
}

void AppEngine::goToStart(bool toFile)
{
    if (!toFile && impl->currentState)
        impl->currentState->goToStart();
    else
        impl->moveToFrame(0, true);
}
