#include "Engine/filestore/MediaCacheEntry.h"

#include "Engine/filestore/MediaFileCache.h"

#include <QFileInfo>

MediaCacheEntry::MediaCacheEntry(const char* sourcePath_, MediaFileCache* cache_, CacheFileDB* database_)
    : sourcePath(sourcePath_ ? sourcePath_ : ""), cache(cache_), database(database_)
{
}

MediaCacheEntry::MediaCacheEntry(const std::string& sourcePath_, MediaFileCache* cache_, CacheFileDB* database_)
    : sourcePath(sourcePath_), cache(cache_), database(database_)
{
}

MediaCacheEntry::MediaCacheEntry(const QString& sourcePath_, MediaFileCache* cache_, CacheFileDB* database_)
    : sourcePath(sourcePath_.toStdString()), cache(cache_), database(database_)
{
}

void MediaCacheEntry::setSourcePath(const char* path)
{
    MediaFileCache* keptCache = cache;
    CacheFileDB* keptDatabase = database;
    *this = MediaCacheEntry(path, keptCache, keptDatabase);
}

void MediaCacheEntry::setSourcePath(const QString& path)
{
    setSourcePath(path.toStdString().c_str());
}

void MediaCacheEntry::setFileId(int64_t id, bool isMatched)
{
    clearNames();
    fileId = id;
    matched = isMatched;
}

void MediaCacheEntry::clearNames()
{
    for (int kind = 0; kind < numKinds; ++kind) {
        names[kind].clear();
        present[kind] = false;
    }
}

void MediaCacheEntry::setCachedName(int kind, const QString& name, int64_t recordedSize)
{
    if (kind < 0 || kind >= numKinds)
        return;
    present[kind] = false;
    names[kind] = MediaFileCache::isPlainFileName(name) ? name : QString();
    if (names[kind].isEmpty() || !cache)
        return;
    const QString path = cache->folder() + names[kind];
    const QFileInfo info(path);
    if (!info.exists())
        return;
    if ((matched && recordedSize == info.size()) || acceptExisting)
        present[kind] = true;
    else
        cache->deleteFile(path);
}
