#include "Engine/filestore/MediaFileCache.h"

#include "Engine/filestore/CacheFileDB.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IOPaths.h"
#include "core/IOTempFiles.h"
#include "core/Logger.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <set>

MediaFileCache::MediaFileCache(Options::SkarnelOptions* options, CacheFileDB* database)
    : m_options(options), m_database(database)
{
}

void MediaFileCache::setFolder(const QString& configuredFolder)
{
    m_configuredFolder = configuredFolder;
    m_folder = cacheFolder();
}

QString MediaFileCache::folder()
{
    if (m_folder.isEmpty())
        m_folder = cacheFolder();
    return m_folder;
}

QString MediaFileCache::cacheFolder() const
{
    const QString base = m_configuredFolder.isEmpty() ? IO::tempPath() : m_configuredFolder;
    return IO::withTrailingSlash(base) + QStringLiteral("tervane-hvk-Cache/");
}

void MediaFileCache::prune()
{
    logMessage("prune cache");
    const QString dir = folder();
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
