// The engine's selection on the current session: a drag's selection, the whole file, the visible
// frames, none; and the engine's part when a pane selected in its own document.
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/AppEngineStatesPlaybackFile.h"
#include "Engine/audio/TimeAxisMath.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/session/TimeSelectionModel.h"

#include <algorithm>

void AppEngineImplementation::applySelection(FileSession* session, FrameRange range, bool notify, int followMode,
                                             int offset)
{
    session->getTimeSelection().setSelection(range, followMode, offset);
    if (notify) {
        if (TimeRulerEventManager* events = session->getTimeRulerEventManager())
            events->notifyFreqViewRangeListeners();
    }
    takeSelection(range, notify);
    session->getFreqViewModelInput().markDirty(FreqViewModelInput::DirtyLevel::Selection);
    if (currentState)
        currentState->update(AppEngineState::UpdateLevel::Selection);
}

void AppEngineImplementation::takeSelection(FrameRange range, bool notify)
{
    if (playbackState)
        playbackState->setSelection(range.start, range.end);
    if (notify)
        notifySelectionChanged();
}

void AppEngineImplementation::onSessionSelectionChanged(FileSession&, FrameRange range)
{
    takeSelection(range, true);
}

void AppEngineImplementation::onSessionTimeGestureFinished(FileSession&)
{
    notifyEngineStateNotify();
}

bool AppEngineImplementation::viewsUpdateOnTimeChange() const
{
    return currentState != nullptr && currentState->updatesViewsOnChange() && !isBusy();
}

void AppEngine::setSelection(int a, int b, bool notify, int followMode, int offset)
{
    setSelection(getCurrentFileSession(), a, b, notify, followMode, offset);
}

void AppEngine::setSelection(FileSession* session, int a, int b, bool notify, int followMode, int offset)
{
    if (!session)
        return;
    const std::optional<FrameRange> range =
        TimeAxisMath::selectionFor(a, b, session->getFileManager()->getFrameCount());
    if (range)
        impl->applySelection(session, *range, notify, followMode, offset);
}

void AppEngine::selectAll()
{
    if (FileSession* session = getCurrentFileSession())
        impl->applySelection(session, FrameRange(0, session->getFileManager()->getFrameCount()), true);
}

void AppEngine::selectVisibleRange()
{
    if (FileSession* session = getCurrentFileSession())
        impl->applySelection(session, session->visibleFramesInFile(), true);
}

void AppEngine::clearSelection(bool notify)
{
    if (FileSession* session = getCurrentFileSession())
        impl->applySelection(session, FrameRange(), notify);
}
