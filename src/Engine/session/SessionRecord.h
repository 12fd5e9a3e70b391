#pragma once
// SessionRecord: what the next start needs to bring back a document that a crashed run left: the
// document's path, whether it had unsaved changes, its state as "SessionData" XML, its component
// files and the numbers of its loaded and recording files. It comes from the document's row in the
// metadata database, or from the record file a document keeps when the database cannot hold its
// row (SessionRecordFile).
//
// Threads: a plain value.

#include "Engine/session/MarkerDB.h"

#include <cstdint>
#include <string>
#include <vector>

struct SessionRecord
{
    std::string path;
    bool modified = false;
    std::string xml;
    std::vector<MarkerDB::SessionFile> files;
    int32_t loadedFileNum = -1;
    int32_t recordedFileNum = -1;
    int32_t recordedFileSize = 0;
    /// Restores begun from this record; one that did not finish quarantines it.
    int restoreAttempts = 0;
    /// The database row this record took over from when the database stopped taking its writes
    /// (0: none): that row, left stale in the database, is not restored beside it.
    int64_t instanceId = 0;
    int64_t sessionId = 0;
};
