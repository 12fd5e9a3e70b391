// MarkerDB: statistics of the file registry and clean-up of old entries. Files open in this run
// (listed in temp.tmp_active_files) are never listed for deletion and never deleted.
#include "Engine/session/MarkerDB.h"

#include "core/Logger.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteError.h"
#include "platform/sqlite/SqliteStatement.h"
#include "platform/sqlite/SqliteTransaction.h"

#include <sqlite3.h>

#include <exception>
#include <string>

// A file carrying only its whole-file marker with an empty (or blank) description is not
// annotated; more than one marker, or any marker with a description, is.
const char* const MarkerDB::fileIsAnnotated =
    "( (SELECT COUNT(*) FROM markers mk WHERE mk.file_id = f.file_id) > 1   OR EXISTS (SELECT 1 FROM markers mk, "
    "marker_desc mdsc              WHERE mk.file_id = f.file_id AND mk.marker_id = mdsc.rowid AND "
    "TRIM(mdsc.description) <> '') )";

bool MarkerDB::getDatabaseStats(DatabaseStats& stats)
{
    stats = DatabaseStats();
    if (!connection)
        return false;
    try {
        stats.numFiles = connection->executeInt64("SELECT COUNT(*) FROM files;");
        stats.numMarkers = connection->executeInt64("SELECT COUNT(*) FROM markers;");
        stats.numAnnotatedFiles =
            connection->executeInt64(std::string("SELECT COUNT(*) FROM files f WHERE ") + fileIsAnnotated + ";");
    } catch (const std::exception& e) {
        logErrorf("Error in getDatabaseStats: %s", e.what());
        return false;
    }
    try {
        stats.sizeInBytes =
            connection->executeInt64("PRAGMA page_count;") * connection->executeInt64("PRAGMA page_size;");
    } catch (const std::exception& e) {
        logErrorf("Error in getDatabaseStats: %s", e.what());
        return false;
    }
    return true;
}

bool MarkerDB::getAllFilePaths(std::vector<FileEntry>& entries)
{
    entries.clear();
    if (!connection)
        return false;
    try {
        SqliteStatement query(*connection, std::string("SELECT f.file_id, f.fullpath, ") + fileIsAnnotated +
                                               " AS annotated FROM files f WHERE f.file_id NOT IN (SELECT file_id "
                                               "FROM temp.tmp_active_files) ORDER BY f.lastaccess DESC");
        while (query.step()) {
            FileEntry entry;
            entry.fileId = query.getInt64(0);
            entry.path = query.getText(1);
            entry.annotated = query.getInt(2) != 0;
            entries.push_back(std::move(entry));
        }
        return true;
    } catch (const std::exception& e) {
        logErrorf("Error in getAllFilePaths: %s", e.what());
        return false;
    }
}

bool MarkerDB::getFilesNotAccessedInDays(int32_t days, bool keepAnnotated, std::vector<int64_t>& fileIds)
{
    fileIds.clear();
    if (!connection)
        return false;
    try {
        std::string sql = "SELECT f.file_id FROM files f WHERE f.file_id NOT IN (SELECT file_id FROM "
                          "temp.tmp_active_files) AND f.lastaccess < julianday('now', ?)";
        if (keepAnnotated)
            sql += std::string(" AND NOT ") + fileIsAnnotated;
        sql += " ORDER BY f.lastaccess DESC";
        SqliteStatement query(*connection, sql);
        // The age travels as a bound date modifier, e.g. "-30 days".
        query.bindText(1, "-" + std::to_string(days) + " days");
        while (query.step())
            fileIds.push_back(query.getInt64(0));
        return true;
    } catch (const std::exception& e) {
        logErrorf("Error in getFilesNotAccessedInDays: %s", e.what());
        return false;
    }
}

int MarkerDB::deleteFiles(const std::vector<int64_t>& fileIds)
{
    if (!connection)
        return 0;
    try {
        SqliteTransaction transaction(*connection);
        int deleted = 0;
        for (int64_t fileId : fileIds) {
            if (isFileActive(fileId))
                continue;
            deleteFileEntries(fileId);
            ++deleted;
        }
        transaction.commit();
        return deleted;
    } catch (const std::exception& e) {
        logErrorf("Error in deleteFiles: %s", e.what());
        return 0;
    }
}

void MarkerDB::vacuum()
{
    if (!connection)
        return;
    try {
        connection->execute("VACUUM;");
    } catch (const std::exception& e) {
        logErrorf("Error in vacuum: %s", e.what());
    }
}

bool MarkerDB::isFileActive(int64_t fileId)
{
    if (!connection)
        throw SqliteError("database is not open", SQLITE_MISUSE);
    SqliteStatement query(*connection, "SELECT 1 FROM temp.tmp_active_files WHERE file_id=?");
    query.bindInt64(1, fileId);
    return query.step();
}
