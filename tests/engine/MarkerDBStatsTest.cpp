// Statistics and clean-up of the file registry: which files count as annotated, which are listed
// for deletion, that deleting is all or nothing and spares files open in this run, and that the
// file only shrinks when compacted.
#include "MarkerDBOpenTestSupport.h"

#include "platform/sqlite/SqliteStatement.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <string>

using namespace MarkerDBTestSupport;

namespace MarkerDBStatsTests {

struct MarkerDBStats : ::testing::Test
{
    std::string dbPath = freshPath();
    MarkerDB db;

    void SetUp() override { ASSERT_TRUE(db.openOrCreateFileMarkerDB(dbPath.c_str())); }
    SqliteConnection& raw() { return MarkerDBTestAccess::connection(db); }

    // A registered file (it need not exist) with its whole-file marker.
    int64_t addFile(const std::string& path)
    {
        const int64_t id = db.registerFile(path, 44100, 1000, nullptr, false, false);
        EXPECT_GT(id, 0) << path;
        return id;
    }
    void addMarker(int64_t fileId, const std::string& description)
    {
        SqliteStatement m(raw(), "INSERT INTO markers (file_id, startFrame, endFrame, color) VALUES (?, 1, 2, 0)");
        m.bindInt64(1, fileId);
        m.execute();
        SqliteStatement d(raw(), "INSERT INTO marker_desc (rowid, description) VALUES (last_insert_rowid(), ?)");
        d.bindText(1, description);
        d.execute();
    }
    void describeWholeFileMarker(int64_t fileId, const std::string& description)
    {
        SqliteStatement d(raw(), "UPDATE marker_desc SET description=? WHERE rowid=(SELECT marker_id FROM "
                                 "markers WHERE file_id=?)");
        d.bindText(1, description);
        d.bindInt64(2, fileId);
        d.execute();
    }
    void setAgeInDays(int64_t fileId, int days)
    {
        raw().execute("UPDATE files SET lastaccess = julianday('now', '-" + std::to_string(days) +
                      " days') WHERE file_id=" + std::to_string(fileId));
    }
    void markOpen(int64_t fileId)
    {
        raw().execute("INSERT INTO temp.tmp_active_files VALUES (" + std::to_string(fileId) + ", julianday('now'));");
    }
    int count(const std::string& sql) { return raw().executeInt(sql); }
};

// Four files: plain (whole-file marker only), blank (its description a single blank), twoMarkers
// (two markers, both without description), described (one marker with a text).
struct Files
{
    int64_t plain, blank, twoMarkers, described;
};

Files addFourFiles(MarkerDBStats& t)
{
    Files f{t.addFile("/d/plain.wav"), t.addFile("/d/blank.wav"), t.addFile("/d/two.wav"),
            t.addFile("/d/described.wav")};
    t.describeWholeFileMarker(f.blank, " ");
    t.addMarker(f.twoMarkers, "");
    t.describeWholeFileMarker(f.described, "high note");
    return f;
}

TEST_F(MarkerDBStats, AnnotatedFilesAndFigures)
{
    MarkerDB::DatabaseStats stats;
    ASSERT_TRUE(db.getDatabaseStats(stats));
    EXPECT_EQ(stats.numFiles, 0);
    addFile("/d/a.wav");
    addFile("/d/b.wav");
    ASSERT_TRUE(db.getDatabaseStats(stats));
    EXPECT_EQ(stats.numFiles, 2);
    EXPECT_EQ(stats.numMarkers, 2);
    EXPECT_EQ(stats.numAnnotatedFiles, 0); // whole-file markers with empty descriptions only

    const Files f = addFourFiles(*this);
    ASSERT_TRUE(db.getDatabaseStats(stats));
    EXPECT_EQ(stats.numFiles, 6);
    EXPECT_EQ(stats.numMarkers, 7);
    EXPECT_EQ(stats.numAnnotatedFiles, 2); // twoMarkers and described
    EXPECT_EQ(stats.sizeInBytes, QFileInfo(QString::fromStdString(dbPath)).size());

    std::vector<MarkerDB::FileEntry> entries;
    ASSERT_TRUE(db.getAllFilePaths(entries));
    ASSERT_EQ(entries.size(), 6u);
    for (const MarkerDB::FileEntry& e : entries) {
        const bool expected = e.fileId == f.twoMarkers || e.fileId == f.described;
        EXPECT_EQ(e.annotated, expected) << e.path;
    }
}

TEST_F(MarkerDBStats, ListingsOrderAgeAndOpenFiles)
{
    const Files f = addFourFiles(*this);
    const int64_t open = addFile("/d/open.wav");
    setAgeInDays(f.plain, 40);
    setAgeInDays(f.blank, 35);
    setAgeInDays(f.twoMarkers, 50);
    setAgeInDays(f.described, 10);
    setAgeInDays(open, 100);
    markOpen(open);

    std::vector<MarkerDB::FileEntry> entries;
    ASSERT_TRUE(db.getAllFilePaths(entries));
    std::vector<int64_t> listed;
    for (const auto& e : entries)
        listed.push_back(e.fileId);
    EXPECT_EQ(listed, (std::vector<int64_t>{f.described, f.blank, f.plain, f.twoMarkers})); // newest first

    std::vector<int64_t> ids{42};
    ASSERT_TRUE(db.getFilesNotAccessedInDays(30, false, ids));
    EXPECT_EQ(ids, (std::vector<int64_t>{f.blank, f.plain, f.twoMarkers}));
    ASSERT_TRUE(db.getFilesNotAccessedInDays(30, true, ids));
    EXPECT_EQ(ids, (std::vector<int64_t>{f.blank, f.plain}));
    ASSERT_TRUE(db.getFilesNotAccessedInDays(45, false, ids));
    EXPECT_EQ(ids, (std::vector<int64_t>{f.twoMarkers}));
    ASSERT_TRUE(db.getFilesNotAccessedInDays(365, false, ids));
    EXPECT_TRUE(ids.empty());
}

TEST_F(MarkerDBStats, DeleteFilesSparesOpenFilesAndIsAllOrNothing)
{
    const Files f = addFourFiles(*this);
    ASSERT_TRUE(db.setCacheFileName(f.twoMarkers, QStringLiteral("two.abcdef.3.wav"), 0));
    const int64_t open = addFile("/d/open.wav");
    markOpen(open);

    EXPECT_EQ(db.deleteFiles({}), 0);
    EXPECT_EQ(db.deleteFiles({987654}), 1); // an unknown id counts: its deletes find nothing
    EXPECT_EQ(db.deleteFiles({f.twoMarkers, open}), 1);
    const std::string two = std::to_string(f.twoMarkers);
    for (const std::string& sql : {"SELECT COUNT(*) FROM files WHERE file_id=" + two,
                                   "SELECT COUNT(*) FROM file_desc WHERE rowid=" + two,
                                   "SELECT COUNT(*) FROM markers WHERE file_id=" + two,
                                   "SELECT COUNT(*) FROM cache_files WHERE file_id=" + two})
        EXPECT_EQ(count(sql), 0) << sql;
    EXPECT_EQ(count("SELECT COUNT(*) FROM files WHERE file_id=" + std::to_string(open)), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM marker_desc"), count("SELECT COUNT(*) FROM markers"));

    // A failure part-way keeps every file, also those deleted before it.
    raw().execute("CREATE TEMP TRIGGER refuse BEFORE DELETE ON main.files WHEN old.file_id = " +
                  std::to_string(f.described) + " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_EQ(db.deleteFiles({f.plain, f.described}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM files WHERE file_id=" + std::to_string(f.plain)), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM markers WHERE file_id=" + std::to_string(f.plain)), 1);
}

TEST_F(MarkerDBStats, SizeChangesOnlyAfterVacuum)
{
    std::vector<int64_t> ids;
    const std::string longName(200, 'n');
    raw().execute("BEGIN;"); // one commit instead of one per statement
    for (int i = 0; i < 300; ++i)
        ids.push_back(addFile("/library/" + std::to_string(i) + longName + ".wav"));
    raw().execute("COMMIT;");
    MarkerDB::DatabaseStats before, afterDelete, afterVacuum;
    ASSERT_TRUE(db.getDatabaseStats(before));
    ASSERT_EQ(db.deleteFiles(ids), 300);
    ASSERT_TRUE(db.getDatabaseStats(afterDelete));
    EXPECT_EQ(afterDelete.numFiles, 0);
    EXPECT_EQ(afterDelete.sizeInBytes, before.sizeInBytes);
    db.vacuum();
    ASSERT_TRUE(db.getDatabaseStats(afterVacuum));
    EXPECT_LT(afterVacuum.sizeInBytes, before.sizeInBytes);
}

TEST(MarkerDBStatsClosed, WithoutDatabaseEveryOperationFails)
{
    MarkerDB db;
    MarkerDB::DatabaseStats stats;
    stats.numFiles = 5;
    std::vector<MarkerDB::FileEntry> entries(2);
    std::vector<int64_t> ids{1};
    EXPECT_FALSE(db.getDatabaseStats(stats));
    EXPECT_EQ(stats.numFiles, 0);
    EXPECT_FALSE(db.getAllFilePaths(entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(db.getFilesNotAccessedInDays(30, false, ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(db.deleteFiles({1, 2}), 0);
    EXPECT_ANY_THROW(db.isFileActive(1));
    db.vacuum();
}

} // namespace MarkerDBStatsTests
