// The engine's cursor move on the current session.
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
    AppEngineState* state = impl->currentState;
    if (!state || state->followsCursor()) {
        view.freqViewInput.synchronizeReticule();
        view.freqViewInput.requestCenterOnFrame(frame);
    }
    if (state)
        state->seekTo(frame, seekFlag ? 1 : 0);
    if (clearSelection) {
        view.timeSelection.setSelection(FrameRange());
        view.timeRulerEvents.notifyFreqViewRangeListeners();
    }
}
