#include "Engine/session/FileSessionOperations.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/MainView.h"
#include "Engine/session/SliderData.h"
#include "core/IO.h"

namespace FileSessionOperations {

void SetIsRecording::apply(FileSession& session)
{
    session.getFreqViewModelInput().setIsRecording(on);
}

void SetUseHoverCursor::apply(FileSession& session)
{
    session.getFreqViewModelInput().setUseHoverCursor(true);
}

void ResetUseHoverCursor::apply(FileSession& session)
{
    session.getFreqViewModelInput().setUseHoverCursor(false);
}

void ResetCopyCommand::apply(FileSession& session)
{
    session.resetCopyCommand();
}

void CloseAllFiles::apply(FileSession& session)
{
    session.closeFile();
}

void SetPlaySelectedFrequencies::apply(FileSession& session)
{
    session.setPlaySelectedFrequencies(on);
}

void StopAllThreads::apply(FileSession& session)
{
    session.stopAllThreads();
}

void SaveCacheFiles::apply(FileSession& session)
{
    session.saveCacheFiles();
}

void InitializeAnalyzer::apply(FileSession& session)
{
    session.initializeAnalyzer();
}

void CommitScaleChange::apply(FileSession& session)
{
    session.commitScaleChange(scale);
}

void CommitSliderChange::apply(FileSession& session)
{
    session.commitSliderChange(sliders);
}

void CommitChangesAndUpdateViews::apply(FileSession& session)
{
    session.commitChangesAndUpdateViews();
}

MatchesFileName::MatchesFileName(const std::string& path_) : path(IO::absoluteFilePath(path_)) {}

bool MatchesFileName::apply(FileSession& session)
{
    FileSessionImplementation* document = session.getImplementation();
    if (document == skipped)
        return false;
    FileManager* track = document->getPrimaryTrack();
    if (track->getFilePath().empty() || track->isOtherFile(path))
        return false;
    result = session.getSessionId();
    return true;
}

void CommitRulerChange::apply(FileSession& session)
{
    RulerData& own = session.getSliderData().rulers;
    if (&own != &rulers)
        own = rulers;
}

void DeselectAllTones::apply(FileSession& session)
{
    session.getSliderData().clearLineSelections();
}

void CommitTransparencyChange::apply(FileSession& session)
{
    if (MainView* view = session.getMainView())
        view->onTransparencyChanged(kind, value);
}

void CommitFrequencyRangeChange::apply(FileSession& session)
{
    session.applyFrequencyRange(scale);
    if (MainView* view = session.getMainView())
        view->onScaleChanged();
}

void UpdatePlaybackStatus::apply(FileSession& session)
{
    if (MainView* view = session.getMainView())
        view->onPlaybackStatus(status);
}

void UpdateToolbarCommand::apply(FileSession& session)
{
    if (MainView* view = session.getMainView())
        view->onToolbarCommand(commandId, state);
}

void LTASReadyCommand::apply(FileSession& session)
{
    session.getFreqViewModelInput().markDirty(7);
}

void UpdateFrequencyFilters::apply(FileSession& session)
{
    session.notifyRulersChanged();
}

void InvalidateViewLayout::apply(FileSession& session)
{
    session.getViewData().layoutRect = QRect(QPoint(0, 0), QPoint(-1, -1));
    if (MainView* view = session.getMainView())
        view->clearHoverPane();
}

void AddFreqViewRangeListener::apply(FileSession& session)
{
    session.getTimeRulerEventManager()->addFreqViewRangeListener(listener);
}

void RemoveFreqViewRangeListener::apply(FileSession& session)
{
    session.getTimeRulerEventManager()->removeFreqViewRangeListener(listener);
}

void EnableSpectrum::apply(FileSession& session)
{
    session.getTimeRulerEventManager()->spectrumForced = on;
}

bool SaveModifiedOrAbortClosing::apply(FileSession& session)
{
    MainView* view = session.getMainView();
    const FileSessionImplementation* document = session.getImplementation();
    if (view == nullptr || document == kept || !asked.insert(document).second)
        return false;
    return view->saveIfModified();
}

} // namespace FileSessionOperations
