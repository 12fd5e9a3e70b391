// Marker storage: every kind of marker survives a save and a load with its text in any script;
// saving a list makes the stored markers equal to it; the open-file tables follow activation; a
// renamed file keeps its markers and never hands them to a file that later takes its old path.
#include "MarkerDBOpenTestSupport.h"

#include "Engine/session/FileMarkerData.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <string>

using namespace MarkerDBTestSupport;

namespace MarkerDBMarkersTests {

struct MarkerStore : ::testing::Test
{
    std::string dbPath = freshPath();
    QString dir = TestEnv::makeTempDir(QStringLiteral("markers"));
    MarkerDB db;

    void SetUp() override { ASSERT_TRUE(db.openOrCreateFileMarkerDB(dbPath.c_str())); }
    SqliteConnection& raw() { return MarkerDBTestAccess::connection(db); }
    int count(const std::string& sql) { return raw().executeInt(sql); }

    std::string makeFile(const QString& name, int bytes = 10)
    {
        const QString path = dir + QLatin1Char('/') + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'a'));
        return path.toStdString();
    }

    // Registers the file and loads its markers (the whole-file marker first), as an opened file
    // does; returns the file id.
    int64_t open(const std::string& path, FileMarkerData& list)
    {
        const int64_t id = db.registerFileAtPath(path.c_str(), 48000, 48000 * 60, nullptr, true);
        db.getMarkers(id, list);
        return id;
    }
    static FileMarker* byText(FileMarkerData& list, const std::string& text)
    {
        for (FileMarker& m : list.markers)
            if (m.text == text)
                return &m;
        return nullptr;
    }
    // Saves the list's markers for the file at `path`; returns the file id.
    int64_t save(const std::string& path, FileMarkerData& list, int64_t fileId = -1)
    {
        db.updateFileInfo(fileId, path.c_str(), 48000, 48000 * 60, "<x/>", list);
        return fileId;
    }
};

TEST_F(MarkerStore, EveryKindRoundTripsWithTextsInManyScripts)
{
    const std::string file = makeFile(QStringLiteral("take.wav"));
    FileMarkerData list(&db);
    const int64_t opened = open(file, list);
    struct Case
    {
        FrameRange range;
        int32_t code;
        const char* text;
        int kind; // as read back
    };
    const Case cases[] = {
        {{100, 900}, 0x00123456, "Über die Stimme – café", 0},                      // range
        {{200, 800}, static_cast<int32_t>(0x01000000u | 0x00FF00), "take 3 テイク", 1}, // auto
        {{300, 300}, 0x000000FF, "高音 🎤 point", 5},                                // point
        {{400, 700}, -4, "Ошибка «red»", 4},                                         // red
        {{500, 600}, -3, "ελληνικά green", 3},                                       // green
        {{600, 650}, static_cast<int32_t>(0x07ABCDEF), "עברית kind 7\nsecond line", 7},
    };
    for (const Case& c : cases)
        list.markers.emplace_back(0, list.tempIds->nextTempId(), c.range, c.text, c.code, false);
    list.matchesDatabase = false;
    const int64_t id = save(file, list, opened);
    ASSERT_EQ(id, opened);
    EXPECT_TRUE(list.matchesDatabase);
    for (const FileMarker& m : list.markers)
        EXPECT_GT(m.markerId, 0) << m.text; // stored ids handed back

    FileMarkerData loaded(&db);
    ASSERT_EQ(db.getMarkers(id, loaded), 7); // with the whole-file marker
    EXPECT_EQ(loaded.markers[0].color, MarkerDB::wholeFileMarkerColor);
    EXPECT_EQ(loaded.fileInfoFor(id).fileName, "take.wav");
    EXPECT_DOUBLE_EQ(loaded.fileInfoFor(id).secondsPerFrame, 1.0 / 48000);
    for (const Case& c : cases) {
        const auto it = std::find_if(loaded.markers.begin(), loaded.markers.end(),
                                     [&](const FileMarker& m) { return m.text == c.text; });
        ASSERT_NE(it, loaded.markers.end()) << c.text;
        EXPECT_EQ(it->range.start, c.range.start) << c.text;
        EXPECT_EQ(it->range.end, c.range.end) << c.text;
        EXPECT_EQ(it->kindAndColor().kind, c.kind) << c.text;
        EXPECT_EQ(it->fileId, id);
    }
    // Ordered by start, longer first on equal starts, then id.
    for (size_t i = 1; i < loaded.markers.size(); ++i)
        EXPECT_LE(loaded.markers[i - 1].range.start, loaded.markers[i].range.start);
}

TEST_F(MarkerStore, SavingAListMakesTheStoredMarkersEqualToIt)
{
    const std::string file = makeFile(QStringLiteral("a.wav"));
    FileMarkerData list(&db);
    int64_t id = open(file, list);
    for (int i = 0; i < 3; ++i)
        list.markers.emplace_back(0, list.tempIds->nextTempId(), FrameRange(i * 10, i * 10 + 5), "m" + std::to_string(i), 0, false);
    const int64_t tempId = byText(list, "m1")->markerId;
    save(file, list, id);
    const int64_t m1 = byText(list, "m1")->markerId;
    const int64_t m2 = byText(list, "m2")->markerId;
    // A new marker's id is the rowid of its description row, and the list learns the translation.
    EXPECT_EQ(count("SELECT COUNT(*) FROM marker_desc WHERE rowid=" + std::to_string(m1) + " AND description='m1'"), 1);
    EXPECT_EQ(list.idTranslation.at(tempId), m1);

    FileMarkerData loaded(&db);
    db.getMarkers(id, loaded);
    // One less, one changed: exactly that marker and its description go, the other is updated.
    loaded.removeMarker(m1);
    loaded.findMarker(m2)->setText("changed");
    save(file, loaded, id);
    EXPECT_EQ(count("SELECT COUNT(*) FROM markers WHERE marker_id=" + std::to_string(m1)), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM marker_desc WHERE rowid=" + std::to_string(m1)), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM markers WHERE file_id=" + std::to_string(id)), 3);
    FileMarkerData again(&db);
    db.getMarkers(id, again);
    ASSERT_NE(again.findMarker(m2), nullptr);
    EXPECT_EQ(again.findMarker(m2)->text, "changed");

    // A marker copied from this file into another one is stored there as a new marker; this file
    // keeps its own.
    const std::string other = makeFile(QStringLiteral("b.wav"));
    FileMarkerData copy(&db);
    const int64_t otherOpened = open(other, copy);
    copy.markers.push_back(*again.findMarker(m2));
    const int64_t otherId = save(other, copy, otherOpened);
    ASSERT_EQ(otherId, otherOpened);
    ASSERT_NE(otherId, id);
    FileMarker* copied = byText(copy, "changed");
    EXPECT_NE(copied->markerId, m2);
    EXPECT_GT(copied->markerId, 0);
    EXPECT_EQ(copied->fileId, otherId);
    EXPECT_EQ(count("SELECT file_id FROM markers WHERE marker_id=" + std::to_string(m2)), id);
}

TEST_F(MarkerStore, GetMarkersReturnsAtMost250InListOrder)
{
    const std::string file = makeFile(QStringLiteral("many.wav"));
    FileMarkerData list(&db);
    open(file, list);
    for (int i = 0; i < 300; ++i) // pairs of equal starts, the shorter one first
        list.markers.emplace_back(0, list.tempIds->nextTempId(), FrameRange(1000 + (i / 2) * 10, 1000 + (i / 2) * 10 + 1 + (i % 2)), "x", 0, false);
    const int64_t id = save(file, list);
    FileMarkerData loaded(&db);
    EXPECT_EQ(db.getMarkers(id, loaded), 250);
    EXPECT_EQ(loaded.markers[0].color, MarkerDB::wholeFileMarkerColor);
    EXPECT_EQ(loaded.markers[1].range.end - loaded.markers[1].range.start, 2); // longer first
    EXPECT_EQ(loaded.markers[2].range.end - loaded.markers[2].range.start, 1);

    // A file registered without markers reads back its whole-file marker only.
    const std::string bare = makeFile(QStringLiteral("bare.wav"));
    FileMarkerData none(&db);
    const int64_t bareId = open(bare, none);
    FileMarkerData loadedBare(&db);
    EXPECT_EQ(db.getMarkers(bareId, loadedBare), 1);
}

TEST_F(MarkerStore, OpenFileTablesFollowActivation)
{
    const std::string file = makeFile(QStringLiteral("open.wav"));
    FileMarkerData list(&db);
    const int64_t id = save(file, list, open(file, list));
    EXPECT_EQ(db.listActiveFiles(false), std::to_string(id));
    EXPECT_EQ(count("SELECT COUNT(*) FROM temp.tmp_file_desc WHERE rowid=" + std::to_string(id)), 1);

    FileMarkerData temp(&db);
    temp.markers.emplace_back(id, -7, FrameRange(1, 2), "temporary Ärger", 0, false);
    temp.markers.emplace_back(id, -8, FrameRange(3, 3), "zweiter", 0, false);
    db.saveTempMarkers(id, temp);
    EXPECT_EQ(count("SELECT COUNT(*) FROM temp.tmp_markers"), 2);
    temp.markers.pop_back();
    db.saveTempMarkers(id, temp);
    EXPECT_EQ(count("SELECT COUNT(*) FROM temp.tmp_markers"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM temp.tmp_marker_desc"), 1);

    // Stored files that are open in this run are not "other files".
    FileMarkerData others(&db);
    EXPECT_EQ(db.getMarkersOfOtherFiles(others, true), 0);

    db.deactivateFile(id);
    EXPECT_EQ(count("SELECT COUNT(*) FROM temp.tmp_markers"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM temp.tmp_marker_desc"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM temp.tmp_file_desc"), 0);
    EXPECT_EQ(db.listActiveFiles(false), "");
    EXPECT_EQ(db.getMarkersOfOtherFiles(others, true), 1);

    db.activateFile(0); // no file: nothing happens
    EXPECT_EQ(count("SELECT COUNT(*) FROM temp.tmp_active_files"), 0);
    EXPECT_TRUE(db.deleteMarker(others.markers[0].markerId));
    EXPECT_EQ(count("SELECT COUNT(*) FROM markers"), 0);
}

TEST_F(MarkerStore, RenamedFileKeepsItsMarkersAndItsOldPathGetsNone)
{
    const std::string oldPath = makeFile(QStringLiteral("lesson.wav"), 10);
    FileMarkerData list(&db);
    const int64_t id = open(oldPath, list);
    list.markers.emplace_back(0, list.tempIds->nextTempId(), FrameRange(5, 50), "breath", 0, false);
    save(oldPath, list, id);
    ASSERT_GT(id, 0);

    // The file is renamed and saved again under its new name: same record, same markers.
    const std::string newPath = (dir + QStringLiteral("/lesson renamed.wav")).toStdString();
    ASSERT_TRUE(QFile::rename(QString::fromStdString(oldPath), QString::fromStdString(newPath)));
    const int64_t sameId = save(newPath, list, id);
    EXPECT_EQ(sameId, id);
    EXPECT_EQ(db.getFileID(oldPath.c_str()), -1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM markers WHERE file_id=" + std::to_string(id)), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM temp.tmp_file_desc"), 1);

    // Another recording now takes the old name: it starts with no markers of its own.
    makeFile(QStringLiteral("lesson.wav"), 99);
    FileMarkerData fresh(&db);
    const int64_t otherId = open(oldPath, fresh);
    ASSERT_GT(otherId, 0);
    EXPECT_NE(otherId, id);
    FileMarkerData loaded(&db);
    EXPECT_EQ(db.getMarkers(otherId, loaded), 1); // its whole-file marker only

    // Moved away while another file was put in its place (different stamp): the record follows
    // the moved file, not the newcomer.
    const std::string moved = (dir + QStringLiteral("/moved.wav")).toStdString();
    ASSERT_TRUE(QFile::rename(QString::fromStdString(newPath), QString::fromStdString(moved)));
    makeFile(QStringLiteral("lesson renamed.wav"), 3);
    EXPECT_EQ(save(moved, list, id), id);
    EXPECT_EQ(db.getFileID(newPath.c_str()), -1);
}

TEST_F(MarkerStore, CopySavedUnderANewNameLeavesTheOriginalItsMarkers)
{
    const std::string original = makeFile(QStringLiteral("original.wav"));
    FileMarkerData list(&db);
    const int64_t id = open(original, list);
    list.markers.emplace_back(0, list.tempIds->nextTempId(), FrameRange(5, 50), "vowel", 0, false);
    save(original, list, id);
    const std::string copyPath = makeFile(QStringLiteral("copy.wav"));
    const int64_t copyId = save(copyPath, list, id);
    EXPECT_NE(copyId, id);
    EXPECT_EQ(db.getFileID(original.c_str()), id);
    EXPECT_EQ(count("SELECT COUNT(*) FROM markers WHERE file_id=" + std::to_string(id)), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM markers WHERE file_id=" + std::to_string(copyId)), 2);
}

} // namespace MarkerDBMarkersTests
