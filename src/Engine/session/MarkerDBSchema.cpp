#include "Engine/session/MarkerDBSchema.h"

#include "Engine/session/MarkerDB.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteStatement.h"

namespace MarkerDBSchema {

std::string ftsTrigramStatement(const char* tableAndColumn)
{
    return std::string("CREATE VIRTUAL TABLE ") + tableAndColumn + ", " + trigramClause + ");";
}

std::string markerDescStatement()
{
    return ftsTrigramStatement("marker_desc USING fts5(description");
}

std::string fileDescStatement()
{
    return ftsTrigramStatement("file_desc USING fts5(fullpath");
}

bool hasSchemaObject(SqliteConnection& connection, const char* name)
{
    SqliteStatement count(connection, "SELECT COUNT(*) FROM sqlite_master WHERE name=?;");
    count.bindText(1, name);
    return count.executeInt() != 0;
}

int readOrStampVersion(SqliteConnection& connection, int version)
{
    connection.execute("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER);");
    if (connection.executeInt("SELECT COUNT(*) FROM meta WHERE key='version';") == 0) {
        SqliteStatement insert(connection, "INSERT INTO meta (key, value) VALUES ('version',?);");
        insert.bindInt(1, version);
        insert.execute();
    }
    return connection.executeInt("SELECT value FROM meta WHERE key='version';");
}

void createCoreTables(SqliteConnection& connection)
{
    connection.execute("CREATE TABLE IF NOT EXISTS files   (file_id   INTEGER PRIMARY KEY, fullpath TEXT UNIQUE, "
                       "filename TEXT, size INTEGER, lastchange INTEGER, lastaccess DATETIME, "
                       "samplingrate INTEGER, numframes INTEGER, xml TEXT);");
    connection.execute("CREATE UNIQUE INDEX IF NOT EXISTS full_path_index ON files ( fullpath );");
    connection.execute("CREATE INDEX IF NOT EXISTS lastaccess_index ON files ( lastaccess );");
    connection.execute("CREATE TABLE IF NOT EXISTS markers (marker_id INTEGER PRIMARY KEY, file_id INTEGER, "
                       "startFrame INTEGER, endFrame INTEGER, color INTEGER, rtfContent BLOB, xml TEXT, "
                       "FOREIGN KEY(file_id) REFERENCES files(file_id) ON DELETE CASCADE);");
    connection.execute("CREATE INDEX IF NOT EXISTS fileID_index ON markers ( file_id );");
    if (!hasSchemaObject(connection, "marker_desc"))
        connection.execute(markerDescStatement());
}

void createFileDescTable(SqliteConnection& connection)
{
    if (!hasSchemaObject(connection, "file_desc"))
        connection.execute(fileDescStatement());
}

void createTempTables(SqliteConnection& connection)
{
    connection.execute("CREATE TABLE IF NOT EXISTS temp.tmp_active_files (file_id INTEGER PRIMARY KEY, "
                       "lastaccess DATETIME);");
    connection.execute("CREATE TABLE IF NOT EXISTS temp.tmp_markers (marker_id INTEGER PRIMARY KEY, "
                       "file_id INTEGER, startFrame INTEGER, endFrame INTEGER, FOREIGN KEY(file_id) "
                       "REFERENCES tmp_active_files(file_id) ON DELETE CASCADE);");
    connection.execute("CREATE INDEX IF NOT EXISTS temp.tmp_fileID_index ON tmp_markers ( file_id );");
    connection.execute(ftsTrigramStatement("temp.tmp_marker_desc USING fts5(description"));
    connection.execute(ftsTrigramStatement("temp.tmp_file_desc USING fts5(fullpath"));
}

void createSessionTables(SqliteConnection& connection)
{
    connection.execute("CREATE TABLE IF NOT EXISTS app_instances (process_id INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "createtime DATETIME NOT NULL DEFAULT (julianday('now')));");
    connection.execute("CREATE TABLE IF NOT EXISTS app_sessions  (session_id INTEGER PRIMARY KEY, "
                       "process_id INTEGER NOT NULL, loadedfilenum INTEGER, recordedfilenum INTEGER, "
                       "recordedfilesize INTEGER, is_modified INTEGER, fullpath TEXT, xml TEXT, "
                       "restore_attempts INTEGER NOT NULL DEFAULT 0, FOREIGN KEY(process_id) "
                       "REFERENCES app_instances(process_id) ON DELETE CASCADE);");
    connection.execute("CREATE TABLE IF NOT EXISTS app_files     (file_id    INTEGER PRIMARY KEY, "
                       "session_id INTEGER NOT NULL, filenumber INTEGER NOT NULL, writeable INTEGER NOT NULL, "
                       "is_temp INTEGER NOT NULL, fullpath TEXT NOT NULL, FOREIGN KEY(session_id) "
                       "REFERENCES app_sessions(session_id) ON DELETE CASCADE);");
    connection.execute("CREATE INDEX IF NOT EXISTS app_sessions_index ON app_sessions ( process_id );");
    connection.execute("CREATE INDEX IF NOT EXISTS app_files_index    ON app_files ( session_id );");
    if (connection.executeInt("SELECT COUNT(*) FROM pragma_table_info('app_sessions') "
                              "WHERE name='restore_attempts';") == 0)
        connection.execute("ALTER TABLE app_sessions ADD COLUMN restore_attempts INTEGER NOT NULL DEFAULT 0;");
}

void createCacheFilesTable(SqliteConnection& connection)
{
    connection.execute("CREATE TABLE IF NOT EXISTS cache_files (cache_id INTEGER PRIMARY KEY, "
                       "file_id INTEGER NOT NULL UNIQUE, uncompressed_file TEXT, "
                       "uncompressed_size INTEGER NOT NULL DEFAULT 0, peak_file TEXT, "
                       "peak_size INTEGER NOT NULL DEFAULT 0, pitch_file TEXT, "
                       "pitch_size INTEGER NOT NULL DEFAULT 0, FOREIGN KEY(file_id) "
                       "REFERENCES files(file_id) ON DELETE CASCADE);");
}

} // namespace MarkerDBSchema

// ---- Repairs run at the end of every successful open --------------------------------------------

void MarkerDB::addMissingFileDescriptions()
{
    connection->execute("INSERT INTO file_desc (rowid, fullpath) SELECT f.file_id, f.fullpath FROM files f "
                        "WHERE f.file_id NOT IN ( SELECT rowid FROM file_desc )");
}

void MarkerDB::addMissingWholeFileMarkers()
{
    SqliteStatement insert(*connection,
                           "INSERT INTO markers (file_id, startFrame, endFrame, color) SELECT f.file_id, 0, "
                           "f.numframes, ? FROM files f LEFT OUTER JOIN markers m ON f.file_id=m.file_id "
                           "WHERE marker_id IS NULL");
    insert.bindInt(1, wholeFileMarkerColor);
    insert.execute();
    connection->execute("INSERT INTO marker_desc (rowid, description) SELECT m.marker_id, '' FROM markers m "
                        "WHERE m.marker_id NOT IN ( SELECT rowid FROM marker_desc )");
}
