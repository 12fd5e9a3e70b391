#include "Engine/filestore/MediaFileCache.h"

#include "Engine/filestore/CacheFileDB.h"
#include "Engine/filestore/MediaCacheEntry.h"
#include "Engine/filestore/RecordingTempFolders.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IOFiles.h"
#include "core/IOTempFiles.h"
#include "core/Logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace MediaFileCacheImpl {

QString folderName() { return QStringLiteral("tervane-hvk-Cache/"); }

// A real folder of this user, mode 0700 (created so when missing); never a link or a relative path.
bool isPrivateFolder(const QString& folder)
{
    return folder.startsWith(QLatin1Char('/')) && RecordingTempFolders::ensurePrivateFolder(folder.toStdString());
}

} // namespace MediaFileCacheImpl

MediaFileCache::MediaFileCache(Options::SkarnelOptions* options, CacheFileDB* database)
    : m_options(options), m_database(database)
{
}

void MediaFileCache::setFolder(const QString& configuredFolder)
{
    const QString before = m_folder;
    m_configuredFolder = configuredFolder;
    m_folder = cacheFolder();
    if (!before.isEmpty() && before != m_folder)
        takeFilesInUseFrom(before);
}

void MediaFileCache::takeFilesInUseFrom(const QString& before)
{
    const QStringList names = m_filesInUse ? m_filesInUse() : QStringList();
    // Only out of a real folder of this user: never through a link someone planted since.
    if (names.isEmpty() || !QFileInfo(before).isDir() || !MediaFileCacheImpl::isPrivateFolder(before))
        return;
    const QString after = folder();
    if (after.isEmpty() || after == before)
        return;
    for (const QString& name : names) {
        const QString source = before + name;
        const QFileInfo info(source);
        if (!isPlainFileName(name) || !info.isFile() || info.isSymLink())
            continue;
        // A rename keeps the open documents' handles; across file systems QFile copies.
        if (!QFile::rename(source, after + name))
            logError(QStringLiteral("Could not move the cache file '%1' into '%2'.").arg(source, after));
    }
}

QString MediaFileCache::folder()
{
    if (m_folder.isEmpty())
        m_folder = cacheFolder();
    if (MediaFileCacheImpl::isPrivateFolder(m_folder))
        return m_folder;
    // The name is held by a link, a file or another user's folder (or cannot be made): writing or
    // clearing there could reach another folder, so this run uses a private folder of the user.
    const QString wanted = m_folder;
    m_folder.clear();
    const QString userBase = QString::fromStdString(RecordingTempFolders::userBaseFolder());
    const QString privateTemp = IO::privateTempPath();
    const QStringList fallbacks = {userBase.isEmpty() ? QString() : userBase + MediaFileCacheImpl::folderName(),
                                   privateTemp.isEmpty() ? QString() : privateTemp + QLatin1Char('/') +
                                                                           MediaFileCacheImpl::folderName()};
    for (const QString& candidate : fallbacks) {
        if (candidate != wanted && MediaFileCacheImpl::isPrivateFolder(candidate)) {
            m_folder = candidate;
            break;
        }
    }
    logError(QStringLiteral("The media cache folder '%1' is not a private folder of this user; using '%2'.")
                 .arg(wanted, m_folder));
    return m_folder;
}

QString MediaFileCache::cacheFolder() const
{
    const QString base = QString::fromStdString(RecordingTempFolders::baseFolder(m_configuredFolder.toStdString()));
    return base.isEmpty() ? QString() : base + MediaFileCacheImpl::folderName();
}

QString MediaFileCache::tempFolder()
{
    const QString cache = folder();
    return cache.isEmpty() ? QString() : cache + QStringLiteral("temp/");
}

void MediaFileCache::clear()
{
    // The configured folder and, after a fall-back, the one this run used.
    QStringList folders{cacheFolder()};
    if (!m_folder.isEmpty() && !folders.contains(m_folder))
        folders << m_folder;
    for (const QString& cache : folders) {
        if (!cache.isEmpty() && !IO::removeFolder(cache))
            logError(QStringLiteral("Could not remove the media cache folder '%1'.").arg(cache));
    }
    if (m_database)
        m_database->clearCacheFilesTable();
}

void MediaFileCache::prune()
{
    logMessage("prune cache");
    const QString dir = folder();
    if (dir.isEmpty())
        return; // QDir("") would list the working folder
    // Only the folder's own entries are candidates: a name from the listing never leads elsewhere.
    const QStringList files = QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot);
    if (files.isEmpty() || !m_database)
        return;
    const Options::SkarnelOptions& options = m_options ? *m_options : Options::SkarnelOptions::getInstance();
    std::set<int64_t> keep;
    if (!m_database->getMostRecentFiles(static_cast<uint32_t>(std::max(options.numCachedConvertedFiles, 0)), keep))
        return;
    for (const QString& name : files) {
        const int64_t id = fileIdFromName(name);
        if (id >= 0 && keep.count(id) != 0)
            continue;
        QFile::remove(dir + name);
    }
}

void MediaFileCache::enforceLimit(const MediaCacheEntry& added)
{
    const QString dir = folder();
    if (dir.isEmpty() || !m_database)
        return;
    const QStringList files = QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot);
    const Options::SkarnelOptions& options = m_options ? *m_options : Options::SkarnelOptions::getInstance();
    const int limit = std::max(options.numCachedConvertedFiles, 0);
    std::set<int64_t> keep;
    if (files.isEmpty() || !m_database->getMostRecentFiles(static_cast<uint32_t>(limit), keep))
        return;
    keep.insert(added.fileId);
    QStringList inUse = m_filesInUse ? m_filesInUse() : QStringList();
    for (const QString& name : added.names)
        inUse << name;
    int removed = 0;
    for (const QString& name : files) {
        const int64_t id = fileIdFromName(name);
        if ((id >= 0 && keep.count(id) != 0) || inUse.contains(name))
            continue;
        if (QFile::remove(dir + name))
            ++removed;
    }
    if (removed > 0)
        logMessage(QStringLiteral("The media cache keeps the files of %1 media files at most: %2 files of older ones "
                                  "were removed.")
                       .arg(limit)
                       .arg(removed));
}

void MediaFileCache::deleteFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return;
    if (file.remove())
        logMessage(QStringLiteral("Deleted file '%1'.").arg(path));
    else
        logError(QStringLiteral("Failed to delete file '%1' - %2.").arg(path, file.errorString()));
}

int64_t MediaFileCache::fileIdFromName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("(\\d++)\\.(wav|pf\\.bin|pc\\.bin)$"));
    QRegularExpressionMatchIterator it = pattern.globalMatch(name);
    QRegularExpressionMatch last;
    while (it.hasNext())
        last = it.next();
    if (!last.hasMatch())
        return -1;
    bool ok = false;
    const qlonglong id = last.captured(1).toLongLong(&ok);
    return ok ? id : -1;
}

bool MediaFileCache::isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QStringLiteral("..")) && !name.contains(QChar(0));
}
