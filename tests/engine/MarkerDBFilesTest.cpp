// File registry: paths are normalised and absolute, one path is one id, the stamp is kept per
// file, a moved record never takes a path that is already registered, and deleting a file's
// entries removes everything that belongs to it.
#include "MarkerDBOpenTestSupport.h"

#include "Engine/session/MarkerDBFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <string>

using namespace MarkerDBTestSupport;

namespace MarkerDBFilesTests {

struct MarkerDBFilesRegistry : ::testing::Test
{
    std::string dbPath = freshPath();
    QString dir = TestEnv::makeTempDir(QStringLiteral("files"));
    MarkerDB db;

    void SetUp() override { ASSERT_TRUE(db.openOrCreateFileMarkerDB(dbPath.c_str())); }
    SqliteConnection& raw() { return MarkerDBTestAccess::connection(db); }

    // Creates a file of `bytes` bytes in the scratch folder and returns its path.
    std::string makeFile(const QString& name, int bytes = 10)
    {
        const QString path = dir + QLatin1Char('/') + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'a'));
        return path.toStdString();
    }
    int count(const std::string& sql) { return raw().executeInt(sql); }
    std::string text(const std::string& sql)
    {
        const Rows r = rows(raw(), sql);
        return r.empty() ? "<none>" : r[0][0];
    }
};

TEST_F(MarkerDBFilesRegistry, NormalisedPathsOnePathOneId)
{
    const std::string file = makeFile(QStringLiteral("take.wav"));
    const int64_t id = db.registerFileAtPath(file.c_str(), 44100, 1000, nullptr, false);
    ASSERT_GT(id, 0);

    // Other spellings of the same path name the same record.
    const QString d = dir;
    const QString oldCwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(d));
    std::string backslashed = file;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    const std::string spellings[] = {
        "take.wav",                                          // relative to the working folder
        "./take.wav",
        (d + QStringLiteral("/sub/../take.wav")).toStdString(),
        (d + QStringLiteral("//take.wav")).toStdString(),
        backslashed,                                         // backslashes count as slashes
    };
    for (const std::string& s : spellings) {
        EXPECT_EQ(db.getFileID(s.c_str()), id) << s;
        EXPECT_EQ(db.registerFileAtPath(s.c_str(), 48000, 5, nullptr, false), id) << s;
    }
    QDir::setCurrent(oldCwd);
    EXPECT_EQ(count("SELECT COUNT(*) FROM files;"), 1);
    EXPECT_EQ(text("SELECT fullpath FROM files;"), file);
    EXPECT_EQ(text("SELECT filename FROM files;"), "take.wav");
    EXPECT_EQ(text("SELECT samplingrate FROM files;"), "44100"); // never changed by a registration
    EXPECT_EQ(normalizedFilePath("a\\b", nullptr), (oldCwd + QStringLiteral("/a/b")).toStdString());

    // Letter case and symbolic links make other files.
    const std::string upper = makeFile(QStringLiteral("TAKE.wav"));
    const std::string link = (d + QStringLiteral("/link.wav")).toStdString();
    ASSERT_TRUE(QFile::link(QString::fromStdString(file), QString::fromStdString(link)));
    const int64_t upperId = db.registerFileAtPath(upper.c_str(), 44100, 1, nullptr, false);
    const int64_t linkId = db.registerFileAtPath(link.c_str(), 44100, 1, nullptr, false);
    EXPECT_GT(upperId, 0);
    EXPECT_GT(linkId, 0);
    EXPECT_NE(upperId, id);
    EXPECT_NE(linkId, id);
    EXPECT_EQ(db.getFileID("/no/such/file.wav"), -1);
}

TEST_F(MarkerDBFilesRegistry, PathsThatNameNoFileAreRefused)
{
    makeFile(QStringLiteral("x.wav"));
    const std::string folderWithSlash = (dir + QStringLiteral("/")).toStdString();
    const std::string missing = (dir + QStringLiteral("/missing.wav")).toStdString();
    EXPECT_EQ(db.registerFileAtPath(folderWithSlash.c_str(), 44100, 1, nullptr, true), -1);
    EXPECT_EQ(db.registerFile(normalizedFilePath(folderWithSlash), 44100, 1, nullptr, true, false), -1);
    EXPECT_EQ(db.registerFileAtPath(missing.c_str(), 44100, 1, nullptr, true), -1);
    EXPECT_EQ(db.registerFileAtPath("", 44100, 1, nullptr, true), -1);
    EXPECT_EQ(db.registerFileAtPath(nullptr, 44100, 1, nullptr, true), -1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM files;"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM markers;"), 0);

    // Without requireExists a missing file is registered with an empty stamp.
    const int64_t id = db.registerFile(missing, 0, 0, nullptr, false, false);
    ASSERT_GT(id, 0);
    EXPECT_EQ(text("SELECT size || ',' || lastchange FROM files;"), "0,0");
}

TEST_F(MarkerDBFilesRegistry, NewFileGetsPathEntryAndWholeFileMarker)
{
    const std::string path = makeFile(QStringLiteral("it's; DROP TABLE files;--.wav"));
    const int64_t id = db.registerFileAtPath(path.c_str(), 44100, 123456, nullptr, false);
    ASSERT_GT(id, 0);
    const std::string sid = std::to_string(id);
    EXPECT_EQ(text("SELECT fullpath FROM files WHERE file_id=" + sid), path);
    EXPECT_EQ(text("SELECT fullpath FROM file_desc WHERE rowid=" + sid), path);
    const Rows markers = rows(raw(), "SELECT m.startFrame, m.endFrame, m.color, md.description FROM markers m, "
                                     "marker_desc md WHERE md.rowid = m.marker_id AND m.file_id=" + sid);
    EXPECT_EQ(markers, (Rows{{"0", "123456", "-2", ""}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM markers;"), 1);
}

TEST_F(MarkerDBFilesRegistry, StampAndAccessTimeAreKeptPerFile)
{
    const std::string a = makeFile(QStringLiteral("a.wav"), 10);
    const std::string b = makeFile(QStringLiteral("b.wav"), 20);
    const int64_t idA = db.registerFileAtPath(a.c_str(), 44100, 100, nullptr, false);
    const int64_t idB = db.registerFileAtPath(b.c_str(), 44100, 200, nullptr, false);
    raw().execute("UPDATE files SET lastaccess = 2400000.5;");

    // Without updateStamp only the access time moves.
    makeFile(QStringLiteral("a.wav"), 30);
    EXPECT_EQ(db.registerFileAtPath(a.c_str(), 22050, 999, nullptr, false), idA);
    const std::string sA = std::to_string(idA), sB = std::to_string(idB);
    EXPECT_EQ(text("SELECT size || ',' || numframes FROM files WHERE file_id=" + sA), "10,100");
    EXPECT_EQ(count("SELECT lastaccess > 2400000.5 FROM files WHERE file_id=" + sA), 1);
    EXPECT_EQ(count("SELECT lastaccess = 2400000.5 FROM files WHERE file_id=" + sB), 1);

    // With it, that file's own row takes the new size, time and length.
    EXPECT_EQ(db.registerFileAtPath(a.c_str(), 22050, 999, nullptr, true), idA);
    int64_t size = 0, changed = 0;
    ASSERT_TRUE(getFileStamp(a, size, changed));
    EXPECT_EQ(text("SELECT size || ',' || lastchange || ',' || numframes || ',' || samplingrate FROM files "
                   "WHERE file_id=" + sA),
              "30," + std::to_string(changed) + ",999,44100");
    EXPECT_EQ(text("SELECT size || ',' || numframes FROM files WHERE file_id=" + sB), "20,200");
}

TEST_F(MarkerDBFilesRegistry, ChangeFilePathNeverTakesARegisteredPath)
{
    const std::string a = makeFile(QStringLiteral("a.wav"));
    const std::string b = makeFile(QStringLiteral("b.wav"));
    const int64_t idA = db.registerFileAtPath(a.c_str(), 44100, 1, nullptr, false);
    const int64_t idB = db.registerFileAtPath(b.c_str(), 44100, 1, nullptr, false);
    const Rows before = rows(raw(), "SELECT file_id, fullpath, filename FROM files ORDER BY file_id");

    EXPECT_FALSE(db.changeFilePath(idA, b.c_str()));  // another record's path
    EXPECT_FALSE(db.changeFilePath(idA, a.c_str()));  // its own path
    EXPECT_EQ(rows(raw(), "SELECT file_id, fullpath, filename FROM files ORDER BY file_id"), before);

    const std::string moved = (dir + QStringLiteral("/moved/c.wav")).toStdString();
    ASSERT_TRUE(db.changeFilePath(idA, (dir + QStringLiteral("/moved/x/../c.wav")).toStdString().c_str()));
    EXPECT_EQ(db.getFileID(moved.c_str()), idA);
    EXPECT_EQ(db.getFileID(a.c_str()), -1);
    EXPECT_EQ(text("SELECT filename FROM files WHERE file_id=" + std::to_string(idA)), "c.wav");
    EXPECT_EQ(text("SELECT fullpath FROM file_desc WHERE rowid=" + std::to_string(idA)), moved);
    EXPECT_EQ(db.getFileID(b.c_str()), idB);

    // A lost path entry is made again; a record that does not exist gets no path entry.
    raw().execute("DELETE FROM file_desc WHERE rowid=" + std::to_string(idB));
    ASSERT_TRUE(db.changeFilePath(idB, (dir + QStringLiteral("/d.wav")).toStdString().c_str()));
    EXPECT_EQ(count("SELECT COUNT(*) FROM file_desc WHERE rowid=" + std::to_string(idB)), 1);
    EXPECT_FALSE(db.changeFilePath(9999, (dir + QStringLiteral("/e.wav")).toStdString().c_str()));
    EXPECT_EQ(count("SELECT COUNT(*) FROM file_desc WHERE rowid=9999"), 0);
}

TEST_F(MarkerDBFilesRegistry, DeletingAFilesEntriesRemovesEverythingOfIt)
{
    const std::string a = makeFile(QStringLiteral("a.wav"));
    const std::string b = makeFile(QStringLiteral("b.wav"));
    const int64_t idA = db.registerFileAtPath(a.c_str(), 44100, 1, nullptr, false);
    const int64_t idB = db.registerFileAtPath(b.c_str(), 44100, 1, nullptr, false);
    ASSERT_TRUE(db.setCacheFileName(idA, QStringLiteral("a.Xy12ab.1.wav"), 0));
    ASSERT_TRUE(db.setCacheFileName(idB, QStringLiteral("b.Xy12ab.2.wav"), 0));

    db.deleteEntriesForFile(idA);
    const std::string sA = std::to_string(idA);
    for (const std::string& sql :
         {"SELECT COUNT(*) FROM files WHERE file_id=" + sA, "SELECT COUNT(*) FROM file_desc WHERE rowid=" + sA,
          "SELECT COUNT(*) FROM markers WHERE file_id=" + sA, "SELECT COUNT(*) FROM cache_files WHERE file_id=" + sA})
        EXPECT_EQ(count(sql), 0) << sql;
    // Only the descriptions of b's marker are left.
    EXPECT_EQ(count("SELECT COUNT(*) FROM marker_desc;"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM cache_files;"), 1);
    EXPECT_EQ(db.getFileID(b.c_str()), idB);
}

TEST_F(MarkerDBFilesRegistry, StoredXmlText)
{
    const std::string a = makeFile(QStringLiteral("a.wav"));
    const int64_t id = db.registerFileAtPath(a.c_str(), 44100, 1, nullptr, false);
    std::string xml = "unchanged";
    EXPECT_TRUE(db.getXml(id, xml));
    EXPECT_EQ(xml, ""); // NULL reads as empty
    xml = "unchanged";
    EXPECT_TRUE(db.getXml(id + 50, xml));
    EXPECT_EQ(xml, "unchanged");

    SqliteStatement set(raw(), "UPDATE files SET xml=? WHERE file_id=?");
    set.bindText(1, "<Info a=\"'\"/>");
    set.bindInt64(2, id);
    set.execute();
    EXPECT_TRUE(db.getXml(id, xml));
    EXPECT_EQ(xml, "<Info a=\"'\"/>");
    std::string registered;
    EXPECT_EQ(db.registerFileAtPath(a.c_str(), 44100, 1, &registered, false), id);
    EXPECT_EQ(registered, "<Info a=\"'\"/>");
}

TEST(MarkerDBFilesClosed, WithoutDatabaseEveryOperationFails)
{
    MarkerDB db;
    std::string xml = "x";
    EXPECT_EQ(db.registerFile("/a.wav", 1, 1, &xml, true, false), -1);
    EXPECT_EQ(db.registerFileAtPath("/a.wav", 1, 1, &xml, true), -1);
    EXPECT_EQ(db.getFileID("/a.wav"), -1);
    EXPECT_FALSE(db.changeFilePath(1, "/b.wav"));
    EXPECT_FALSE(db.getXml(1, xml));
    EXPECT_EQ(xml, "x");
    EXPECT_ANY_THROW(db.deleteFileEntries(1));
    db.deleteEntriesForFile(1);
}

} // namespace MarkerDBFilesTests
