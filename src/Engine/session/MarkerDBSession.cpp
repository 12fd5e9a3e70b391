// MarkerDB: the session-restore records. One app_instances row per run of the program, one
// app_sessions row per open file session of that run, one app_files row per component file of a
// session. A run that ends normally deletes its instance row (and through the foreign keys every
// session and component-file row of it); the rows of a run that crashed stay for the next run.
#include "Engine/session/MarkerDB.h"

#include "core/Logger.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteStatement.h"

#include <exception>

int64_t MarkerDB::openNewAppInstance()
{
    if (!connection)
        return -1;
    try {
        // AUTOINCREMENT: an id is never handed out twice in the life of the file, even after the
        // newest instance row was deleted.
        connection->execute("INSERT INTO app_instances (createtime) VALUES (julianday('now'));");
        return connection->lastInsertRowId();
    } catch (const std::exception& e) {
        logErrorf("Error in openNewAppInstance: %s", e.what());
        return -1;
    }
}

bool MarkerDB::hasOpenAppInstance(int64_t instanceId, std::string& createTime)
{
    createTime.clear();
    if (!connection)
        return false;
    try {
        SqliteStatement query(*connection,
                              "select strftime('%Y-%m-%d %H:%M:%f', createtime, 'localtime') from "
                              "app_instances WHERE process_id=?;");
        query.bindInt64(1, instanceId);
        if (!query.step())
            return false;
        createTime = query.getText(0);
        return true;
    } catch (const std::exception& e) {
        logErrorf("Error in hasOpenAppInstance: %s", e.what());
        createTime.clear();
        return false;
    }
}

void MarkerDB::closeAppInstance(int64_t instanceId)
{
    if (!connection)
        return;
    try {
        SqliteStatement remove(*connection, "DELETE FROM app_instances WHERE process_id=?; ");
        remove.bindInt64(1, instanceId);
        remove.execute();
    } catch (const std::exception& e) {
        logErrorf("Error in closeAppInstance: %s", e.what());
    }
}

bool MarkerDB::getOpenAppInstanceIDs(std::vector<int64_t>& instanceIds)
{
    instanceIds.clear();
    if (!connection)
        return false;
    try {
        SqliteStatement query(*connection, "SELECT process_id FROM app_instances ORDER BY process_id;");
        while (query.step())
            instanceIds.push_back(query.getInt64(0));
    } catch (const std::exception& e) {
        logErrorf("Error in getOpenAppInstanceIDs: %s", e.what());
        instanceIds.clear();
    }
    return !instanceIds.empty();
}

bool MarkerDB::getSessionsForInstance(int64_t instanceId, std::vector<int64_t>& sessionIds)
{
    sessionIds.clear();
    if (!connection)
        return false;
    try {
        SqliteStatement query(*connection,
                              "SELECT session_id FROM app_sessions WHERE process_id=? ORDER BY session_id;");
        query.bindInt64(1, instanceId);
        while (query.step())
            sessionIds.push_back(query.getInt64(0));
    } catch (const std::exception& e) {
        logErrorf("Error in getSessionsForInstance: %s", e.what());
        sessionIds.clear();
    }
    return !sessionIds.empty();
}

int64_t MarkerDB::openFileSession(int64_t instanceId)
{
    if (!connection)
        return 0;
    try {
        SqliteStatement insert(*connection, "INSERT INTO app_sessions (process_id) VALUES(?); ");
        insert.bindInt64(1, instanceId);
        insert.execute();
        return connection->lastInsertRowId();
    } catch (const std::exception& e) {
        logErrorf("Error in openFileSession: %s", e.what());
        return 0;
    }
}

int MarkerDB::getSessionRestoreAttempts(int64_t sessionId)
{
    if (!connection)
        return 0;
    try {
        SqliteStatement query(*connection, "SELECT restore_attempts FROM app_sessions WHERE session_id=?;");
        query.bindInt64(1, sessionId);
        return query.step() ? query.getInt(0) : 0;
    } catch (const std::exception& e) {
        logErrorf("Error in getSessionRestoreAttempts: %s", e.what());
        return 0;
    }
}

void MarkerDB::incrementSessionRestoreAttempts(int64_t sessionId)
{
    if (!connection)
        return;
    try {
        SqliteStatement update(*connection,
                               "UPDATE app_sessions SET restore_attempts = restore_attempts + 1 WHERE session_id=?;");
        update.bindInt64(1, sessionId);
        update.execute();
    } catch (const std::exception& e) {
        logErrorf("Error in incrementSessionRestoreAttempts: %s", e.what());
    }
}

void MarkerDB::resetSessionRestoreAttempts(int64_t sessionId)
{
    if (!connection)
        return;
    try {
        SqliteStatement update(*connection, "UPDATE app_sessions SET restore_attempts = 0 WHERE session_id=?;");
        update.bindInt64(1, sessionId);
        update.execute();
    } catch (const std::exception& e) {
        logErrorf("Error in resetSessionRestoreAttempts: %s", e.what());
    }
}

bool MarkerDB::updateFileSession(int64_t sessionId, bool modified, const char* path, const char* xml,
                                 int32_t loadedFileNum, int32_t recordedFileNum, int32_t recordedFileSize)
{
    if (!connection)
        return false;
    if (!xml && !path)
        return true;
    try {
        if (xml) {
            // The state XML carries the document path itself; the path argument is not written.
            SqliteStatement update(*connection,
                                   "UPDATE app_sessions SET xml=?, loadedfilenum=?, recordedfilenum=?, "
                                   "recordedfilesize=?, is_modified=? WHERE session_id=?; ");
            update.bindText(1, xml);
            update.bindInt(2, loadedFileNum);
            update.bindInt(3, recordedFileNum);
            update.bindInt(4, recordedFileSize);
            update.bindInt(5, modified ? 1 : 0);
            update.bindInt64(6, sessionId);
            update.execute();
        } else {
            SqliteStatement update(*connection,
                                   "UPDATE app_sessions SET fullpath=?, is_modified=? WHERE session_id=?; ");
            update.bindText(1, path);
            update.bindInt(2, modified ? 1 : 0);
            update.bindInt64(3, sessionId);
            update.execute();
        }
    } catch (const std::exception& e) {
        logErrorf("Error in updateFileSession: %s", e.what());
        return false;
    }
    return true;
}

bool MarkerDB::getFileSessionData(int64_t sessionId, bool& modified, std::string& path, std::string& xml,
                                  std::vector<SessionFile>& files, int32_t& loadedFileNum,
                                  int32_t& recordedFileNum, int32_t& recordedFileSize)
{
    path.clear();
    xml.clear();
    files.clear();
    loadedFileNum = -1;
    recordedFileNum = -1;
    if (!connection)
        return false;
    try {
        SqliteStatement session(*connection,
                                "SELECT fullpath, xml, is_modified, loadedfilenum, recordedfilenum, "
                                "recordedfilesize FROM app_sessions WHERE session_id = ?");
        session.bindInt64(1, sessionId);
        if (session.step()) {
            path = session.getText(0);
            xml = session.getText(1);
            modified = session.getInt(2) != 0;
            loadedFileNum = session.getInt(3);
            recordedFileNum = session.getInt(4);
            recordedFileSize = session.getInt(5);
        }
        SqliteStatement components(*connection,
                                   "SELECT filenumber, fullpath, is_temp FROM app_files WHERE session_id = ?");
        components.bindInt64(1, sessionId);
        while (components.step()) {
            SessionFile file;
            file.fileNumber = components.getInt(0);
            file.path = components.getText(1);
            file.isTemp = components.getInt(2) != 0;
            files.push_back(std::move(file));
        }
        return true;
    } catch (const std::exception& e) {
        logErrorf("Error in getFileSessionData %lli: %s", static_cast<long long>(sessionId), e.what());
        return false;
    }
}

void MarkerDB::closeFileSession(int64_t sessionId)
{
    if (!connection)
        return;
    try {
        SqliteStatement remove(*connection, "DELETE FROM app_sessions WHERE session_id=?; ");
        remove.bindInt64(1, sessionId);
        remove.execute();
    } catch (const std::exception& e) {
        logErrorf("Error in closeFileSession: %s", e.what());
    }
}

int64_t MarkerDB::openAppFile(int64_t sessionId, int32_t fileNumber, bool writeable, bool temporary,
                              const char* path)
{
    if (!connection)
        return 0;
    try {
        SqliteStatement insert(*connection,
                               "INSERT INTO app_files (session_id, filenumber, writeable, is_temp, fullpath) "
                               "VALUES(?,?,?,?,?); ");
        insert.bindInt64(1, sessionId);
        insert.bindInt(2, fileNumber);
        insert.bindInt(3, writeable ? 1 : 0);
        insert.bindInt(4, temporary ? 1 : 0);
        if (path)
            insert.bindText(5, path);
        else
            insert.bindNull(5); // refused by NOT NULL: a component file without a path is no record
        insert.execute();
        return connection->lastInsertRowId();
    } catch (const std::exception& e) {
        logErrorf("Error in openAppFile: %s", e.what());
        return 0;
    }
}

void MarkerDB::closeAppFile(int64_t appFileId)
{
    if (!connection)
        return;
    try {
        SqliteStatement remove(*connection, "DELETE FROM app_files WHERE file_id=?; ");
        remove.bindInt64(1, appFileId);
        remove.execute();
    } catch (const std::exception& e) {
        logErrorf("Error in closeAppFile: %s", e.what());
    }
}

bool MarkerDB::getAppFileOwners(const char* path, std::vector<AppFileOwner>& owners)
{
    owners.clear();
    if (!connection || !path)
        return false;
    try {
        SqliteStatement query(*connection,
                              "SELECT s.session_id, s.process_id FROM app_files f JOIN app_sessions s "
                              "ON s.session_id = f.session_id WHERE f.fullpath = ? ORDER BY s.session_id;");
        query.bindText(1, path);
        while (query.step())
            owners.push_back({query.getInt64(0), query.getInt64(1)});
    } catch (const std::exception& e) {
        logErrorf("Error in getAppFileOwners: %s", e.what());
        owners.clear();
    }
    return !owners.empty();
}
