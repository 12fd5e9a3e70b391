// MediaFileCache: cache file names and the peak and pitch files of the cache generators.

#include "Engine/filestore/MediaFileCache.h"

#include "Engine/filestore/CacheFileDB.h"
#include "Engine/filestore/CacheGeneratorBase.h"
#include "Engine/filestore/MediaCacheEntry.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "core/IOFiles.h"
#include "core/IOTempFiles.h"
#include "core/Logger.h"

#include <QFileInfo>

namespace MediaFileCacheNamesImpl {

constexpr int maxBaseNameBytes = 150; // leaves room below the 255-byte name limit

} // namespace MediaFileCacheNamesImpl

QString MediaFileCache::kindSuffix(int kind)
{
    switch (kind) {
    case 0: return QStringLiteral(".wav");
    case 1: return QStringLiteral(".pf.bin");
    case 2: return QStringLiteral(".pc.bin");
    default: return QString();
    }
}

QString MediaFileCache::cacheBaseName(const QString& sourcePath)
{
    // The part after the last separator of either kind, so that no folder of the source leaks in.
    QString path = sourcePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString name = QFileInfo(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1)).completeBaseName();
    name.replace(QChar(0), QLatin1Char('_'));
    while (name.contains(QStringLiteral("..")))
        name.replace(QStringLiteral(".."), QStringLiteral("_"));
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('.'))) // the name goes on with ".XXXXXX"
        name.chop(1);
    while (name.toUtf8().size() > MediaFileCacheNamesImpl::maxBaseNameBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return name.isEmpty() ? QStringLiteral("media") : name;
}

bool MediaFileCache::makeFileName(MediaCacheEntry& entry, int kind)
{
    const QString suffix = kindSuffix(kind);
    const QString dir = folder();
    if (suffix.isEmpty() || dir.isEmpty())
        return false;
    IO::makePath(dir);
    const QString templateName = dir + cacheBaseName(QString::fromStdString(entry.sourcePath)) +
                                 QStringLiteral(".XXXXXX.") +
                                 QString::number(entry.fileId > 0 ? entry.fileId : 0) + suffix;
    QString name;
    if (IO::makeTempFile(templateName, &name).isEmpty() || !isPlainFileName(name)) {
        logError(QStringLiteral("Could not make a cache file name from '%1'.").arg(templateName));
        return false;
    }
    entry.names[kind] = name;
    entry.present[kind] = false;
    if (entry.database && entry.fileId >= 0)
        entry.database->setCacheFileName(entry.fileId, name, kind);
    return true;
}

bool MediaFileCache::loadOrBuild(MediaCacheEntry& entry, CacheGeneratorBase& generator,
                                 WaveViewLoadListener* progress)
{
    bool valid = generator.isCacheFileValid(entry);
    if (!valid) {
        if (!entry.assignNames())
            return false;
        valid = generator.isCacheFileValid(entry);
    }
    if (m_database)
        m_database->updateFileStamp(entry.fileId);
    const QString path = generator.cacheFilePath(entry);
    if (valid && generator.loadCacheFile(path))
        return true;

    bool savesLater = false;
    if (!generator.buildCache(savesLater, progress))
        return false;
    if (!savesLater) {
        if (progress && progress->isLoadCanceled())
            return false;
        if (!path.isEmpty()) {
            entry.saveGeneratedFile(generator, path);
            enforceLimit(entry);
        }
    }
    entry.matched = true;
    return true;
}

bool MediaFileCache::saveGenerated(MediaCacheEntry& entry, CacheGeneratorBase& generator)
{
    if (!entry.assignNames())
        return false;
    const QString path = generator.cacheFilePath(entry);
    if (path.isEmpty())
        return false;
    entry.saveGeneratedFile(generator, path);
    enforceLimit(entry);
    return true;
}
