// MarkerDB: the file registry. Each sound file is registered once under its normalised path, with
// its stamp (size, modification time), sample rate, length, last access and an optional XML text;
// each registered file also has its path in the full-text table file_desc and at least one marker
// (the whole-file marker given at registration).
#include "Engine/session/MarkerDB.h"
#include "Engine/session/MarkerDBFiles.h"

#include "core/IOPaths.h"
#include "core/Logger.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteError.h"
#include "platform/sqlite/SqliteStatement.h"
#include "platform/sqlite/SqliteTransaction.h"

#include <QDateTime>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <exception>

namespace MarkerDBFiles {

constexpr const char* selectByPath = "SELECT file_id FROM files WHERE fullpath = ?";

std::string lastComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace MarkerDBFiles

std::string normalizedFilePath(const std::string& path, std::string* fileName)
{
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    std::string result = IO::absoluteFilePath(slashed);
    // The absolute form drops a final slash; keep it so that "a folder/" never names a file.
    if (!slashed.empty() && slashed.back() == '/' && !result.empty() && result.back() != '/')
        result += '/';
    if (fileName)
        *fileName = MarkerDBFiles::lastComponent(result);
    return result;
}

std::string normalizedFilePath(const char* path, std::string* fileName)
{
    return normalizedFilePath(std::string(path ? path : ""), fileName);
}

bool getFileStamp(const std::string& path, int64_t& size, int64_t& lastChange, std::string* fileName)
{
    if (fileName) {
        std::string slashed = path;
        std::replace(slashed.begin(), slashed.end(), '\\', '/');
        *fileName = MarkerDBFiles::lastComponent(slashed);
    }
    const QFileInfo info(QString::fromStdString(path));
    if (path.empty() || !info.exists()) {
        size = 0;
        lastChange = 0;
        return false;
    }
    size = info.size();
    lastChange = info.lastModified().toMSecsSinceEpoch();
    return true;
}

int64_t MarkerDB::registerFile(const std::string& path, int32_t samplingRate, int64_t numFrames,
                               std::string* xml, bool updateStamp, bool requireExists)
{
    if (!connection)
        return -1;
    try {
        int64_t fileId = -1;
        {
            SqliteStatement find(*connection, "SELECT file_id, xml FROM files WHERE fullpath = ?");
            find.bindText(1, path);
            if (find.step()) {
                fileId = find.getInt64(0);
                if (xml)
                    *xml = find.getText(1);
            }
        }
        int64_t size = 0;
        int64_t lastChange = 0;
        std::string fileName;
        const bool exists = getFileStamp(path, size, lastChange, &fileName);
        if (requireExists && !exists)
            return -1;
        if (fileName.empty())
            return -1;

        if (fileId >= 0) {
            if (updateStamp) {
                SqliteStatement update(*connection,
                                       "UPDATE files SET size=?, lastchange=?, lastaccess=julianday('now'), "
                                       "numframes=? WHERE file_id=?");
                update.bindInt64(1, size);
                update.bindInt64(2, lastChange);
                update.bindInt64(3, numFrames);
                update.bindInt64(4, fileId);
                update.execute();
            } else {
                SqliteStatement touch(*connection, "UPDATE files SET lastaccess=julianday('now') WHERE file_id=?");
                touch.bindInt64(1, fileId);
                touch.execute();
            }
            return fileId;
        }

        // Not in one transaction: the repairs of the next open complete a file whose path entry
        // or whole-file marker went missing after the first insert.
        SqliteStatement insert(*connection,
                               "INSERT INTO files (fullpath, filename, size, lastchange, lastaccess, "
                               "samplingrate, numframes) VALUES(?,?,?,?, julianday('now'), ?, ?)");
        insert.bindText(1, path);
        insert.bindText(2, fileName);
        insert.bindInt64(3, size);
        insert.bindInt64(4, lastChange);
        insert.bindInt(5, samplingRate);
        insert.bindInt64(6, numFrames);
        insert.execute();
        SqliteStatement desc(*connection, "INSERT INTO file_desc (rowid, fullpath) VALUES ( last_insert_rowid(), ? );");
        desc.bindText(1, path);
        desc.execute();
        SqliteStatement find(*connection, MarkerDBFiles::selectByPath);
        find.bindText(1, path);
        fileId = find.executeInt64();
        addWholeFileMarker(fileId);
        return fileId;
    } catch (const std::exception& e) {
        logErrorf("Error opening file %s: %s", path.c_str(), e.what());
        return -1;
    }
}

int64_t MarkerDB::registerFileAtPath(const char* path, int32_t samplingRate, int64_t numFrames,
                                     std::string* xml, bool updateStamp)
{
    return registerFile(normalizedFilePath(path), samplingRate, numFrames, xml, updateStamp, true);
}

int64_t MarkerDB::getFileID(const char* path)
{
    if (!connection)
        return -1;
    try {
        SqliteStatement find(*connection, MarkerDBFiles::selectByPath);
        find.bindText(1, normalizedFilePath(path));
        return find.step() ? find.getInt64(0) : -1;
    } catch (const std::exception& e) {
        logErrorf("Error getting fileID %s: %s", path ? path : "", e.what());
        return -1;
    }
}

bool MarkerDB::changeFilePath(int64_t fileId, const char* newPath)
{
    if (!connection)
        return false;
    try {
        SqliteTransaction transaction(*connection);
        std::string fileName;
        const std::string path = normalizedFilePath(newPath, &fileName);
        if (!moveFileRecord(fileId, path, fileName))
            return false;
        transaction.commit();
        return true;
    } catch (const std::exception& e) {
        logErrorf("Error in changeFilePath file %s: %s", newPath ? newPath : "", e.what());
        return false;
    }
}

bool MarkerDB::moveFileRecord(int64_t fileId, const std::string& path, const std::string& fileName)
{
    if (fileName.empty())
        return false; // names no file
    {
        SqliteStatement find(*connection, MarkerDBFiles::selectByPath);
        find.bindText(1, path);
        if (find.step())
            return false; // the path belongs to a record already (this one or another)
    }
    SqliteStatement update(*connection, "UPDATE files SET fullpath=?, filename=? WHERE file_id=?");
    update.bindText(1, path);
    update.bindText(2, fileName);
    update.bindInt64(3, fileId);
    update.execute();
    // No such record: nothing carries the new path, and no path entry may be made for it.
    if (connection->changes() == 0)
        return false;

    SqliteStatement findDesc(*connection, "SELECT rowid FROM file_desc m WHERE m.rowid=?");
    findDesc.bindInt64(1, fileId);
    const bool hasDesc = findDesc.step();
    findDesc.reset();
    SqliteStatement writeDesc(*connection, hasDesc ? "UPDATE file_desc SET fullpath=? WHERE rowid=?"
                                                   : "INSERT INTO file_desc (fullpath, rowid) VALUES (?,?)");
    writeDesc.bindText(1, path);
    writeDesc.bindInt64(2, fileId);
    writeDesc.execute();
    return true;
}

void MarkerDB::deleteFileEntries(int64_t fileId)
{
    if (!connection)
        throw SqliteError("database is not open", SQLITE_MISUSE);
    // The markers and the cache_files row follow the files row through their foreign keys.
    for (const char* sql : {"DELETE FROM file_desc WHERE rowid=?",
                            "DELETE FROM marker_desc WHERE rowid IN (SELECT marker_id FROM markers WHERE file_id=?)",
                            "DELETE FROM files WHERE file_id=?"}) {
        SqliteStatement remove(*connection, sql);
        remove.bindInt64(1, fileId);
        remove.execute();
    }
}

void MarkerDB::deleteEntriesForFile(int64_t fileId)
{
    if (!connection)
        return;
    try {
        SqliteTransaction transaction(*connection);
        deleteFileEntries(fileId);
        transaction.commit();
    } catch (const std::exception& e) {
        logErrorf("Error deleting entries for file: %s", e.what());
    }
}

bool MarkerDB::getXml(int64_t fileId, std::string& xml)
{
    if (!connection)
        return false;
    try {
        SqliteStatement query(*connection, "SELECT xml FROM files WHERE file_id = ?");
        query.bindInt64(1, fileId);
        if (query.step())
            xml = query.getText(0);
        return true;
    } catch (const std::exception& e) {
        logErrorf("Error getting xml for file %lli: %s", static_cast<long long>(fileId), e.what());
        return false;
    }
}
