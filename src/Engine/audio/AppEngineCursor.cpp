// The engine's cursor move on the current session, and its part when a pane moved the cursor of
// its own document.
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineState.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"

void AppEngine::setCursorFrame(int frame, bool clearSelection, bool seekFlag, bool cursorTag)
{
    FileSession* session = getCurrentFileSession();
    if (!session)
        return;
    FileSessionViewData& view = session->getViewData();
    view.timeSelection.setCursor(frame, cursorTag);
    impl->takeCursor(*session, frame, seekFlag);
    if (clearSelection) {
        view.timeSelection.setSelection(FrameRange());
        view.timeRulerEvents.notifyFreqViewRangeListeners();
    }
}

void AppEngineImplementation::takeCursor(FileSession& session, int frame, bool seekFlag)
{
    AppEngineState* state = currentState;
    if (!state || state->followsCursor()) {
        FreqViewModelInput& input = session.getViewData().freqViewInput;
        input.synchronizeReticule();
        input.requestCenterOnFrame(frame);
    }
    if (state)
        state->seekTo(frame, seekFlag ? 1 : 0);
}

void AppEngineImplementation::onSessionCursorPlaced(FileSession& session, int frame, bool seek)
{
    takeCursor(session, frame, seek);
}
