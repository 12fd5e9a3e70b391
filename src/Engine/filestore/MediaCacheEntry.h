#pragma once
// MediaCacheEntry: one source media file and its cache files in the media file cache.
//
// It holds the source path (UTF-8; the database lookup rewrites it in normalised form), the
// source's database id (-1 while unknown), whether the database's recorded stamp of the source
// matches the file (so that recorded cache files belong to this version of the source), and per
// cache-file kind (0 decoded audio, 1 peak file, 2 pitch file) a name inside the cache folder and
// a present flag. The database lookup (CacheFileDB::getCacheFiles) fills it through setFileId,
// clearNames and setCachedName.
//
// Threads: belongs to its owner (file store or session); no locking.

#include <QString>

#include <array>
#include <cstdint>
#include <string>

class CacheFileDB;
class MediaFileCache;

class MediaCacheEntry
{
public:
    static constexpr int numKinds = 3;

    /// The source path (UTF-8) and the two references (either may be null, neither is owned);
    /// everything else empty, -1 or false.
    MediaCacheEntry(const char* sourcePath, MediaFileCache* cache, CacheFileDB* database);
    MediaCacheEntry(const std::string& sourcePath, MediaFileCache* cache, CacheFileDB* database);
    MediaCacheEntry(const QString& sourcePath, MediaFileCache* cache, CacheFileDB* database);

    /// Resets the entry for another source; keeps the two references.
    void setSourcePath(const char* sourcePath);
    void setSourcePath(const QString& sourcePath);

    /// Stores the id and the matched flag; empties the three names and present flags first.
    void setFileId(int64_t id, bool isMatched);
    /// Empties the three names and present flags.
    void clearNames();
    /// The database's record of one cache file: takes the name and clears the kind's present
    /// flag; when that file exists in the cache folder it is present if the entry is matched and
    /// `recordedSize` equals its size (or the entry accepts existing files), and is deleted
    /// otherwise, being stale. A name that is not a plain file name is taken as none, so a
    /// record can never lead outside the cache folder. A kind outside 0..2 is ignored.
    void setCachedName(int kind, const QString& name, int64_t recordedSize);

    std::string sourcePath;
    std::string companionAudioPath;
    int64_t fileId = -1;
    bool matched = false;
    bool acceptExisting = false;
    std::array<QString, numKinds> names;
    std::array<bool, numKinds> present{};
    int bitsPerSample = 0;
    MediaFileCache* cache = nullptr;
    CacheFileDB* database = nullptr;
};
