// FileSession: a pane's selection and cursor on the document it shows. The change goes into the
// session's own time model; the engine hears of it as the session's time listener; the session's
// views hear of it through its view update pass. Nothing here looks for the engine's current
// session.
#include "Engine/session/FileSession.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/TimeAxisMath.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/SessionTimeListener.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/session/TimeSelectionModel.h"

#include <algorithm>
#include <optional>

void FileSession::selectFrames(int first, int end, int followMode, int offset)
{
    const std::optional<FrameRange> range = TimeAxisMath::selectionFor(first, end, getFileManager()->getFrameCount());
    if (range)
        applyTimeSelection(*range, followMode, offset);
}

void FileSession::selectRange(FrameRange range)
{
    applyTimeSelection(range, 0, 0);
}

FrameRange FileSession::visibleFramesInFile() const
{
    const int length = getFileManager()->getFrameCount();
    const FrameRange visible = viewData->freqViewInput.getFrameRange();
    return FrameRange(std::min(visible.start, length), std::min(visible.end, length));
}

void FileSession::applyTimeSelection(FrameRange range, int followMode, int offset)
{
    FileSessionViewData& view = *viewData;
    view.timeSelection.setSelection(range, followMode, offset);
    view.timeRulerEvents.notifyFreqViewRangeListeners();
    if (timeListener != nullptr)
        timeListener->onSessionSelectionChanged(*this, range);
    view.freqViewInput.markDirty(FreqViewModelInput::DirtyLevel::Selection);
    updateViewsAfterTimeChange();
}

void FileSession::placeCursor(int frame, bool clearSelection, bool seek, bool tag)
{
    FileSessionViewData& view = *viewData;
    view.timeSelection.setCursor(frame, tag);
    if (timeListener != nullptr)
        timeListener->onSessionCursorPlaced(*this, frame, seek);
    if (clearSelection) {
        view.timeSelection.setSelection(FrameRange());
        view.timeRulerEvents.notifyFreqViewRangeListeners();
    }
}

void FileSession::finishTimeGesture()
{
    updateViewsAfterTimeChange();
    if (timeListener != nullptr)
        timeListener->onSessionTimeGestureFinished(*this);
}

void FileSession::updateViewsAfterTimeChange()
{
    if (timeListener != nullptr && !timeListener->viewsUpdateOnTimeChange())
        return;
    TimeRulerEventManager& events = viewData->timeRulerEvents;
    while (events.update(false)) {
        if (timeListener != nullptr && !timeListener->viewsUpdateOnTimeChange())
            return;
    }
}
