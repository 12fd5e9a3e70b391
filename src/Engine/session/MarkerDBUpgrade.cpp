#include "Engine/session/MarkerDBUpgrade.h"

#include "Engine/session/MarkerDBSchema.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteStatement.h"

namespace MarkerDBUpgrade {

void fromVersion2(SqliteConnection& connection)
{
    connection.execute("UPDATE meta SET value=3 WHERE key='version';");
    connection.execute("DROP TABLE file_desc;");
}

void fromVersion3(SqliteConnection& connection)
{
    connection.execute("UPDATE meta SET value=4 WHERE key='version';");
    connection.execute("CREATE TABLE temp.tmp_marker_desc_copy (marker_id INTEGER PRIMARY KEY, description TEXT);");
    connection.execute("CREATE TABLE temp.tmp_file_desc_copy   (file_id   INTEGER PRIMARY KEY, fullpath TEXT);");
    connection.execute("INSERT INTO temp.tmp_marker_desc_copy (marker_id, description) "
                       "SELECT md.rowid, md.description FROM marker_desc md ");
    connection.execute("DROP TABLE marker_desc ");
    connection.execute("CREATE VIRTUAL TABLE marker_desc USING fts4(description TEXT);");
    connection.execute("INSERT INTO marker_desc(rowid, description) "
                       "SELECT mdc.marker_id, mdc.description FROM temp.tmp_marker_desc_copy mdc ");
    connection.execute("DROP TABLE temp.tmp_marker_desc_copy;");
    connection.execute("INSERT INTO temp.tmp_file_desc_copy (file_id, fullpath) "
                       "SELECT fd.rowid, fd.fullpath FROM file_desc fd ");
    connection.execute("DROP TABLE file_desc ");
    connection.execute("CREATE VIRTUAL TABLE file_desc USING fts4(fullpath TEXT);");
    connection.execute("INSERT INTO file_desc(rowid, fullpath) "
                       "SELECT fdc.file_id, fdc.fullpath FROM temp.tmp_file_desc_copy fdc ");
    connection.execute("DROP TABLE temp.tmp_file_desc_copy;");
}

void dropSessionTables(SqliteConnection& connection)
{
    connection.execute("DROP TABLE IF EXISTS app_files;");
    connection.execute("DROP TABLE IF EXISTS app_sessions;");
    connection.execute("DROP TABLE IF EXISTS app_instances;");
}

void dropCacheFilesTable(SqliteConnection& connection)
{
    connection.execute("DROP TABLE IF EXISTS cache_files;");
}

void toFts5Trigram(SqliteConnection& connection)
{
    connection.execute("CREATE TABLE temp.tmp_marker_desc_copy (marker_id INTEGER PRIMARY KEY, description TEXT);");
    connection.execute("INSERT INTO temp.tmp_marker_desc_copy (marker_id, description) "
                       "SELECT rowid, description FROM marker_desc;");
    connection.execute("DROP TABLE marker_desc;");
    connection.execute(MarkerDBSchema::markerDescStatement());
    connection.execute("INSERT INTO marker_desc (rowid, description) "
                       "SELECT marker_id, description FROM temp.tmp_marker_desc_copy;");
    connection.execute("DROP TABLE temp.tmp_marker_desc_copy;");
    connection.execute("DROP TABLE file_desc;");
    connection.execute(MarkerDBSchema::fileDescStatement());
    connection.execute("INSERT INTO file_desc (rowid, fullpath) SELECT file_id, fullpath FROM files;");
    connection.execute("UPDATE meta SET value=11 WHERE key='version';");
}

void stampVersion(SqliteConnection& connection, int version)
{
    SqliteStatement update(connection, "UPDATE meta SET value=? WHERE key='version';");
    update.bindInt(1, version);
    update.execute();
}

} // namespace MarkerDBUpgrade
