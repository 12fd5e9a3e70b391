#pragma once
// MarkerDBSchema: the statements that create the tables of the metadata database (MarkerDB) at
// schema version 12, and the creation steps of an open.
//
// Every step runs on an open connection inside the caller's transaction and raises SqliteError
// on failure. The full-text tables use FTS5 with the "trigram" tokenizer, case-insensitive and
// with diacritics removed; the connection must have SqliteTokenizers::registerFoldingTrigram
// applied, because SQLite before 3.45 lacks `remove_diacritics` in its own trigram tokenizer.
//
// Threads: as the connection (MarkerDB: main thread).

#include <string>

class SqliteConnection;

namespace MarkerDBSchema {

/// The tokenizer clause of every FTS5 table.
inline constexpr const char* trigramClause = "tokenize='trigram case_sensitive 0 remove_diacritics 1'";

/// "CREATE VIRTUAL TABLE <table> USING fts5(<column>, <trigram clause>);" for a fixed table name
/// and column of this file.
std::string ftsTrigramStatement(const char* tableAndColumn);
/// The FTS5 statements of the stored marker descriptions and file paths.
std::string markerDescStatement();
std::string fileDescStatement();

/// "meta" with its version row: inserts `version` when there is none. Returns the stored version.
int readOrStampVersion(SqliteConnection& connection, int version);
/// files, markers and their indexes; marker_desc when missing.
void createCoreTables(SqliteConnection& connection);
/// file_desc when missing.
void createFileDescTable(SqliteConnection& connection);
/// The connection's temporary tables (empty at every open).
void createTempTables(SqliteConnection& connection);
/// app_instances, app_sessions (with restore_attempts, added to an older table) and app_files.
void createSessionTables(SqliteConnection& connection);
/// cache_files when missing.
void createCacheFilesTable(SqliteConnection& connection);

/// Whether a table, index or trigger of that name exists in the main schema.
bool hasSchemaObject(SqliteConnection& connection, const char* name);

} // namespace MarkerDBSchema
