// MarkerDB: the cache-file registry (CacheFileDB). Per registered source file, one cache_files row
// with the names of its decoded-audio, peak and pitch cache files and their sizes when written.
//
// Cache file names are plain file names inside the media cache's folder. A name that is not (an
// absolute path, a name with a slash or "..") is never stored, and one read from the file is
// handed out as no name, so that a damaged or planted row can never make the media cache read or
// delete a file outside its folder.
#include "Engine/session/MarkerDB.h"
#include "Engine/session/MarkerDBFiles.h"

#include "Engine/filestore/MediaCacheEntry.h"
#include "Engine/filestore/MediaFileCache.h"
#include "core/Logger.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteStatement.h"

#include <exception>
#include <string>

namespace MarkerDBCache {

struct KindColumns
{
    const char* name;
    const char* size;
};

// The only source of the column names put into statement texts.
constexpr KindColumns kindColumns[MediaCacheEntry::numKinds] = {
    {"uncompressed_file", "uncompressed_size"},
    {"peak_file", "peak_size"},
    {"pitch_file", "pitch_size"},
};

bool isValidKind(int kind)
{
    return kind >= 0 && kind < MediaCacheEntry::numKinds;
}

// A stored name as the media cache may use it: a plain file name, else no name.
QString confinedName(const std::string& stored, int64_t fileId)
{
    const QString name = QString::fromStdString(stored);
    if (name.isEmpty() || MediaFileCache::isPlainFileName(name))
        return name;
    logWarning(QStringLiteral("Ignoring cache file name '%1' of file %2: not a file in the cache folder.")
                   .arg(name)
                   .arg(fileId));
    return QString();
}

} // namespace MarkerDBCache

bool MarkerDB::getCacheFiles(MediaCacheEntry& entry)
{
    if (!connection)
        return false;
    try {
        entry.sourcePath = normalizedFilePath(entry.sourcePath);
        const std::string& path = entry.sourcePath;
        int64_t size = 0;
        int64_t lastChange = 0;
        if (!getFileStamp(path, size, lastChange))
            size = -1; // no stored size can match a missing source

        {
            SqliteStatement find(*connection, "SELECT file_id, size, lastchange FROM files WHERE fullpath=?");
            find.bindText(1, path);
            if (find.step()) {
                entry.setFileId(find.getInt64(0), find.getInt64(1) == size && find.getInt64(2) == lastChange);
            } else {
                find.reset();
                // A new source has no cache files yet.
                entry.setFileId(registerFile(path, 0, 0, nullptr, false, false), true);
                return false;
            }
        }

        SqliteStatement files(*connection,
                              "SELECT uncompressed_file, peak_file, pitch_file, uncompressed_size, peak_size, "
                              "pitch_size FROM cache_files WHERE file_id=?");
        files.bindInt64(1, entry.fileId);
        if (!files.step()) {
            entry.clearNames();
            return true;
        }
        for (int kind = 0; kind < MediaCacheEntry::numKinds; ++kind)
            entry.setCachedName(kind, MarkerDBCache::confinedName(files.getText(kind), entry.fileId),
                                files.getInt64(kind + MediaCacheEntry::numKinds));
        return true;
    } catch (const std::exception& e) {
        logErrorf("Error getting cache files for %s: %s", entry.sourcePath.c_str(), e.what());
        return false;
    }
}

bool MarkerDB::setCacheFileName(int64_t fileId, const QString& name, int kind)
{
    if (fileId < 0 || !connection)
        return false;
    if (!MarkerDBCache::isValidKind(kind)) {
        logErrorf("Error in setCacheFileName: unknown cache file kind %d", kind);
        return false;
    }
    if (!MediaFileCache::isPlainFileName(name)) {
        logError(QStringLiteral("Error in setCacheFileName: '%1' is not a file name in the cache folder").arg(name));
        return false;
    }
    try {
        const std::string column = MarkerDBCache::kindColumns[kind].name;
        const std::string sql = "INSERT INTO cache_files (file_id, " + column +
                                ") VALUES (?,?) ON CONFLICT(file_id) DO UPDATE SET " + column + "=excluded." +
                                column;
        SqliteStatement upsert(*connection, sql);
        upsert.bindInt64(1, fileId);
        upsert.bindText(2, name.toStdString());
        upsert.execute();
        return true;
    } catch (const std::exception& e) {
        logErrorf("Error in setCacheFileName: %s", e.what());
        return false;
    }
}

bool MarkerDB::updateFileStamp(int64_t fileId)
{
    if (!connection)
        return false;
    try {
        SqliteStatement find(*connection, "SELECT fullpath, size, lastchange FROM files WHERE file_id=?");
        find.bindInt64(1, fileId);
        if (!find.step())
            return false;
        const std::string path = find.getText(0);
        const int64_t storedSize = find.getInt64(1);
        const int64_t storedChange = find.getInt64(2);
        find.reset();
        int64_t size = 0;
        int64_t lastChange = 0;
        if (!getFileStamp(path, size, lastChange))
            return false;
        if (size != storedSize || lastChange != storedChange) {
            SqliteStatement update(*connection, "UPDATE files SET size=?, lastchange=? WHERE file_id=?");
            update.bindInt64(1, size);
            update.bindInt64(2, lastChange);
            update.bindInt64(3, fileId);
            update.execute();
        }
        return true;
    } catch (const std::exception& e) {
        logErrorf("Error updating file %s", e.what());
        return false;
    }
}

bool MarkerDB::getMostRecentFiles(uint32_t n, std::set<int64_t>& fileIds)
{
    fileIds.clear();
    if (!connection)
        return false;
    try {
        SqliteStatement query(*connection,
                              "SELECT f.file_id FROM files f, cache_files cf WHERE f.file_id = cf.file_id "
                              "ORDER BY f.lastaccess DESC LIMIT ?;");
        query.bindInt64(1, static_cast<int64_t>(n));
        while (query.step())
            fileIds.insert(query.getInt64(0));
    } catch (const std::exception& e) {
        logErrorf("Error in getMostRecentFiles: %s", e.what());
        // A partial set must not decide what pruning deletes.
        fileIds.clear();
        return false;
    }
    return !fileIds.empty();
}

bool MarkerDB::updateCacheFileSize(int64_t fileId, int kind, int64_t size)
{
    if (!connection)
        return false;
    if (!MarkerDBCache::isValidKind(kind)) {
        logErrorf("Error in updateCacheFileSize: unknown cache file kind %d", kind);
        return false;
    }
    try {
        const std::string sql =
            std::string("UPDATE cache_files SET ") + MarkerDBCache::kindColumns[kind].size + "=? WHERE file_id=?";
        SqliteStatement update(*connection, sql);
        update.bindInt64(1, size);
        update.bindInt64(2, fileId);
        update.execute();
        return true;
    } catch (const std::exception& e) {
        logErrorf("Error in updateCacheFileSize: %s", e.what());
        return false;
    }
}

bool MarkerDB::clearCacheFilesTable()
{
    if (!connection)
        return false;
    try {
        connection->execute("DELETE FROM cache_files;");
        return true;
    } catch (const std::exception& e) {
        logErrorf("Error in clearCacheFilesTable: %s", e.what());
        return false;
    }
}

void MarkerDB::resetCachedFileSizes(int64_t fileId)
{
    if (!connection)
        return;
    try {
        SqliteStatement update(*connection,
                               "UPDATE cache_files SET uncompressed_size=0, peak_size=0, pitch_size=0  WHERE file_id=?");
        update.bindInt64(1, fileId);
        update.execute();
    } catch (const std::exception& e) {
        logErrorf("Error in resetCachedFileSizes: %s", e.what());
    }
}
