#pragma once
// FileListUpdater: collects, for every session it is applied to, the session's title, id and
// sampling rate in three parallel lists (one entry per apply, in the order applied).
//
// Threads: GUI thread (applied through AppEngine::applyToFileSessions).
#include "Engine/session/FileSessionOperation.h"

#include <QString>

#include <vector>

class FileListUpdater : public FileSessionOperation
{
public:
    void apply(FileSession& session) override;
    void clear();

    std::vector<QString> titles;
    std::vector<int> sessionIds;
    std::vector<int> samplingRates;
};
