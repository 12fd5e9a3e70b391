#pragma once
// MarkerDBUpgrade: the conversion steps that bring an older metadata database (MarkerDB) up to
// schema version 12, one per older layout. Each runs on an open connection inside the caller's
// transaction and raises SqliteError on failure.
//
//   version 2      fromVersion2: the old path table is dropped (recreated by the schema step)
//   version 3      fromVersion3: descriptions and paths copied through FTS4 tables (then VACUUM,
//                  which the caller runs after its transaction)
//   versions <= 7  dropSessionTables: session-restore records dropped (recreated empty)
//   versions <= 9  dropCacheFilesTable: the media-cache registry dropped (recreated empty)
//   versions <= 10 toFts5Trigram: descriptions moved into FTS5 trigram tables (text kept), paths
//                  rebuilt from `files`; version 11
//   version 11     stampVersion: version 12
//
// Threads: as the connection (MarkerDB: main thread).

class SqliteConnection;

namespace MarkerDBUpgrade {

void fromVersion2(SqliteConnection& connection);
void fromVersion3(SqliteConnection& connection);
void dropSessionTables(SqliteConnection& connection);
void dropCacheFilesTable(SqliteConnection& connection);
void toFts5Trigram(SqliteConnection& connection);
void stampVersion(SqliteConnection& connection, int version);

} // namespace MarkerDBUpgrade
