#pragma once
// CacheGeneratorBase: an object that computes one kind of media-cache data for an open recording
// and reads and writes it as a cache file (kind 1: the peak file of the wave summary, kind 2: the
// pitch file of the pitch analysis). The media file cache (MediaFileCache::loadOrBuild and
// saveGenerated) drives it; the entry it is given names the file.
//
// Threads: called on the thread that opens or saves the session (main thread); a generator that
// builds in the background writes its file later through MediaFileCache::saveGenerated.

#include <QString>

class MediaCacheEntry;
class WaveViewLoadListener;

class CacheGeneratorBase
{
public:
    /// The cache kind the generator computes: 1 peak data, 2 pitch data.
    virtual int cacheKind() const = 0;
    virtual ~CacheGeneratorBase() = default;
    /// Builds the data (or starts building it). `savesLater` is set when the generator computes in
    /// the background and its file is written later through MediaFileCache::saveGenerated.
    /// `progress` may be null. True when built or started.
    virtual bool buildCache(bool& savesLater, WaveViewLoadListener* progress) = 0;
    /// Reads the data from the cache file at `path`; true when it was loaded.
    virtual bool loadCacheFile(const QString& path) = 0;
    /// Writes the data into the cache file at `path`.
    virtual void saveCacheFile(const QString& path) = 0;
    /// The full path of the entry's cache file of this kind (empty when the entry has no cache).
    virtual QString cacheFilePath(const MediaCacheEntry& entry) const = 0;
    /// Whether the entry's cache file of this kind is there and belongs to the source as it is.
    virtual bool isCacheFileValid(const MediaCacheEntry& entry) const = 0;
    /// Marks the entry's cache file of this kind present or not.
    virtual void setCacheFilePresent(MediaCacheEntry& entry, bool present) = 0;
};
