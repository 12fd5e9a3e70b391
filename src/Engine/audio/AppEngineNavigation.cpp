// The engine's time-axis navigation on the current session: moving to the start or the end,
// scrolling by columns, wheel, pages and steps, animated moves, keeping the cursor in view.
#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/AppEngineStatesPlaybackFile.h"
#include "Engine/audio/TimeAxisMath.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/TimeSelectionModel.h"

#include <algorithm>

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
        currentState->update(AppEngineState::UpdateLevel::VisibleRange);
}

void AppEngineImplementation::moveToEnd(bool toFile)
{
    (void)toFile; // no setting lets the end key stop at the selection's end: always the file's end
    FileSession* session = currentSession;
    if (!session)
        return;
    const int target = std::max(0, session->getFileManager()->getFrameCount() - 1);
    FreqViewModelInput& input = session->getFreqViewModelInput();
    const FrameRange visible = input.getFrameRange();
    owner->setCursorFrame(target, false, true, false);
    input.setFrameRange(target - visible.length(), target);
    input.synchronizeReticule();
    input.applyPendingRange();
    input.markDirty(3);
    session->getTimeSelection().invalidate(2);
    applySelection(session, FrameRange(), true);
}

void AppEngine::goToStart(bool toFile)
{
    if (!toFile && impl->currentState)
        impl->currentState->goToStart();
    else
        impl->moveToFrame(0, true);
}

void AppEngine::goToEnd(bool toFile)
{
    if (!toFile && impl->currentState)
        impl->currentState->goToEnd();
    else
        impl->moveToEnd(true);
}

void AppEngine::scrollTime(int columns)
{
    FileSession* session = getCurrentFileSession();
    if (!session)
        return;
    FreqViewModelInput& input = session->getFreqViewModelInput();
    const int shift = columns * input.getHop();
    if (!input.getDisplayMode()->hasTimeAxis() || shift == 0)
        return;
    const FrameRange visible = input.getFrameRange();
    input.setFrameRange(visible.start - shift, visible.end - shift);
    if (impl->currentState)
        impl->currentState->update(AppEngineState::UpdateLevel::VisibleRange);
}

void AppEngine::scrollTimeByWheel(int wheelDelta)
{
    FileSession* session = getCurrentFileSession();
    if (!session)
        return;
    FreqViewModelInput& input = session->getFreqViewModelInput();
    input.scrollByTenths(-wheelDelta / 120.0);
    session->getTimeSelection().invalidate(2);
    if (impl->currentState) {
        impl->currentState->moveCursorTo(input.getFrameRange().start, true, false, 0);
        impl->currentState->update(AppEngineState::UpdateLevel::VisibleRange);
    }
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

void AppEngine::animateVisibleRange(int start, int length, int cursor, bool clearSelection)
{
    FileSession* session = getCurrentFileSession();
    if (!session)
        return;
    if (clearSelection) {
        session->getTimeSelection().clearSelection();
        if (impl->playbackState)
            impl->playbackState->setSelection(0, 0);
    }
    session->getViewData().animation.start(start, length, cursor, length < 0);
    if (!impl->isBusy() && impl->currentState)
        impl->currentState->onVisibleRangeChanged();
}

void AppEngine::ensureCursorVisible(FileSession* session)
{
    if (!session)
        return;
    TimeSelectionModel& time = session->getTimeSelection();
    time.frameDragActive = false;
    FreqViewModelInput& input = session->getFreqViewModelInput();
    const bool follows = !impl->currentState || impl->currentState->followsCursor();
    if (!follows && time.getCursor() > input.getFrameRange().end)
        input.freezeRange();
    else
        input.synchronizeReticule();
}

void AppEngine::clearHoverSpectrumFrame()
{
    FileSession* session = getCurrentFileSession();
    if (!session)
        return;
    FreqViewModelInput& input = session->getFreqViewModelInput();
    input.setSpectrumFrame(-1);
    if (input.getUseHoverCursor() && impl->currentState)
        impl->currentState->update(AppEngineState::UpdateLevel::SpectrumMarker);
}
