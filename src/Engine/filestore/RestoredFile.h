#pragma once
// RestoredFile: one file of a file store as a saved session remembers it, for
// FileManager::restoreFile after a crash or when a session is reopened.
//
// A plain value type; no locking.

#include <string>

struct RestoredFile
{
    int key = 0;           ///< the file's key in the store
    std::string path;      ///< UTF-8
    bool isTemp = false;   ///< a temp file: removed from disk when the store closes it
};
