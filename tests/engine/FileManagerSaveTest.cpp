// Saving the file store's document: as WAV into a new or an existing file or onto the opened file
// (the undo history keeps its audio), onto an opened file whose header cannot be rewritten, and in
// compressed formats through the media cache's decoded copy; what is left when a save fails (the
// previous file byte for byte, and a document that still reads the same audio).
#include "StoreFileTestSupport.h"

#include "CodecTestSupport.h"
#include "Engine/filestore/FileManagerPolicy.h"
#include "Engine/filestore/MediaCacheEntry.h"
#include "Engine/filestore/MediaFileCache.h"
#include "Engine/filestore/WavCommentReader.h"
#include "Engine/settings/Profile.h"
#include "ProfileTestSupport.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include <functional>

using namespace FileManagerTestSupport;
using namespace StoreFileTestSupport;

namespace FileManagerSaveTests {

std::string pathIn(const QString& dir, const char* name)
{
    return (dir + QLatin1Char('/') + QLatin1String(name)).toStdString();
}

// Hidden leftovers of interrupted or failed saves in a folder.
QStringList hiddenFiles(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).filter(QRegularExpression("^\\."));
}

// What a block list reads from the store's files, all channels, as 16-bit values.
std::vector<short> listSamples(FileManager& store, const BlockList& list)
{
    std::vector<float> floats(static_cast<size_t>(list.endFrame) * 2);
    PolicyScratchBuffer scratch;
    store.getPolicy(FileManager::PolicyFloatStereo)->readFloatFrames(floats.data(), 0, list.endFrame, false, scratch, &list);
    std::vector<short> out(floats.size());
    for (size_t i = 0; i < floats.size(); ++i)
        out[i] = static_cast<short>(std::lrint(floats[i] * 32768.0f));
    return out;
}

// Calls `action` at the first progress report of an operation.
class ActingListener : public WaveViewLoadListener
{
public:
    explicit ActingListener(std::function<void()> a) : action(std::move(a)) {}
    bool onLoadProgress(double) override
    {
        if (action) {
            auto run = std::move(action);
            action = nullptr;
            run();
        }
        return true;
    }
    std::function<void()> action;
};

TEST(FileManagerSave, AFreshRecordingBecomesTheSavedMainFile)
{
    const QString dir = TestEnv::makeTempDir(QStringLiteral("fresh"));
    const std::string path = pathIn(dir, "take.wav");
    // An older file of that name is replaced whole, whatever its format.
    ASSERT_TRUE(writeStreamFile(path, 1, 90000, 5, nullptr, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 8000));

    Store s;
    ASSERT_TRUE(s.fm->openRecordingFile());
    s.record(0, 3000, true);
    ASSERT_TRUE(s.fm->saveAs(path, nullptr, nullptr, nullptr));
    EXPECT_EQ(s.fm->getFilePath(), path);
    EXPECT_NE(s.fm->getMainFileKey(), 0);
    EXPECT_EQ(s.fm->fileName(s.fm->getMainFileKey()), IO::absoluteFilePath(path));
    SF_INFO info{};
    EXPECT_EQ(fileSamples(path, &info), streamSamples(2, 3000));
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(info.samplerate, 48000);
    EXPECT_EQ(documentSamples(*s.fm), streamSamples(2, 3000));
    EXPECT_TRUE(hiddenFiles(dir).isEmpty());

    // Without any file, a save only names the document.
    Store empty;
    EXPECT_TRUE(empty.fm->saveAs(pathIn(dir, "later.wav"), nullptr, nullptr, nullptr));
    EXPECT_EQ(empty.fm->getFilePath(), pathIn(dir, "later.wav"));
    EXPECT_FALSE(QFile::exists(dir + "/later.wav"));
}

// Saving onto the opened file after an edit: the file holds the edited document, and the audio the
// undo history still reads (here a command list over the whole old file) survives in other files.
// A file whose header holds a chunk libsndfile does not know is rewritten and reopened instead.
TEST(FileManagerSave, OntoTheOpenedFile)
{
    for (const bool unknownChunk : {false, true}) {
        const QString dir = TestEnv::makeTempDir(QStringLiteral("inplace"));
        const std::string path = pathIn(dir, "take.wav");
        if (unknownChunk) {
            QByteArray pcm;
            for (const short v : streamSamples(2, 4000))
                pcm += le(static_cast<uint16_t>(v), 2);
            writeBytes(path, handMadeWav(2, 48000, 16, pcm, {Chunk{"abcd", "wxyz"}}));
        } else {
            ASSERT_TRUE(writeStreamFile(path, 2, 4000));
        }
        Store s;
        ASSERT_TRUE(s.fm->openForReading(path, true, nullptr, nullptr, nullptr, nullptr));
        const int oldMain = s.fm->getMainFileKey();
        DataManager& data = *s.fm->getDataManager();
        data.commandLists()[99] = data.getDocument();
        data.deleteRange(FrameRange(100, 200), nullptr);
        const std::vector<short> edited = documentSamples(*s.fm);

        LogCapture log;
        ASSERT_TRUE(s.fm->saveAs(path, nullptr, nullptr, nullptr)) << unknownChunk;
        EXPECT_EQ(fileSamples(path), edited);
        EXPECT_EQ(documentSamples(*s.fm), edited);
        EXPECT_EQ(s.fm->getFilePath(), path);
        EXPECT_TRUE(hiddenFiles(dir).isEmpty());
        EXPECT_TRUE(s.fm->isKeptFile(s.fm->getMainFileKey()));
        if (unknownChunk) {
            // Reopened from the new file: the history is gone, the header is libsndfile's own.
            EXPECT_TRUE(data.commandLists().empty());
            EXPECT_FALSE(StoreFileTestSupport::bytes(path).contains("abcd"));
        } else {
            EXPECT_NE(s.fm->getMainFileKey(), oldMain);
            EXPECT_EQ(s.fm->findFileOrEmpty(oldMain).key, -1) << "the old main file is closed";
            EXPECT_EQ(listSamples(*s.fm, data.commandLists()[99]), streamSamples(2, 4000));
        }
    }
}

// The new file cannot take the target's place (a folder appeared there during the save): the save
// fails and says so, and the document still reads the same audio -- through saveWav and through
// rewriteAndReplace alike. Once the way is clear the next save succeeds.
TEST(FileManagerSave, AFailedRenameKeepsTheDocument)
{
    for (const bool unknownChunk : {false, true}) {
        const QString dir = TestEnv::makeTempDir(QStringLiteral("rename"));
        const std::string path = pathIn(dir, "take.wav");
        QByteArray pcm;
        for (const short v : streamSamples(2, 3000))
            pcm += le(static_cast<uint16_t>(v), 2);
        writeBytes(path, handMadeWav(2, 48000, 16, pcm, unknownChunk ? std::vector<Chunk>{Chunk{"abcd", "wxyz"}}
                                                                     : std::vector<Chunk>{}));
        Store s;
        ASSERT_TRUE(s.fm->openForReading(path, true, nullptr, nullptr, nullptr, nullptr));
        s.fm->getDataManager()->deleteRange(FrameRange(0, 1000), nullptr);
        const std::vector<short> edited = documentSamples(*s.fm);
        const QString target = QString::fromStdString(path);
        ActingListener blocker([&] {
            QFile::remove(target);
            QDir().mkpath(target + "/inside");
        });
        LogCapture log;
        EXPECT_FALSE(s.fm->saveAs(path, nullptr, &blocker, nullptr)) << unknownChunk;
        EXPECT_TRUE(log.text().contains(QStringLiteral("Could not replace '%1' with the saved file").arg(target)));
        EXPECT_EQ(documentSamples(*s.fm), edited);
        EXPECT_EQ(s.fm->getFilePath(), path);

        ASSERT_TRUE(QDir(target).removeRecursively());
        ASSERT_TRUE(s.fm->saveAs(path, nullptr, nullptr, nullptr));
        EXPECT_EQ(fileSamples(path), edited);
        EXPECT_EQ(documentSamples(*s.fm), edited);
        s.fm->reset(false);
        EXPECT_TRUE(hiddenFiles(dir).isEmpty()) << "the document's interim file goes with the store";
    }
}

struct CacheFixture
{
    QString base = TestEnv::makeTempDir(QStringLiteral("cachebase"));
    MediaFileCache cache;
    CacheFixture() { cache.setFolder(base); }
};

TEST(FileManagerSave, CompressedFormatsGoThroughTheDecodedCopy)
{
    const QString dir = TestEnv::makeTempDir(QStringLiteral("encoded"));
    CacheFixture c;
    ProfileTestSupport::ProfileTestRecord record("TestRecord");
    record.value = 3;
    Profile profile;
    profile.addItem(&record);

    Store s;
    ASSERT_TRUE(s.fm->openRecordingFile());
    s.record(0, 24000, true);

    // Without a cache entry there is no WAV to encode from, and nothing is left at the target.
    EXPECT_FALSE(s.fm->saveAs(pathIn(dir, "take.ogg"), nullptr, nullptr, &profile));
    EXPECT_FALSE(QFile::exists(dir + "/take.ogg"));

    const struct
    {
        const char* name;
        int format;
    } cases[] = {{"take.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS}, {"take.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
                 {"take.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}};
    for (const auto& k : cases) {
        const std::string path = pathIn(dir, k.name);
        MediaCacheEntry entry(path, &c.cache, nullptr);
        ASSERT_TRUE(s.fm->saveAs(path, &entry, nullptr, &profile)) << k.name;
        EXPECT_EQ(s.fm->getFilePath(), path);
        EXPECT_EQ(QString::fromStdString(s.fm->fileName(s.fm->getMainFileKey())), entry.decodedFilePath());
        EXPECT_EQ(fileSamples(entry.decodedFilePath().toStdString()), streamSamples(2, 24000)) << k.name;
        SoundFile saved;
        ASSERT_TRUE(saved.open(path, SFM_READ)) << k.name;
        EXPECT_EQ(saved.info.format & SF_FORMAT_TYPEMASK, k.format & SF_FORMAT_TYPEMASK) << k.name;
        EXPECT_EQ(saved.info.channels, 2);
        EXPECT_EQ(saved.info.samplerate, 48000);
        if (k.format != (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III)) {
            EXPECT_EQ(saved.info.frames, 24000) << k.name;
            const char* comment = sf_get_string(saved.handle, SF_STR_COMMENT);
            ASSERT_NE(comment, nullptr) << k.name;
            EXPECT_TRUE(QByteArray(comment).contains("<TestRecord value=\"3\"")) << k.name;
        }
    }
    EXPECT_TRUE(hiddenFiles(dir).isEmpty());

    // No encoder takes this suffix: the document went into the decoded copy, the save fails.
    const std::string odd = pathIn(dir, "take.xyz");
    MediaCacheEntry oddEntry(odd, &c.cache, nullptr);
    EXPECT_FALSE(s.fm->saveAs(odd, &oddEntry, nullptr, nullptr));
    EXPECT_EQ(QString::fromStdString(s.fm->fileName(s.fm->getMainFileKey())), oddEntry.decodedFilePath());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(odd)));
}

// The document's decoded copy needs a temp file to put its moved audio in, and none can be made:
// nothing is written, the save fails, the store reads the same audio and the saved file stays.
TEST(FileManagerSave, AFailedConsolidationChangesNothing)
{
    const QString dir = TestEnv::makeTempDir(QStringLiteral("noroom"));
    CacheFixture c;
    const std::string path = pathIn(dir, "take.flac");
    MediaCacheEntry entry(path, &c.cache, nullptr);
    Store s;
    ASSERT_TRUE(s.fm->openRecordingFile());
    s.record(0, 6000, true);
    ASSERT_TRUE(s.fm->saveAs(path, &entry, nullptr, nullptr));
    const QByteArray before = StoreFileTestSupport::bytes(path);

    s.fm->getDataManager()->deleteRange(FrameRange(1000, 2000), nullptr);
    const std::vector<short> edited = documentSamples(*s.fm);
    ASSERT_TRUE(IO::removeFolder(s.fm->getTempFolder()));
    // A store makes a vanished folder again; a file in its place leaves it no room at all.
    {
        std::string blocker = s.fm->getTempFolder();
        blocker.pop_back();
        QFile file(QString::fromStdString(blocker));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    LogCapture log;
    EXPECT_FALSE(s.fm->saveAs(path, &entry, nullptr, nullptr));
    EXPECT_TRUE(log.text().contains(QStringLiteral("Could not save '%1'").arg(QString::fromStdString(path))));
    EXPECT_EQ(documentSamples(*s.fm), edited);
    EXPECT_EQ(StoreFileTestSupport::bytes(path), before);
}

} // namespace FileManagerSaveTests
