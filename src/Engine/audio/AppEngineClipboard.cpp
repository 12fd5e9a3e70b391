// AppEngineImplementation: copy and paste between sessions. The copy source is the session whose
// selection was copied last; the overlay-item set holds copied rulers, filters and note sliders. Cut and paste stop the
// transport and the analysis threads and resume the state that ran, also when an error unwinds.
#include "Engine/audio/AppEngineImplementation.h"

#include "Engine/audio/AppEngineState.h"
#include "Engine/filestore/ClipboardManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/TimeSelectionModel.h"
#include "core/Logger.h"

#include <algorithm>

namespace AppEngineClipboardDetail {

/// Stops everything for an edit and resumes afterwards: recording starts again when the edit
/// left the recording state, then the current state refreshes. Playback is not restarted (the
/// edit moved what it played).
class StoppedForEdit
{
public:
    explicit StoppedForEdit(AppEngineImplementation& engine) : engine(engine), previous(engine.currentState)
    {
        engine.stopAll(0, false);
        FileSessionOperations::StopAllThreads stopThreads;
        engine.applyToFileSessions(stopThreads, true);
    }
    ~StoppedForEdit()
    {
        if (previous && previous != engine.currentState && previous == engine.states[AppEngineState::RecordingKind])
            engine.startRecording();
        if (engine.currentState)
            engine.currentState->update(AppEngineState::UpdateLevel::FrequencyAxis);
    }
    StoppedForEdit(const StoppedForEdit&) = delete;
    StoppedForEdit& operator=(const StoppedForEdit&) = delete;

private:
    AppEngineImplementation& engine;
    AppEngineState* previous;
};

} // namespace AppEngineClipboardDetail

void AppEngineImplementation::copySelection(bool a, int b, int mask)
{
    if (!hasCurrentFileSession())
        return;
    if (currentSession->getTimeSelection().getSelection().isEmpty()) {
        if (!a || currentSession->getFileManager()->getFrameCount() <= 0)
            return;
    }
    overlayItems.clear();
    FileSessionOperations::ResetCopyCommand reset;
    applyToFileSessions(reset, true);
    copySourceSession = currentSession;
    currentSession->copySelection(a, b, mask);
}

void AppEngineImplementation::cutSelection(int64_t argument)
{
    (void)argument;
    if (!hasCurrentFileSession())
        return;
    AppEngineClipboardDetail::StoppedForEdit stopped(*this);
    copySelection(false, 1, 7);
    if (copySourceSession && copySourceSession->hasCopiedData())
        copySourceSession->cutCopySelection();
}

void AppEngineImplementation::copyOverlayItems(unsigned mask)
{
    if (!hasCurrentFileSession())
        return;
    FileSessionOperations::ResetCopyCommand reset;
    applyToFileSessions(reset, true);
    copySourceSession = nullptr;
    logf(LogLevel::Message, "Copy overlay items (mask %u) from file: %s", mask,
         currentSession->getImplementation()->getBaseName().c_str());
    const RulerData& rulers = options.syncRulersAcrossWindows ? globalRulers : currentSession->getSliderData().rulers;
    const TimeSelectionModel& time = currentSession->getTimeSelection();
    overlayItems.capture(currentSession->getSliderData(), time.getSelection(), time.getSecondsPerFrame(),
                         static_cast<int>(mask), rulers);
}

void AppEngineImplementation::paste(int64_t argument)
{
    (void)argument;
    if (!hasCurrentFileSession())
        return;
    AppEngineClipboardDetail::StoppedForEdit stopped(*this);
    if (overlayItems.hasItems()) {
        currentSession->pasteOverlayItems(overlayItems);
        return;
    }
    if (copySourceSession && std::find(fileSessions.begin(), fileSessions.end(), copySourceSession) == fileSessions.end())
        copySourceSession = nullptr;
    const bool usable = copySourceSession && copySourceSession->hasCopiedData();
    auto pasteFromSource = [&] {
        if (copySourceSession == currentSession) {
            currentSession->paste();
            return;
        }
        if (currentSession->pasteFromSession(*copySourceSession, 7) &&
            currentSession->getFileManager()->getFrameCount() > 0)
            currentSession->getImplementation()->prepareForPlayback(currentSession->getViewData());
    };
    // Clipboard audio that is not this program's own last copy came from another program (or an
    // earlier run) and takes precedence over the copy source.
    uint64_t held = 0;
    const bool clipboardAudio = ClipboardManager::hasClipboardAudio(&held);
    const bool ownCopyHeld = usable && held != 0 &&
                             copySourceSession->getImplementation()->getCopyCommand()->getClipboardToken() == held;
    if (clipboardAudio && !ownCopyHeld) {
        if (currentSession->pasteClipboardAudio()) {
            copySourceSession = currentSession;
            if (currentSession->getFileManager()->getFrameCount() > 0)
                currentSession->getImplementation()->prepareForPlayback(currentSession->getViewData());
        }
    } else if (usable) {
        pasteFromSource();
    }
}

bool AppEngineImplementation::canPaste()
{
    if (overlayItems.hasItems() || ClipboardManager::hasClipboardAudio())
        return true;
    if (copySourceSession && std::find(fileSessions.begin(), fileSessions.end(), copySourceSession) == fileSessions.end())
        copySourceSession = nullptr;
    return copySourceSession && copySourceSession->hasCopiedData();
}
