#pragma once
// FilePairListener: told whenever a file pair of a store opens or closes a file.
//
// The store is the listener of all its pairs and forwards both calls to the document's session,
// which keeps a row per open file in its file table and stores that row in the pair's databaseId.
// Calls come from whoever opens or closes the pair, under the store's mutex.

class FilePair;

class FilePairListener
{
public:
    virtual ~FilePairListener() = default;

    /// The pair's main handle has just opened `pair.path`.
    virtual void fileOpened(FilePair& pair) = 0;
    /// The pair is about to close; its path, flags and databaseId are still those of the open file.
    virtual void fileClosed(FilePair& pair) = 0;
};
