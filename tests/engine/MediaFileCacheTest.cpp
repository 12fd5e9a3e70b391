// The media file cache with the real metadata database in a temporary folder: cache file names
// (only from the program's own parts), pruning to the most recently used sources, MP3 decoded
// through ffmpeg into the cache and reused while the source is unchanged, the FLAC decoder's
// cancel, a video's audio from its companion file, and the peak and pitch files of generators.
#include "FFmpegTestSupport.h"
#include "MarkerDBOpenTestSupport.h"
#include "StoreFileTestSupport.h"

#include "CodecTestSupport.h"
#include "Engine/filestore/CacheGeneratorBase.h"
#include "Engine/filestore/FlacCodec.h"
#include "Engine/filestore/MediaCacheEntry.h"
#include "Engine/filestore/MediaFileCache.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/StringTableQt.h"
#include "common/LogCapture.h"
#include "fakes/FakeFileManagerReader.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

#include <unistd.h>

using namespace MarkerDBTestSupport;
using namespace StoreFileTestSupport;

namespace MediaFileCacheTests {

struct MediaCache : ::testing::Test
{
    std::string dbPath = freshPath();
    QString sources = TestEnv::makeTempDir(QStringLiteral("sources"));
    QString base = TestEnv::makeTempDir(QStringLiteral("cachebase"));
    MarkerDB db;
    Options::SkarnelOptions options;
    MediaFileCache cache{&options, &db};

    void SetUp() override
    {
        ASSERT_TRUE(db.openOrCreateFileMarkerDB(dbPath.c_str()));
        cache.setFolder(base);
    }
    std::string source(const char* name) const { return (sources + QLatin1Char('/') + QLatin1String(name)).toStdString(); }
    static void touch(const QString& path, int bytes = 3)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'c'));
    }
};

TEST_F(MediaCache, NamesAreMadeOnlyFromTheProgramsOwnParts)
{
    const std::string take = source("Take 3.mp3");
    touch(QString::fromStdString(take));
    MediaCacheEntry entry(take, &cache, &db);
    ASSERT_TRUE(entry.assignNames());
    ASSERT_GT(entry.fileId, 0);
    const QString id = QString::number(entry.fileId);
    EXPECT_TRUE(QRegularExpression("^Take 3\\.[A-Za-z0-9]{6}\\." + id + "\\.wav$").match(entry.names[0]).hasMatch())
        << entry.names[0].toStdString();
    EXPECT_TRUE(QRegularExpression("^Take 3\\.[A-Za-z0-9]{6}\\." + id + "\\.pf\\.bin$").match(entry.names[1]).hasMatch());
    EXPECT_TRUE(QRegularExpression("^Take 3\\.[A-Za-z0-9]{6}\\." + id + "\\.pc\\.bin$").match(entry.names[2]).hasMatch());
    EXPECT_EQ(entry.decodedFilePath(), cache.folder() + entry.names[0]);
    EXPECT_FALSE(entry.hasDecodedFile()) << "named, not written";
    // The database remembers them for the next lookup.
    MediaCacheEntry again(take, &cache, &db);
    ASSERT_TRUE(db.getCacheFiles(again));
    EXPECT_EQ(again.names, entry.names);

    // Without a database the id part is 0; odd source names never lead out of the folder, never
    // make hidden cache files and never make names the database refuses.
    const struct
    {
        const char* source;
        const char* base;
    } cases[] = {{"/music/Take 3.mp3", "Take 3"},     {"/m/a..b.c.mp3", "a_b.c"},   {"/m/.hidden.mp3", "hidden"},
                 {"/m/..mp3", "media"},              {"/m/back\\..\\up.mp3", "up"}, {"/m/noext", "noext"},
                 {"/m/....mp3", "_"}};
    for (const auto& c : cases) {
        MediaCacheEntry other(c.source, &cache, nullptr);
        ASSERT_TRUE(cache.makeFileName(other, 0)) << c.source;
        EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(QString::fromUtf8(c.base)) +
                                       "\\.[A-Za-z0-9]{6}\\.0\\.wav$")
                        .match(other.names[0])
                        .hasMatch())
            << c.source << " -> " << other.names[0].toStdString();
        EXPECT_TRUE(MediaFileCache::isPlainFileName(other.names[0]));
    }
    MediaCacheEntry longName(std::string(300, 'n') + ".mp3", &cache, nullptr);
    ASSERT_TRUE(cache.makeFileName(longName, 2));
    EXPECT_LE(longName.names[2].toUtf8().size(), 200);
}

// 30 sources with cache files; pruning keeps those of the 25 most recently used and deletes the
// rest of the folder, files without a source number included, and nothing outside it.
TEST_F(MediaCache, PruningKeepsTheMostRecentlyUsedSources)
{
    ASSERT_EQ(options.numCachedConvertedFiles, 25);
    const QString folder = cache.folder();
    const QString outside = base + QStringLiteral("/outside.1.wav");
    touch(outside);
    QStringList kept;
    QStringList dropped{QStringLiteral("notes.txt"), QStringLiteral("stray.abcdef.wav")};
    for (const QString& name : dropped)
        touch(folder + name);
    for (int i = 0; i < 30; ++i) {
        const std::string path = source(QStringLiteral("s%1.mp3").arg(i).toUtf8().constData());
        touch(QString::fromStdString(path));
        MediaCacheEntry entry(path, &cache, &db);
        ASSERT_TRUE(entry.assignNames());
        for (int kind = 0; kind < 2; ++kind) {
            touch(folder + entry.names[kind]);
            (i >= 5 ? kept : dropped) << entry.names[kind];
        }
        MarkerDBTestAccess::connection(db).execute("UPDATE files SET lastaccess = " + std::to_string(2460000 + i) +
                                                   " WHERE file_id=" + std::to_string(entry.fileId));
    }
    LogCapture log;
    cache.prune();
    EXPECT_TRUE(log.lines(QStringLiteral("(Message)")).contains(QStringLiteral("prune cache")));
    QStringList left = QDir(folder).entryList(QDir::Files);
    left.sort();
    kept.sort();
    EXPECT_EQ(left, kept);
    EXPECT_TRUE(QFile::exists(outside));
}

// The limit holds during a run too, not only at the pruning of its end: each source decoded into
// the cache drops the files of the sources beyond the most recently used ones, never those of the
// new source or of a source an open document uses. Before, a long run kept every decoded copy.
TEST_F(MediaCache, EachDecodedSourceKeepsTheCacheToItsLimitSparingTheFilesInUse)
{
    FFmpegTestSupport::ToolFolder tools;
    tools.writeStub(QStringLiteral("ffprobe"), "exit 1\n");
    options.numCachedConvertedFiles = 3;
    const CallerDecoder decoder = [](const std::string&, const std::string& target, WaveViewLoadListener*,
                                     std::string*, double*) {
        touch(QString::fromStdString(target), 1000);
        return true;
    };
    QStringList inUse; // the names the open document (the first source) uses
    cache.setFilesInUse([&] { return inUse; });
    std::vector<QString> decoded;
    for (int i = 0; i < 6; ++i) {
        const std::string path = source(QStringLiteral("s%1.mp3").arg(i).toUtf8().constData());
        touch(QString::fromStdString(path));
        MediaCacheEntry entry(path, &cache, &db);
        ASSERT_TRUE(cache.prepareDecodedFile(entry, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &decoder));
        decoded.push_back(entry.names[0]);
        if (i == 0)
            inUse = {entry.names[0]};
        // One day apart, as used on different days.
        MarkerDBTestAccess::connection(db).execute("UPDATE files SET lastaccess = " + std::to_string(2460000 + i) +
                                                   " WHERE file_id=" + std::to_string(entry.fileId));
        const QStringList held = QDir(cache.folder()).entryList(QDir::Files);
        EXPECT_LE(held.size(), 3 + 1) << "after source " << i << ": " << held.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(held.contains(entry.names[0])) << "the new source's copy stays";
    }
    QStringList left = QDir(cache.folder()).entryList(QDir::Files);
    left.sort();
    QStringList expected{decoded[0], decoded[3], decoded[4], decoded[5]};
    expected.sort();
    EXPECT_EQ(left, expected) << "the file in use and the three most recent sources";
}

// Reports whether a decode ran: ffmpeg and the FLAC decoder announce their titles.
class Progress : public FFmpegTestSupport::RecordingListener
{
public:
    void onLoadStartedId(int id) override { ids.push_back(id); }
    std::vector<int> ids;
};

TEST_F(MediaCache, Mp3IsDecodedOnceThroughFFmpegAndReusedWhileUnchanged)
{
    const std::string mp3 = source("song.mp3");
    auto encode = [&](int64_t frames) {
        FakeFileManagerReader tone([](int64_t f, int c) { return float(0.4 * std::sin(0.02 * double(f) * (c + 1))); },
                                   frames, 44100, 2);
        ASSERT_TRUE(FileManager::encodeMp3Quality(QString::fromStdString(mp3), tone, frames, 3, nullptr));
    };
    encode(88200);

    MediaCacheEntry entry(mp3, &cache, &db);
    Progress progress;
    FileManagerTestSupport::Store s;
    ASSERT_TRUE(s.fm->openForReading(mp3, true, &entry, &progress, nullptr, nullptr));
    EXPECT_FALSE(progress.titles.isEmpty()) << "ffmpeg decoded it";
    const QString decoded = entry.decodedFilePath();
    EXPECT_TRUE(decoded.startsWith(cache.folder()));
    EXPECT_EQ(s.fm->fileName(s.fm->getMainFileKey()), decoded.toStdString());
    EXPECT_EQ(s.fm->getFilePath(), mp3);
    EXPECT_TRUE(s.fm->findFile(s.fm->getMainFileKey()).converted);
    EXPECT_EQ(s.fm->getSampleRate(), 44100);
    EXPECT_EQ(s.fm->getChannelCount(), 2);
    EXPECT_NEAR(s.fm->getFrameCount(), 88200, 1200);
    EXPECT_FALSE(s.fm->hasVideo());
    EXPECT_TRUE(entry.hasDecodedFile());
    const QDateTime written = QFileInfo(decoded).lastModified();

    // Opened again: the decoded copy is reused, with no decoder at hand at all.
    {
        FFmpegTestSupport::ToolFolder noTools;
        MediaCacheEntry second(mp3, &cache, &db);
        Progress quiet;
        FileManagerTestSupport::Store t;
        ASSERT_TRUE(t.fm->openForReading(mp3, true, &second, &quiet, nullptr, nullptr));
        EXPECT_TRUE(quiet.titles.isEmpty());
        EXPECT_EQ(second.decodedFilePath(), decoded);
        EXPECT_EQ(QFileInfo(decoded).lastModified(), written);
        EXPECT_NEAR(t.fm->getFrameCount(), 88200, 1200);
    }

    // The source changed (its size): the old copy is deleted when the entry is looked up, and the
    // source is decoded anew.
    s.fm->reset(false);
    encode(44100);
    MediaCacheEntry third(mp3, &cache, &db);
    LogCapture log;
    Progress decoding;
    FileManagerTestSupport::Store u;
    ASSERT_TRUE(u.fm->openForReading(mp3, true, &third, &decoding, nullptr, nullptr));
    EXPECT_TRUE(log.text().contains(QStringLiteral("Deleted file '%1'.").arg(decoded)));
    EXPECT_FALSE(decoding.titles.isEmpty());
    EXPECT_NEAR(u.fm->getFrameCount(), 44100, 1200);
}

// 8-bit mono WAV whose data chunk claims 2^31 frames, one more than frame numbers reach; sparse,
// so nothing of its 2 GiB is written.
void writeTooLargeWav(const std::string& path)
{
    const int64_t frames = int64_t{1} << 31;
    writeBytes(path, handMadeWav(1, 48000, 8, QByteArray(), {}, frames));
    ASSERT_EQ(::truncate(path.c_str(), 44 + frames), 0);
}

// A file refused as too large is refused, not converted into a copy at least as large; a decoded
// copy that is itself too large is refused and not kept in the cache.
TEST_F(MediaCache, ARefusedFileIsNeverConvertedAndARefusedCopyIsNotKept)
{
    FFmpegTestSupport::ToolFolder tools;
    tools.writeStub(QStringLiteral("ffmpeg"), "exit 1\n");
    tools.writeStub(QStringLiteral("ffprobe"), "exit 1\n");
    StringTableQt texts;
    const QString tooLarge = QStringLiteral("Cannot open file because it is too large.");

    const std::string huge = source("huge.wav");
    writeTooLargeWav(huge);
    int decoderRuns = 0;
    const CallerDecoder decoder = [&](const std::string&, const std::string& target, WaveViewLoadListener*,
                                      std::string*, double*) {
        ++decoderRuns;
        writeTooLargeWav(target);
        return true;
    };
    {
        MediaCacheEntry entry(huge, &cache, &db);
        FileManagerTestSupport::Store s;
        EXPECT_FALSE(s.fm->openForReading(huge, true, &entry, nullptr, nullptr, &decoder));
        EXPECT_EQ(s.fm->getOpenFailureReason(), tooLarge);
        EXPECT_EQ(decoderRuns, 0);
        EXPECT_FALSE(tools.ran(QStringLiteral("ffprobe")));
        EXPECT_FALSE(tools.ran(QStringLiteral("ffmpeg")));
        EXPECT_TRUE(QDir(cache.folder()).entryList(QDir::Files).isEmpty());
    }

    // A source that needs decoding and decodes to too many frames.
    const std::string packed = source("packed.mp3");
    touch(QString::fromStdString(packed), 1000);
    MediaCacheEntry entry(packed, &cache, &db);
    FileManagerTestSupport::Store s;
    EXPECT_FALSE(s.fm->openForReading(packed, true, &entry, nullptr, nullptr, &decoder));
    EXPECT_EQ(decoderRuns, 1);
    EXPECT_EQ(s.fm->getOpenFailureReason(), tooLarge);
    EXPECT_TRUE(QDir(cache.folder()).entryList(QDir::Files).isEmpty()) << "the refused copy was deleted";
    EXPECT_FALSE(entry.hasDecodedFile());

    // An ordinary source the decoders cannot read: the reason is its format.
    const std::string junk = source("junk.wav");
    touch(QString::fromStdString(junk), 1000);
    MediaCacheEntry junkEntry(junk, &cache, &db);
    FileManagerTestSupport::Store t;
    EXPECT_FALSE(t.fm->openForReading(junk, true, &junkEntry, nullptr, nullptr, nullptr));
    EXPECT_EQ(t.fm->getOpenFailureReason(), QStringLiteral("The file is not in a sound or video format that can be read."));
}

TEST_F(MediaCache, CancellingTheFlacDecoderTriesNoOtherDecoder)
{
    FFmpegTestSupport::ToolFolder tools;
    tools.writeStub(QStringLiteral("ffmpeg"), "exit 1\n");
    tools.writeStub(QStringLiteral("ffprobe"), "exit 1\n");
    const std::string flac = source("take.flac");
    FakeFileManagerReader tone([](int64_t f, int) { return float(0.2 * std::sin(0.01 * double(f))); }, 200000, 48000, 1);
    ASSERT_TRUE(encodeFlac(flac, tone, 200000, nullptr, nullptr, 16, 5));

    MediaCacheEntry entry(flac, &cache, &db);
    Progress cancel;
    cancel.cancelAfterProgress = 1;
    EXPECT_FALSE(cache.prepareDecodedFile(entry, &cancel, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(cancel.ids, std::vector<int>{72}) << "only the FLAC decoder started";
    EXPECT_FALSE(tools.ran(QStringLiteral("ffmpeg")));
    EXPECT_FALSE(QFile::exists(entry.decodedFilePath()));

    // Decoded in full, the FLAC's comment and depth come along.
    const std::string settings = "<Harvelin/>";
    ASSERT_TRUE(encodeFlac(flac, tone, 200000, nullptr, &settings, 24, 5));
    std::string comment;
    ASSERT_TRUE(cache.prepareDecodedFile(entry, nullptr, nullptr, nullptr, nullptr, &comment, nullptr, nullptr));
    EXPECT_EQ(comment, "<Harvelin/>");
    EXPECT_EQ(entry.bitsPerSample, 24);
    EXPECT_EQ(fileSamples(entry.decodedFilePath().toStdString()).size(), 200000u);
}

// A video whose own audio cannot be decoded takes it from the audio file beside it; without one
// it opens as silence as long as the video.
TEST_F(MediaCache, AVideoWithoutAudioTakesItsCompanionFile)
{
    const std::string clip = source("clip.mp4");
    FFmpegTestSupport::makeMedia({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=2", "-pix_fmt",
                                  "yuv420p", QString::fromStdString(clip)});
    FileManagerTestSupport::Store alone;
    MediaCacheEntry silent(clip, &cache, &db);
    ASSERT_TRUE(alone.fm->openForReading(clip, true, &silent, nullptr, nullptr, nullptr));
    EXPECT_TRUE(alone.fm->hasVideo());
    EXPECT_EQ(alone.fm->getVideoSize(), int64_t{160} | (int64_t{120} << 32));
    EXPECT_EQ(alone.fm->getFrameCount(), 96000);
    EXPECT_EQ(alone.fm->getFilePath(), clip);
    const std::vector<short> samples = documentSamples(*alone.fm);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](short v) { return v == 0; }));

    FFmpegTestSupport::makeMedia({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=22050:duration=2", "-ac",
                                  "1", "-c:a", "aac", QString::fromStdString(source("clip.m4a"))});
    MediaCacheEntry entry(clip, &cache, &db);
    FileManagerTestSupport::Store s;
    ASSERT_TRUE(s.fm->openForReading(clip, true, &entry, nullptr, nullptr, nullptr));
    EXPECT_TRUE(s.fm->hasVideo());
    EXPECT_EQ(s.fm->getSampleRate(), 22050);
    EXPECT_EQ(s.fm->getChannelCount(), 1);
    EXPECT_EQ(s.fm->getFrameCount(), 44100) << "the companion's own length, without the AAC padding";
    EXPECT_TRUE(entry.hasDecodedFile());
}

// A generator that counts what the cache asks of it; `later` builds in the background.
class FakeGenerator : public CacheGeneratorBase
{
public:
    explicit FakeGenerator(int kind, bool later = false) : kind(kind), later(later) {}
    int cacheKind() const override { return kind; }
    bool buildCache(bool& savesLater, WaveViewLoadListener*) override
    {
        ++builds;
        savesLater = later;
        return true;
    }
    bool loadCacheFile(const QString& path) override
    {
        ++loads;
        return QFile::exists(path);
    }
    void saveCacheFile(const QString& path) override
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("peaks");
    }
    QString cacheFilePath(const MediaCacheEntry& entry) const override { return entry.filePath(kind); }
    bool isCacheFileValid(const MediaCacheEntry& entry) const override { return entry.hasFile(kind); }
    void setCacheFilePresent(MediaCacheEntry& entry, bool present) override { entry.present[kind] = present; }
    int kind;
    bool later;
    int builds = 0;
    int loads = 0;
};

TEST_F(MediaCache, PeakAndPitchFilesAreBuiltOnceThenLoaded)
{
    const std::string wav = source("take.wav");
    ASSERT_TRUE(writeStreamFile(wav, 2, 100));
    FakeGenerator peaks(1);
    MediaCacheEntry entry(wav, &cache, &db);
    ASSERT_TRUE(cache.loadOrBuild(entry, peaks, nullptr));
    EXPECT_EQ(peaks.builds, 1);
    EXPECT_TRUE(entry.hasPeakFile());

    MediaCacheEntry again(wav, &cache, &db);
    FakeGenerator reread(1);
    ASSERT_TRUE(cache.loadOrBuild(again, reread, nullptr));
    EXPECT_EQ(reread.builds, 0);
    EXPECT_EQ(reread.loads, 1);
    EXPECT_EQ(again.peakFilePath(), entry.peakFilePath());

    // A pitch generator computes in the background: its file appears when the session saves it.
    FakeGenerator pitch(2, true);
    ASSERT_TRUE(cache.loadOrBuild(again, pitch, nullptr));
    EXPECT_EQ(pitch.builds, 1);
    EXPECT_FALSE(QFile::exists(again.pitchFilePath()));
    ASSERT_TRUE(cache.saveGenerated(again, pitch));
    EXPECT_TRUE(again.hasPitchFile());
    MediaCacheEntry third(wav, &cache, &db);
    ASSERT_TRUE(db.getCacheFiles(third));
    EXPECT_TRUE(third.hasPitchFile()) << "its size was recorded";
}

} // namespace MediaFileCacheTests
