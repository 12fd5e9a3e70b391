#include "dialogs/FileListUpdater.h"

#include "Engine/session/FileSession.h"

void FileListUpdater::apply(FileSession& session)
{
    titles.push_back(session.getTitle());
    sessionIds.push_back(session.getSessionId());
    samplingRates.push_back(session.getSamplingRate());
}

void FileListUpdater::clear()
{
    titles.clear();
    sessionIds.clear();
    samplingRates.clear();
}
