#include "Engine/session/FileSessionOperations.h"

#include "Engine/session/FileSession.h"

namespace FileSessionOperations {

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

} // namespace FileSessionOperations
