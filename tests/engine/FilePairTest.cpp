// File pairs on real files: open/close/sync with both handles, the listener calls, temp-file
// removal, and making a kept file writable (including the refusals).
#include "StoreFileTestSupport.h"
#include "common/LogCapture.h"
#include "common/TestWav.h"
#include "Engine/filestore/FilePair.h"
#include "Engine/filestore/FilePairListener.h"
#include "Engine/filestore/NullOwner.h"

#include "core/Logger.h"
#include "common/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace FilePairTestSupport {

// Records every call with what the pair showed at that moment; hands out row numbers.
class RecordingListener : public FilePairListener
{
public:
    struct Call
    {
        std::string what;
        std::string path;
        int64_t databaseId;
        bool fileOpen;
    };
    std::vector<Call> calls;
    int64_t nextRow = 5;

    void fileOpened(FilePair& pair) override
    {
        calls.push_back({"opened", pair.path, pair.databaseId, pair.file.isOpen()});
        pair.databaseId = nextRow++;
    }
    void fileClosed(FilePair& pair) override
    {
        calls.push_back({"closed", pair.path, pair.databaseId, pair.file.isOpen()});
    }
};

std::string tempPath(const char* name)
{
    return (TestEnv::makeTempDir() + "/" + name).toStdString();
}

SF_INFO monoWav()
{
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    return info;
}

// A finished 16-bit mono WAV file of `frames` frames.
void writeWav(const std::string& path, int frames)
{
    ASSERT_TRUE(TestWav::write(path, {.rate = 8000}, frames, [](int, int) { return 0.25; }));
}

QByteArray fileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A WAV file with a chunk "abcd" between "fmt " and "data", which libsndfile does not know.
void writeWavWithUnknownChunk(const std::string& path)
{
    using namespace StoreFileTestSupport;
    writeBytes(path, handMadeWav(1, 8000, 16, QByteArray(8, '\x10'), {Chunk{"abcd", "wxyz"}}));
}

// Replaces the file at `path` by a folder, so nothing can open a file there (also as root).
void putFolderAt(const std::string& path)
{
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(path)));
}



TEST(FilePair, TempFileOpensSyncsForPlaybackAndIsRemovedOnClose)
{
    RecordingListener listener;
    const std::string path = tempPath("take.wav");
    {
        FilePair pair(2, &listener);
        EXPECT_EQ(pair.databaseId, -1);
        const SF_INFO info = monoWav();
        ASSERT_TRUE(pair.open(path, SFM_RDWR, &info, true));
        EXPECT_FALSE(pair.kept);
        EXPECT_TRUE(pair.deleteOnClose);
        EXPECT_EQ(pair.path, path);
        EXPECT_EQ(pair.databaseId, 5);

        std::vector<float> samples(100, 0.5f);
        ASSERT_EQ(pair.file.writef_float(samples.data(), 100), 100);
        pair.sync(true, true);
        ASSERT_TRUE(pair.playbackFile.isOpen());
        // The header was rewritten before the playback handle opened: it sees every frame.
        EXPECT_EQ(pair.playbackFile.info.frames, 100);
        std::vector<float> read(100, 0.0f);
        EXPECT_EQ(pair.playbackFile.readf_float(read.data(), 100), 100);
        EXPECT_NEAR(read[99], 0.5f, 1e-3);

        // Closing the playback handle only.
        pair.sync(false, true);
        EXPECT_FALSE(pair.playbackFile.isOpen());
        EXPECT_TRUE(pair.file.isOpen());

        pair.close();
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
        EXPECT_TRUE(pair.path.empty());
        EXPECT_FALSE(pair.deleteOnClose);
        EXPECT_FALSE(pair.file.isOpen());
        EXPECT_EQ(pair.databaseId, -1);
    } // the destructor closes again; the listener must not see the old row a second time

    // Opening first closes (always reported); the close reports while the file and row are still there.
    ASSERT_EQ(listener.calls.size(), 4u);
    EXPECT_EQ(listener.calls[0].what, "closed");
    EXPECT_EQ(listener.calls[1].what, "opened");
    EXPECT_EQ(listener.calls[1].path, path);
    EXPECT_TRUE(listener.calls[1].fileOpen);
    EXPECT_EQ(listener.calls[2].what, "closed");
    EXPECT_EQ(listener.calls[2].path, path);
    EXPECT_EQ(listener.calls[2].databaseId, 5);
    EXPECT_TRUE(listener.calls[2].fileOpen);
    EXPECT_EQ(listener.calls[3].what, "closed");
    EXPECT_EQ(listener.calls[3].databaseId, -1);
}

TEST(FilePair, KeptFileIsOpenedReadOnlyAndStaysOnDisk)
{
    NullOwner owner;
    const std::string path = tempPath("user.wav");
    writeWav(path, 50);
    const QByteArray before = fileBytes(path);

    FilePair pair(0, &owner);
    ASSERT_TRUE(pair.open(path, SFM_READ, nullptr, false));
    EXPECT_TRUE(pair.kept);
    EXPECT_EQ(pair.file.info.frames, 50);
    pair.converted = true;

    pair.sync(true, true);
    EXPECT_TRUE(pair.playbackFile.isOpen());
    EXPECT_EQ(pair.playbackFile.info.frames, 50);

    pair.close();
    EXPECT_TRUE(pair.kept);
    EXPECT_FALSE(pair.converted);
    EXPECT_FALSE(pair.playbackFile.isOpen());
    EXPECT_EQ(fileBytes(path), before);
}

TEST(FilePair, FailedOpensAreReportedAndLeaveFilesInPlace)
{
    RecordingListener listener;
    const QString dir = TestEnv::makeTempDir();
    const std::string missing = (dir + "/missing.wav").toStdString();
    const std::string notSound = (dir + "/notes.wav").toStdString();
    {
        QFile file(QString::fromStdString(notSound));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a sound file");
    }

    FilePair pair(3, &listener);
    EXPECT_FALSE(pair.open(missing, SFM_READ, nullptr, true));
    EXPECT_TRUE(pair.path.empty());
    // A temp pair whose handle never opened must not remove what is at its path.
    EXPECT_FALSE(pair.open(notSound, SFM_READ, nullptr, true));
    pair.close();
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(notSound)));

    // Writing where a folder stands in the way.
    const SF_INFO info = monoWav();
    EXPECT_FALSE(pair.open((dir + "/notes.wav/x.wav").toStdString(), SFM_WRITE, &info, true));

    for (const RecordingListener::Call& call : listener.calls)
        EXPECT_EQ(call.what, "closed");
}

TEST(FilePair, SyncWithClosedMainHandleOnlyClosesPlayback)
{
    NullOwner owner;
    const std::string path = tempPath("a.wav");
    writeWav(path, 10);
    FilePair pair(1, &owner);
    ASSERT_TRUE(pair.playbackFile.open(path, SFM_READ));
    pair.path = path;
    pair.sync(true, true);
    EXPECT_FALSE(pair.playbackFile.isOpen());
}

TEST(FilePair, FailedPlaybackReopenIsLoggedAndLeavesNoPlaybackHandle)
{
    LogCapture log;
    NullOwner owner;
    const std::string path = tempPath("rec.wav");
    FilePair pair(1, &owner);
    const SF_INFO info = monoWav();
    ASSERT_TRUE(pair.open(path, SFM_RDWR, &info, false));
    putFolderAt(path);

    pair.sync(true, true);
    EXPECT_FALSE(pair.playbackFile.isOpen());
    EXPECT_TRUE(pair.file.isOpen());
    EXPECT_TRUE(log.text().contains(QString::fromStdString("Could not sync playbackfile: '" + path + "'")))
        << log.text().toStdString();
}

TEST(FilePair, ReopenForWritingMakesAKeptFileWritable)
{
    NullOwner owner;
    const std::string path = tempPath("user.wav");
    writeWav(path, 20);

    FilePair pair(0, &owner);
    ASSERT_TRUE(pair.open(path, SFM_READ, nullptr, false));
    std::vector<float> samples(10, -0.5f);
    EXPECT_EQ(pair.file.writef_float(samples.data(), 10), 0);

    ASSERT_TRUE(pair.reopenForWriting());
    EXPECT_TRUE(pair.kept);
    EXPECT_EQ(pair.file.info.frames, 20);
    sf_seek(pair.file.handle, 0, SEEK_END);
    EXPECT_EQ(pair.file.writef_float(samples.data(), 10), 10);
    pair.close();

    SoundFile check;
    ASSERT_TRUE(check.open(path, SFM_READ));
    EXPECT_EQ(check.info.frames, 30);

    // Nothing to do for a pair that is not kept, or not open.
    FilePair closed(4, &owner);
    EXPECT_TRUE(closed.reopenForWriting());
}

TEST(FilePair, ReopenForWritingRefusesUnknownHeadersAndUnwritablePlaces)
{
    LogCapture log;
    NullOwner owner;

    const std::string odd = tempPath("odd.wav");
    writeWavWithUnknownChunk(odd);
    const QByteArray before = fileBytes(odd);
    FilePair oddPair(0, &owner);
    ASSERT_TRUE(oddPair.open(odd, SFM_READ, nullptr, false));
    EXPECT_FALSE(oddPair.reopenForWriting());
    EXPECT_TRUE(oddPair.file.isOpen());
    EXPECT_TRUE(oddPair.kept);
    EXPECT_TRUE(log.text().contains("Found unknown header: '*** abcd : 4 (unknown marker)'. Opening file as read-only."))
        << log.text().toStdString();
    oddPair.close();
    EXPECT_EQ(fileBytes(odd), before);

    const std::string gone = tempPath("gone.wav");
    writeWav(gone, 20);
    FilePair gonePair(0, &owner);
    ASSERT_TRUE(gonePair.open(gone, SFM_READ, nullptr, false));
    putFolderAt(gone);
    EXPECT_FALSE(gonePair.reopenForWriting());
    // The read-only handle still serves reads.
    ASSERT_TRUE(gonePair.file.isOpen());
    std::vector<float> read(20, 0.0f);
    EXPECT_EQ(gonePair.file.readf_float(read.data(), 20), 20);
    EXPECT_TRUE(log.text().contains(QString::fromStdString("Could not open file for writing: '" + gone + "'")))
        << log.text().toStdString();
}

} // namespace FilePairTestSupport
