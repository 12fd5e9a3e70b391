// Cache-file registry: the lookup of a source's cache files, name upserts, the most recently used
// sources that pruning keeps, and names that could lead outside the cache folder.
#include "MarkerDBOpenTestSupport.h"

#include "Engine/filestore/MediaCacheEntry.h"
#include "Engine/filestore/MediaFileCache.h"
#include "Engine/session/MarkerDBFiles.h"
#include "Engine/settings/SkarnelOptions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <set>
#include <string>

using namespace MarkerDBTestSupport;

namespace MarkerDBCacheTests {

struct MarkerDBCache : ::testing::Test
{
    std::string dbPath = freshPath();
    QString dir = TestEnv::makeTempDir(QStringLiteral("sources"));
    MarkerDB db;

    void SetUp() override { ASSERT_TRUE(db.openOrCreateFileMarkerDB(dbPath.c_str())); }
    SqliteConnection& raw() { return MarkerDBTestAccess::connection(db); }

    static void writeBytes(const QString& path, int bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'a'));
    }
    std::string makeSource(const QString& name, int bytes = 10)
    {
        writeBytes(dir + QLatin1Char('/') + name, bytes);
        return (dir + QLatin1Char('/') + name).toStdString();
    }
    // Registers a source through the lookup and returns its id.
    int64_t registerSource(const std::string& path)
    {
        MediaCacheEntry entry(path, nullptr, &db);
        EXPECT_FALSE(db.getCacheFiles(entry));
        return entry.fileId;
    }
    Rows cacheRow(int64_t id)
    {
        return rows(raw(), "SELECT uncompressed_file, peak_file, pitch_file, uncompressed_size, peak_size, "
                           "pitch_size FROM cache_files WHERE file_id=" + std::to_string(id));
    }
};

TEST_F(MarkerDBCache, LookupRegistersThenFollowsTheSourcesStamp)
{
    const std::string source = makeSource(QStringLiteral("take.mp3"));
    const std::string spelled = (dir + QStringLiteral("/x/../take.mp3")).toStdString();
    MediaCacheEntry entry(spelled, nullptr, &db);
    EXPECT_FALSE(db.getCacheFiles(entry)); // new: registered, no cache files yet
    EXPECT_EQ(entry.sourcePath, source);   // normalised path written back
    ASSERT_GT(entry.fileId, 0);
    EXPECT_TRUE(entry.matched);
    EXPECT_EQ(db.getFileID(source.c_str()), entry.fileId);

    MediaCacheEntry again(source, nullptr, &db);
    EXPECT_TRUE(db.getCacheFiles(again));
    EXPECT_EQ(again.fileId, entry.fileId);
    EXPECT_TRUE(again.matched);
    EXPECT_TRUE(again.names[0].isEmpty() && again.names[1].isEmpty() && again.names[2].isEmpty());

    // The source is rewritten with another size: not matched until its stamp is refreshed.
    writeBytes(QString::fromStdString(source), 99);
    EXPECT_TRUE(db.getCacheFiles(again));
    EXPECT_FALSE(again.matched);
    EXPECT_TRUE(db.updateFileStamp(again.fileId));
    EXPECT_TRUE(db.updateFileStamp(again.fileId)); // nothing to change: still true
    EXPECT_TRUE(db.getCacheFiles(again));
    EXPECT_TRUE(again.matched);

    // A registered source that went missing no longer matches, and its stamp cannot be refreshed.
    QFile::remove(QString::fromStdString(source));
    EXPECT_TRUE(db.getCacheFiles(again));
    EXPECT_FALSE(again.matched);
    EXPECT_FALSE(db.updateFileStamp(again.fileId));
    EXPECT_FALSE(db.updateFileStamp(again.fileId + 100));
}

TEST_F(MarkerDBCache, NameUpsertsTouchOnlyTheirKind)
{
    const int64_t id = registerSource(makeSource(QStringLiteral("a.flac")));
    ASSERT_TRUE(db.setCacheFileName(id, QStringLiteral("a.k2Q9xb.1.pc.bin"), 2));
    EXPECT_EQ(cacheRow(id), (Rows{{"NULL", "NULL", "a.k2Q9xb.1.pc.bin", "0", "0", "0"}}));
    ASSERT_TRUE(db.setCacheFileName(id, QStringLiteral("a.Zq81pA.1.wav"), 0));
    EXPECT_TRUE(db.updateCacheFileSize(id, 0, 5000));
    EXPECT_TRUE(db.updateCacheFileSize(id, 2, 77));
    EXPECT_EQ(cacheRow(id), (Rows{{"a.Zq81pA.1.wav", "NULL", "a.k2Q9xb.1.pc.bin", "5000", "0", "77"}}));
    ASSERT_TRUE(db.setCacheFileName(id, QStringLiteral("a.new.1.wav"), 0));
    EXPECT_EQ(cacheRow(id), (Rows{{"a.new.1.wav", "NULL", "a.k2Q9xb.1.pc.bin", "5000", "0", "77"}}));

    db.resetCachedFileSizes(id);
    EXPECT_EQ(cacheRow(id), (Rows{{"a.new.1.wav", "NULL", "a.k2Q9xb.1.pc.bin", "0", "0", "0"}}));

    // Refused: a negative id, an unknown kind. A size for a file without a row changes nothing.
    EXPECT_FALSE(db.setCacheFileName(-1, QStringLiteral("x.0.wav"), 0));
    EXPECT_FALSE(db.setCacheFileName(id, QStringLiteral("x.1.wav"), 3));
    EXPECT_FALSE(db.setCacheFileName(id, QStringLiteral("x.1.wav"), -1));
    EXPECT_FALSE(db.updateCacheFileSize(id, 3, 1));
    EXPECT_TRUE(db.updateCacheFileSize(id + 100, 1, 1));
    EXPECT_EQ(raw().executeInt("SELECT COUNT(*) FROM cache_files;"), 1);

    EXPECT_TRUE(db.clearCacheFilesTable());
    EXPECT_EQ(raw().executeInt("SELECT COUNT(*) FROM cache_files;"), 0);
}

TEST_F(MarkerDBCache, NamesOutsideTheCacheFolderAreNeverStored)
{
    const int64_t id = registerSource(makeSource(QStringLiteral("a.wav")));
    for (const char* name : {"../x", "../../etc/passwd", "/tmp/x.1.wav", "sub/x.1.wav", "sub\\x.1.wav", "..", ""}) {
        EXPECT_FALSE(db.setCacheFileName(id, QString::fromUtf8(name), 1)) << name;
    }
    EXPECT_EQ(raw().executeInt("SELECT COUNT(*) FROM cache_files;"), 0);
}

TEST_F(MarkerDBCache, MostRecentFilesAreTheLatestAccessedWithCacheRows)
{
    std::vector<int64_t> ids;
    for (int i = 0; i < 6; ++i)
        ids.push_back(registerSource(makeSource(QStringLiteral("s%1.wav").arg(i))));
    // Five sources with cache rows, accessed on days 1..5; the sixth has no row but is the newest.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(db.setCacheFileName(ids[i], QStringLiteral("s.abcdef.%1.wav").arg(ids[i]), 0));
        raw().execute("UPDATE files SET lastaccess = 2460000 + " + std::to_string(i) + " WHERE file_id=" +
                      std::to_string(ids[i]));
    }
    raw().execute("UPDATE files SET lastaccess = 2470000 WHERE file_id=" + std::to_string(ids[5]));

    std::set<int64_t> recent{999};
    ASSERT_TRUE(db.getMostRecentFiles(3, recent));
    EXPECT_EQ(recent, (std::set<int64_t>{ids[2], ids[3], ids[4]}));
    ASSERT_TRUE(db.getMostRecentFiles(100, recent));
    EXPECT_EQ(recent.size(), 5u);
    EXPECT_FALSE(db.getMostRecentFiles(0, recent));
    EXPECT_TRUE(recent.empty());
    EXPECT_TRUE(db.clearCacheFilesTable());
    EXPECT_FALSE(db.getMostRecentFiles(3, recent));
}

// A cache folder with the recorded files of two sources, one stale file, a file without an id, and
// a victim file beside the folder that a planted "../" name points at.
TEST_F(MarkerDBCache, HostileNamesNeverReachOutsideTheCacheFolder)
{
    const QString base = TestEnv::makeTempDir(QStringLiteral("cachebase"));
    MediaFileCache cache(nullptr, &db);
    cache.setFolder(base);
    const QString folder = cache.folder();
    ASSERT_EQ(folder, base + QStringLiteral("/tervane-hvk-Cache/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString victim = base + QStringLiteral("/victim.1.wav");
    writeBytes(victim, 5);

    const std::string sourceA = makeSource(QStringLiteral("a.mp3"));
    const int64_t a = registerSource(sourceA);
    const QString keptName = QStringLiteral("a.abcdef.%1.wav").arg(a);
    writeBytes(folder + keptName, 100);
    ASSERT_TRUE(db.setCacheFileName(a, keptName, 0));
    ASSERT_TRUE(db.updateCacheFileSize(a, 0, 100));
    // Planted rows: the only way such names get into the file is from outside the program.
    SqliteStatement plant(raw(), "UPDATE cache_files SET peak_file=?, pitch_file=?, peak_size=1, pitch_size=1 "
                                 "WHERE file_id=?");
    plant.bindText(1, "../victim.1.wav");
    plant.bindText(2, victim.toStdString());
    plant.bindInt64(3, a);
    plant.execute();

    MediaCacheEntry entry(sourceA, &cache, &db);
    ASSERT_TRUE(db.getCacheFiles(entry));
    EXPECT_EQ(entry.names[0], keptName);
    EXPECT_TRUE(entry.present[0]);
    EXPECT_TRUE(entry.names[1].isEmpty());
    EXPECT_TRUE(entry.names[2].isEmpty());
    EXPECT_FALSE(entry.present[1] || entry.present[2]);
    EXPECT_TRUE(QFile::exists(victim));

    // A recorded file whose size no longer matches is stale and is deleted -- inside the folder.
    ASSERT_TRUE(db.updateCacheFileSize(a, 0, 99));
    ASSERT_TRUE(db.getCacheFiles(entry));
    EXPECT_FALSE(entry.present[0]);
    EXPECT_FALSE(QFile::exists(folder + keptName));
    EXPECT_TRUE(QFile::exists(victim));

    // Pruning keeps the files of the most recent sources and deletes the rest of the folder only.
    const int64_t b = registerSource(makeSource(QStringLiteral("b.mp3")));
    const int64_t c = registerSource(makeSource(QStringLiteral("c.mp3")));
    raw().execute("UPDATE files SET lastaccess = 2460000 WHERE file_id=" + std::to_string(a));
    raw().execute("UPDATE files SET lastaccess = 2460001 WHERE file_id=" + std::to_string(b));
    raw().execute("UPDATE files SET lastaccess = 2460002 WHERE file_id=" + std::to_string(c));
    const QStringList files = {QStringLiteral("a.abcdef.%1.pf.bin").arg(a), QStringLiteral("b.abcdef.%1.wav").arg(b),
                               QStringLiteral("c.abcdef.%1.pc.bin").arg(c), QStringLiteral("notes.txt"),
                               QStringLiteral("c.abcdef.wav")};
    for (const QString& f : files)
        writeBytes(folder + f, 3);
    ASSERT_TRUE(db.setCacheFileName(b, files[1], 0));
    ASSERT_TRUE(db.setCacheFileName(c, files[2], 2));
    Options::SkarnelOptions options;
    options.numCachedConvertedFiles = 2;
    MediaFileCache pruning(&options, &db);
    pruning.setFolder(base);
    pruning.prune();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{files[1], files[2]}));
    EXPECT_TRUE(QFile::exists(victim));

    // Without an answer from the registry nothing is deleted.
    ASSERT_TRUE(db.clearCacheFilesTable());
    pruning.prune();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
}

TEST(MarkerDBCacheClosed, WithoutDatabaseEveryOperationFails)
{
    MarkerDB db;
    MediaCacheEntry entry("/a.wav", nullptr, &db);
    std::set<int64_t> ids{1};
    EXPECT_FALSE(db.getCacheFiles(entry));
    EXPECT_EQ(entry.fileId, -1);
    EXPECT_EQ(entry.sourcePath, "/a.wav");
    EXPECT_FALSE(db.setCacheFileName(1, QStringLiteral("a.1.wav"), 0));
    EXPECT_FALSE(db.updateFileStamp(1));
    EXPECT_FALSE(db.getMostRecentFiles(5, ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(db.updateCacheFileSize(1, 0, 1));
    EXPECT_FALSE(db.clearCacheFilesTable());
    db.resetCachedFileSizes(1);
}

TEST(MarkerDBCacheNames, FileIdFromName)
{
    const struct
    {
        const char* name;
        int64_t id;
    } cases[] = {
        {"Take 3.k2Q9xb.42.wav", 42}, {"Take 3.Zq81pA.42.pf.bin", 42}, {"x.7.pc.bin", 7},
        {"notes.txt", -1},           {"c.abcdef.wav", -1},            {"a.1.wav.bak", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MediaFileCache::fileIdFromName(QString::fromUtf8(c.name)), c.id) << c.name;
}

} // namespace MarkerDBCacheTests
