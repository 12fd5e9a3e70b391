#include "Engine/filestore/MediaCacheEntry.h"

#include "Engine/filestore/CacheFileDB.h"
#include "Engine/filestore/CacheGeneratorBase.h"
#include "Engine/filestore/MediaFileCache.h"
#include "core/IOFiles.h"

#include <QFileInfo>

namespace MediaCacheEntryImpl {

bool isKind(int kind)
{
    return kind >= 0 && kind < MediaCacheEntry::numKinds;
}

} // namespace MediaCacheEntryImpl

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

bool MediaCacheEntry::assignNames()
{
    if (!cache || sourcePath.empty())
        return false;
    if (database)
        database->getCacheFiles(*this);
    for (int kind = 0; kind < numKinds; ++kind) {
        if (names[kind].isEmpty())
            cache->makeFileName(*this, kind);
    }
    return true;
}

bool MediaCacheEntry::lookUpNames()
{
    return assignNames() && !names[0].isEmpty();
}

QString MediaCacheEntry::filePath(int kind) const
{
    if (!cache || !MediaCacheEntryImpl::isKind(kind) || names[kind].isEmpty())
        return QString();
    const QString folder = cache->folder();
    return folder.isEmpty() ? QString() : folder + names[kind];
}

bool MediaCacheEntry::hasFile(int kind) const
{
    if (fileId < 0 || !matched || !MediaCacheEntryImpl::isKind(kind) || !present[kind])
        return false;
    const QString path = filePath(kind);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString MediaCacheEntry::newDecodedFilePath()
{
    if (!cache || !cache->makeFileName(*this, 0))
        return QString();
    return decodedFilePath();
}

void MediaCacheEntry::registerDecodedFile()
{
    if (!cache || !database || !IO::fileExists(sourcePath))
        return;
    MediaCacheEntry lookup(sourcePath, cache, database);
    lookup.acceptExisting = true;
    database->getCacheFiles(lookup);
    fileId = lookup.fileId;
    if (fileId < 0)
        return;
    if (lookup.names[0].isEmpty() && !names[0].isEmpty())
        database->setCacheFileName(fileId, names[0], 0);
    if (!lookup.matched)
        database->updateFileStamp(fileId);
    matched = true;
    const QString path = decodedFilePath();
    setDecodedFileSize(path.isEmpty() ? 0 : QFileInfo(path).size());
}

void MediaCacheEntry::setDecodedFileSize(int64_t size)
{
    present[0] = size > 0;
    if (database)
        database->updateCacheFileSize(fileId, 0, size);
}

bool MediaCacheEntry::refresh()
{
    matched = false;
    if (database)
        database->getCacheFiles(*this);
    return hasDecodedFile();
}

void MediaCacheEntry::saveGeneratedFile(CacheGeneratorBase& generator, const QString& path)
{
    const int kind = generator.cacheKind();
    IO::createParentFolder(path);
    generator.saveCacheFile(path);
    const QFileInfo info(path);
    const int64_t size = info.isFile() ? info.size() : 0;
    if (database && database->isOpen())
        database->updateCacheFileSize(fileId, kind, size);
    if (MediaCacheEntryImpl::isKind(kind))
        present[kind] = size > 0;
}
