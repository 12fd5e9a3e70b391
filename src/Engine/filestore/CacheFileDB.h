#pragma once
// CacheFileDB: the registry of media-cache files as the media cache sees it.
//
// Per registered source file it remembers the names of up to three derived cache files and their
// sizes when last written, and whether the source changed since. The metadata database
// (MarkerDB) implements it; the media cache holds a pointer to the engine's object and calls
// nothing else of the database.
//
// Cache-file kinds: 0 uncompressed (decoded) audio, 1 peak file, 2 pitch file.
// File ids are the 64-bit ids of the database's file registry; -1 means "not registered".
// Every operation answers false when no database is open (default bodies do the same).
//
// Threads: the same contract as the implementation (MarkerDB: main thread only).

#include <cstdint>
#include <set>

class MediaCacheEntry;
class QString;

class CacheFileDB
{
public:
    virtual ~CacheFileDB() = default;

    /// Whether a database connection is open.
    virtual bool isOpen() const { return false; }

    /// Fills the entry's file id, its up-to-date flag and its cache-file names and sizes; registers
    /// the source file when it is not yet known (and then answers false: it has no cache files).
    virtual bool getCacheFiles(MediaCacheEntry& /*entry*/) { return false; }

    /// Records `name` as the cache file of `kind` (0..2) of the file; false for a negative id.
    virtual bool setCacheFileName(int64_t /*fileId*/, const QString& /*name*/, int /*kind*/) { return false; }

    /// Stores the source file's current size and modification time in its registry row.
    virtual bool updateFileStamp(int64_t /*fileId*/) { return false; }

    /// The ids of the `n` most recently accessed files that have cache files; false when empty.
    virtual bool getMostRecentFiles(uint32_t /*n*/, std::set<int64_t>& /*fileIds*/) { return false; }

    /// Records the size in bytes of the cache file of `kind` (0..2).
    virtual bool updateCacheFileSize(int64_t /*fileId*/, int /*kind*/, int64_t /*size*/) { return false; }

    /// Forgets every cache file.
    virtual bool clearCacheFilesTable() { return false; }
};
