// Upgrading hand-built older metadata databases: marker texts are kept, file paths rebuilt from
// the registry, session and cache tables dropped where the layout changed, version 12 stamped.
#include "MarkerDBOpenTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace MarkerDBUpgradeTest_detail {

using namespace MarkerDBTestSupport;

// The statements of an older layout: its full-text tables and whether app_sessions already had
// restore_attempts.
struct Layout {
    const char* markerDesc;
    const char* fileDesc;
    bool restoreAttempts;
};

Layout layoutOf(int version)
{
    if (version <= 3) // FTS5 with the default tokenizer
        return {"CREATE VIRTUAL TABLE marker_desc USING fts5(description);",
                "CREATE VIRTUAL TABLE file_desc USING fts5(fullpath);", false};
    if (version <= 10)
        return {"CREATE VIRTUAL TABLE marker_desc USING fts4(description TEXT);",
                "CREATE VIRTUAL TABLE file_desc USING fts4(fullpath TEXT);", version >= 10};
    return {"CREATE VIRTUAL TABLE marker_desc USING fts5(description, "
            "tokenize='trigram case_sensitive 0 remove_diacritics 1');",
            "CREATE VIRTUAL TABLE file_desc USING fts5(fullpath, "
            "tokenize='trigram case_sensitive 0 remove_diacritics 1');",
            true};
}

// Three files (c.wav without markers), three markers with descriptions, a session with one file, a
// cache row. Before version 11 the path table is stale: a.wav under an old path, b.wav missing.
void makeOldDatabase(const std::string& path, int version)
{
    const Layout layout = layoutOf(version);
    auto c = openRaw(path);
    c->execute("CREATE TABLE meta (key TEXT PRIMARY KEY, value INTEGER);"
               "INSERT INTO meta VALUES ('version', " + std::to_string(version) + ");"
               "CREATE TABLE files (file_id INTEGER PRIMARY KEY, fullpath TEXT UNIQUE, filename TEXT, size INTEGER, "
               "lastchange INTEGER, lastaccess DATETIME, samplingrate INTEGER, numframes INTEGER, xml TEXT);"
               "CREATE TABLE markers (marker_id INTEGER PRIMARY KEY, file_id INTEGER, startFrame INTEGER, "
               "endFrame INTEGER, color INTEGER, rtfContent BLOB, xml TEXT, "
               "FOREIGN KEY(file_id) REFERENCES files(file_id) ON DELETE CASCADE);");
    c->execute("CREATE UNIQUE INDEX full_path_index ON files ( fullpath );"
               "CREATE INDEX lastaccess_index ON files ( lastaccess );"
               "CREATE INDEX fileID_index ON markers ( file_id );");
    c->execute(layout.markerDesc);
    c->execute(layout.fileDesc);
    c->execute("INSERT INTO files (file_id, fullpath, filename, numframes, samplingrate) VALUES "
               "(1, '/m/a.wav', 'a.wav', 1000, 44100), (2, '/m/b.wav', 'b.wav', 500, 48000), "
               "(3, '/m/c.wav', 'c.wav', 200, 8000);"
               "INSERT INTO markers (marker_id, file_id, startFrame, endFrame, color) VALUES "
               "(10, 1, 0, 1000, -2), (11, 1, 100, 200, 5), (12, 2, 0, 500, -2);"
               "INSERT INTO marker_desc (rowid, description) VALUES "
               "(10, '\xC3\x9C" "ber take 1'), (11, 'it''s the \"second\"'), (12, '');");
    if (version >= 11)
        c->execute("INSERT INTO file_desc (rowid, fullpath) SELECT file_id, fullpath FROM files;"
                   "INSERT INTO markers (marker_id, file_id, startFrame, endFrame, color) VALUES (13, 3, 0, 200, -2);"
                   "INSERT INTO marker_desc (rowid, description) VALUES (13, '');");
    else
        c->execute("INSERT INTO file_desc (rowid, fullpath) VALUES (1, '/old/a.wav'), (3, '/m/c.wav');");
    c->execute("CREATE TABLE app_instances (process_id INTEGER PRIMARY KEY AUTOINCREMENT, "
               "createtime DATETIME NOT NULL DEFAULT (julianday('now')));"
               "INSERT INTO app_instances (process_id) VALUES (2);");
    c->execute(std::string("CREATE TABLE app_sessions (session_id INTEGER PRIMARY KEY, process_id INTEGER NOT NULL, "
                           "loadedfilenum INTEGER, recordedfilenum INTEGER, recordedfilesize INTEGER, "
                           "is_modified INTEGER, fullpath TEXT, xml TEXT") +
               (layout.restoreAttempts ? ", restore_attempts INTEGER NOT NULL DEFAULT 0" : "") +
               ", FOREIGN KEY(process_id) REFERENCES app_instances(process_id) ON DELETE CASCADE);"
               "INSERT INTO app_sessions (session_id, process_id, fullpath) VALUES (6, 2, '/m/a.wav');"
               "CREATE TABLE app_files (file_id INTEGER PRIMARY KEY, session_id INTEGER NOT NULL, "
               "filenumber INTEGER NOT NULL, writeable INTEGER NOT NULL, is_temp INTEGER NOT NULL, "
               "fullpath TEXT NOT NULL, FOREIGN KEY(session_id) REFERENCES app_sessions(session_id) ON DELETE CASCADE);"
               "INSERT INTO app_files VALUES (1, 6, 0, 1, 0, '/m/a.wav');"
               "CREATE INDEX app_sessions_index ON app_sessions ( process_id );"
               "CREATE INDEX app_files_index    ON app_files ( session_id );"
               "CREATE TABLE cache_files (cache_id INTEGER PRIMARY KEY, file_id INTEGER NOT NULL UNIQUE, "
               "uncompressed_file TEXT, uncompressed_size INTEGER NOT NULL DEFAULT 0, peak_file TEXT, "
               "peak_size INTEGER NOT NULL DEFAULT 0, pitch_file TEXT, pitch_size INTEGER NOT NULL DEFAULT 0, "
               "FOREIGN KEY(file_id) REFERENCES files(file_id) ON DELETE CASCADE);"
               "INSERT INTO cache_files (file_id, peak_file, peak_size) VALUES (1, 'a_1.peak', 99);");
}

const char* const descriptionsQuery = "SELECT rowid, description FROM marker_desc ORDER BY rowid;";
const char* const markersQuery = "SELECT marker_id, file_id, startFrame, endFrame, color FROM markers ORDER BY marker_id;";


TEST(MarkerDBUpgradeTest, OlderVersionsKeepTextsAndRebuildPaths)
{
    struct Case {
        int version;
        bool keepsSessions;
        bool keepsCacheFiles;
    };
    const std::vector<Case> cases = {
        {2, false, false},
        {3, false, false},
        {8, true, false},
        {10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        const std::string path = freshPath();
        makeOldDatabase(path, c.version);

        MarkerDB db;
        ASSERT_TRUE(db.openOrCreateFileMarkerDB(path.c_str()));
        SqliteConnection& conn = MarkerDBTestAccess::connection(db);
        EXPECT_EQ(storedVersion(conn), 12);

        // Texts kept; the file without markers got its whole-file marker with an empty text.
        EXPECT_EQ(rows(conn, descriptionsQuery),
                  (Rows{{"10", "\xC3\x9C" "ber take 1"}, {"11", "it's the \"second\""}, {"12", ""}, {"13", ""}}));
        EXPECT_EQ(rows(conn, markersQuery), (Rows{{"10", "1", "0", "1000", "-2"}, {"11", "1", "100", "200", "5"},
                                                  {"12", "2", "0", "500", "-2"}, {"13", "3", "0", "200", "-2"}}));
        // One path row per file, with the registry's path.
        EXPECT_EQ(rows(conn, "SELECT rowid, fullpath FROM file_desc ORDER BY rowid;"),
                  (Rows{{"1", "/m/a.wav"}, {"2", "/m/b.wav"}, {"3", "/m/c.wav"}}));
        // The full-text tables are FTS5 trigram tables now: found without regard to case and accents.
        EXPECT_EQ(conn.executeInt("SELECT rowid FROM marker_desc WHERE marker_desc MATCH '\"UBER\"';"), 10);
        EXPECT_EQ(conn.executeInt("SELECT rowid FROM file_desc WHERE file_desc MATCH '\"B.WAV\"';"), 2);

        EXPECT_EQ(conn.executeInt("SELECT COUNT(*) FROM app_sessions;"), c.keepsSessions ? 1 : 0);
        EXPECT_EQ(conn.executeInt("SELECT COUNT(*) FROM app_files;"), c.keepsSessions ? 1 : 0);
        if (c.keepsSessions) {
            EXPECT_EQ(conn.executeInt("SELECT restore_attempts FROM app_sessions WHERE session_id=6;"), 0);
        }
        EXPECT_EQ(conn.executeInt("SELECT COUNT(*) FROM cache_files;"), c.keepsCacheFiles ? 1 : 0);
        EXPECT_EQ(rows(conn, "SELECT fullpath, samplingrate, numframes FROM files ORDER BY file_id;"),
                  (Rows{{"/m/a.wav", "44100", "1000"}, {"/m/b.wav", "48000", "500"}, {"/m/c.wav", "8000", "200"}}));

        // Opening the upgraded file again changes nothing.
        const Rows schemaAfter = schema(conn);
        ASSERT_TRUE(db.openOrCreateFileMarkerDB(path.c_str()));
        EXPECT_EQ(schema(MarkerDBTestAccess::connection(db)), schemaAfter);
    }
}

TEST(MarkerDBUpgradeTest, VersionElevenIsOnlyStamped)
{
    const std::string path = freshPath();
    makeOldDatabase(path, 11);
    const char* const everything[] = {descriptionsQuery, markersQuery,
                                      "SELECT rowid, fullpath FROM file_desc ORDER BY rowid;",
                                      "SELECT * FROM files ORDER BY file_id;", "SELECT * FROM app_sessions;",
                                      "SELECT * FROM app_files;", "SELECT * FROM cache_files;"};
    std::vector<Rows> before;
    Rows schemaBefore;
    {
        auto raw = openRaw(path);
        for (const char* q : everything)
            before.push_back(rows(*raw, q));
        schemaBefore = schema(*raw);
    }
    MarkerDB db;
    ASSERT_TRUE(db.openOrCreateFileMarkerDB(path.c_str()));
    SqliteConnection& conn = MarkerDBTestAccess::connection(db);
    EXPECT_EQ(storedVersion(conn), 12);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(rows(conn, everything[i]), before[i]) << everything[i];
    EXPECT_EQ(schema(conn), schemaBefore);
}

} // namespace MarkerDBUpgradeTest_detail
