#pragma once
// SessionFileData: one numbered audio file of a document's file store, as a session record or a
// project lists it, for FileManager::restoreFile (after a crash, when a project is opened).
//
// A plain value type without a default: every record names its number, path and kind. No locking.

#include <string>

struct SessionFileData
{
    SessionFileData(int fileNumber, const std::string& fullPath, bool isTemp)
        : fileNumber(fileNumber), fullPath(fullPath), isTemp(isTemp)
    {
    }

    int fileNumber;       ///< the file's number in the store
    std::string fullPath; ///< UTF-8
    bool isTemp;          ///< a temp file: removed from disk when the store closes it
};
