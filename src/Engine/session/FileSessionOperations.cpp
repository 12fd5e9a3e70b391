#include "Engine/session/FileSessionOperations.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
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

} // namespace FileSessionOperations
