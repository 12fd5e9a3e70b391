// The file store's bookkeeping: an empty store, format changes, keys and reset, its private temp
// folders (never a folder someone else planted), new temp files, and the file operations the
// block list and the paste from another document use.
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/FileManagerCreator.h"
#include "Engine/filestore/FileManagerPolicy.h"
#include "Engine/filestore/RecordingTempFolders.h"
#include "Engine/settings/CreatorSlots.h"
#include "core/FrameRangeList.h"
#include "core/IOTempFiles.h"
#include "core/StringTableQt.h"

#include "FileManagerTestSupport.h"
#include "fakes/FakeRecordingDestination.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace FileManagerTestSupport;

namespace FileManagerTestDetail {

mode_t modeOf(const std::string& path)
{
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

std::string parentOf(const std::string& folder) // folder ends in "/"
{
    const std::string trimmed = folder.substr(0, folder.size() - 1);
    return trimmed.substr(0, trimmed.rfind('/') + 1);
}

} // namespace FileManagerTestDetail

using namespace FileManagerTestDetail;

TEST(FileManagerStore, NewStoreIsEmptyAndFollowsTheDevice)
{
    FakeDeviceOptions device;
    device.rate = 44100;
    FileManager fm(&device, nullptr);
    EXPECT_EQ(fm.getFrameCount(), 0);
    EXPECT_EQ(fm.getChannelCount(), 0);
    EXPECT_EQ(fm.getSampleRate(), 44100);
    EXPECT_EQ(fm.getMainFileKey(), 0);
    EXPECT_EQ(fm.getRecordingFileKey(), 1);
    EXPECT_EQ(fm.getNextFileKey(), 2);
    EXPECT_FALSE(fm.hasMainFile());
    EXPECT_FALSE(fm.hasRecordingFile());
    int rate = 0, channels = 0;
    EXPECT_FALSE(fm.getFormat(rate, channels, nullptr, nullptr));

    // A store made through the process-wide slot is a file store too.
    registerFileManagerCreator();
    std::unique_ptr<RecordingDestination> made(createRecordingDestination(nullptr, &device, nullptr));
    EXPECT_NE(dynamic_cast<FileManager*>(made.get()), nullptr);
}

TEST(FileManagerStore, FormatChangesOnlyWhileEmptyAndEndIsNeverNegative)
{
    Store s;
    EXPECT_TRUE(s.fm->setFormat(22050, RecordingFormat::BitDepth16, 2));
    EXPECT_EQ(s.fm->getSampleRate(), 22050);
    ASSERT_TRUE(s.fm->openRecordingFile());
    s.record(0, 100);
    EXPECT_EQ(s.fm->getFrameCount(), 100);
    EXPECT_FALSE(s.fm->setFormat(8000, RecordingFormat::BitDepth16, 1));
    EXPECT_EQ(s.fm->getSampleRate(), 22050);

    // A lead-in gone negative beyond the document is reported as 0 frames, not a negative length.
    s.fm->getDataManager()->setLeadIn(-1000);
    EXPECT_EQ(s.fm->getFrameCount(), 0);
}

TEST(FileManagerStore, ResetGivesBackTheFirstKeysAndRemovesTempFiles)
{
    Store s;
    ASSERT_TRUE(s.fm->openRecordingFile());
    s.record(0, 50);
    const int key = s.fm->createTempFile();
    ASSERT_EQ(key, 2);
    const std::string recording = s.fm->fileName(1);
    const std::string piece = s.fm->fileName(key);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(piece)));

    s.fm->reset(false);
    EXPECT_EQ(s.fm->getMainFileKey(), 0);
    EXPECT_EQ(s.fm->getRecordingFileKey(), 1);
    EXPECT_EQ(s.fm->getNextFileKey(), 2);
    EXPECT_EQ(s.fm->getFrameCount(), 0);
    EXPECT_EQ(s.fm->getStoreFormat().sampleRate, 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(recording)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(piece)));
    std::map<int, int> sizes;
    int next = 0;
    s.fm->fileSizes(sizes, next);
    EXPECT_EQ(sizes.size(), 2u);
    EXPECT_EQ(next, 2);
}

TEST(FileManagerStore, TapInputIsRecordedAsFloatIntoTheConfiguredBitDepth)
{
    Store s;
    s.device.tap = true;
    ASSERT_TRUE(s.fm->openRecordingFile());
    EXPECT_EQ(s.fm->getRecordingPolicy()->bitsPerSample(), 32);
    EXPECT_EQ(s.fm->getRecordingSoundFile()->info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const float frames[4] = {0.5f, -0.25f, 1.0f, 0.0f};
    EXPECT_EQ(s.fm->appendFloatFrames(frames, 2, true), 2);
    EXPECT_EQ(s.fm->getFrameCount(), 2);
}

TEST(FileManagerTempFolders, StoreFolderIsPrivateNewAndKept)
{
    Store s;
    const std::string folder = s.fm->getTempFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(parentOf(folder), s.base);
    EXPECT_EQ(folder.size(), s.base.size() + 11); // 10 letters and digits and "/"
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(s.base), 0700u);

    s.fm->createTempFolder(s.base); // a second call keeps the first folder
    EXPECT_EQ(s.fm->getTempFolder(), folder);

    s.fm.reset();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder)));
}

TEST(FileManagerTempFolders, SharedTempFolderIsReplacedByThePerUserOne)
{
    FakeDeviceOptions device;
    FileManager fm(&device, nullptr);
    fm.createTempFolder(IO::tempPathStd() + "tervane-hvk-Temp/");
    const std::string folder = fm.getTempFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(parentOf(folder), IO::tempPathStd() + "tervane-hvk-Temp/");
    EXPECT_EQ(parentOf(folder), RecordingTempFolders::userBaseFolder() + "tervane-hvk-Temp/");
    EXPECT_EQ(modeOf(parentOf(folder)), 0700u);
}

TEST(FileManagerTempFolders, PlantedBaseFoldersAreNotUsed)
{
    struct Case
    {
        const char* name;
        bool link; // a link to another folder, else a folder owned by another user
    };
    for (const Case& c : {Case{"link", true}, Case{"foreign owner", false}}) {
        SCOPED_TRACE(c.name);
        const std::string scratch = TestEnv::makeTempDir(QStringLiteral("planted")).toStdString();
        const std::string victim = scratch + "/victim";
        const std::string base = scratch + "/tervane-hvk-Temp";
        ASSERT_EQ(::mkdir(victim.c_str(), 0777), 0);
        if (c.link) {
            ASSERT_EQ(::symlink(victim.c_str(), base.c_str()), 0);
        } else {
            ASSERT_EQ(::mkdir(base.c_str(), 0777), 0);
            if (::geteuid() != 0)
                GTEST_SKIP() << "needs root to give the folder away";
            ASSERT_EQ(::chown(base.c_str(), 65534, 65534), 0);
        }
        FakeDeviceOptions device;
        FileManager fm(&device, nullptr);
        fm.createTempFolder(base + "/");
        const std::string folder = fm.getTempFolder();
        ASSERT_FALSE(folder.empty());
        EXPECT_NE(folder.rfind(base, 0), 0u) << folder;
        EXPECT_TRUE(QDir(QString::fromStdString(victim)).isEmpty());
        EXPECT_TRUE(QDir(QString::fromStdString(base)).isEmpty());
    }
}

TEST(FileManagerFileOps, NewTempFilesNeedATemplateAndReportFailure)
{
    Store s;
    // Neither a main nor a recording file: no file, the key is used up, failure is reported.
    EXPECT_EQ(s.fm->createTempFile(), -1);
    EXPECT_EQ(s.fm->getNextFileKey(), 3);
    EXPECT_TRUE(QDir(QString::fromStdString(s.fm->getTempFolder())).isEmpty());

    ASSERT_TRUE(s.fm->openRecordingFile());
    const int a = s.fm->createTempFile();
    const int b = s.fm->createTempFile();
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    SoundFile* file = s.fm->getSoundFile(b);
    ASSERT_TRUE(file->isOpen());
    EXPECT_EQ(file->info.channels, 2);
    EXPECT_EQ(file->info.samplerate, 48000);
    EXPECT_EQ(file->info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_FALSE(s.fm->isKeptFile(b));

    // A temp folder that can no longer hold files (a file stands where it was).
    const QString folder = QString::fromStdString(s.fm->getTempFolder());
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder.chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(s.fm->createTempFile(), -1);
    QFile::remove(folder.chopped(1));
}

TEST(FileManagerFileOps, LookupsOfUnknownKeysCreateNothing)
{
    Store s;
    EXPECT_EQ(s.fm->fileName(7), "");
    EXPECT_EQ(s.fm->fileSize(7), 0);
    s.fm->keepFile(7, true);
    EXPECT_FALSE(s.fm->isKeptFile(7));
    std::map<int, int> sizes;
    int next = 0;
    EXPECT_TRUE(s.fm->fileSizes(sizes, next));
    EXPECT_EQ(sizes.count(7), 0u);

    s.fm->keepFile(1, false); // marks kept whatever the flag says
    EXPECT_TRUE(s.fm->isKeptFile(1));
}

TEST(FileManagerFileOps, CopyTruncateAndCutKeepTheSamples)
{
    Store s;
    ASSERT_TRUE(s.fm->openRecordingFile());
    s.record(0, 1000);
    const int key = s.fm->createTempFile();
    ASSERT_GE(key, 2);
    s.fm->copyFrames(1, 100, key, 0, 500, nullptr);
    EXPECT_EQ(s.fm->fileSize(key), 500);

    FrameRangeList gaps;
    gaps.push_back(FrameRange(0, 100)); // file frames 100..199 of the recording go
    s.fm->removeRanges(key, gaps);
    s.fm->setFileSize(key, 300);
    EXPECT_EQ(s.fm->fileSize(key), 300);

    SoundFile* file = s.fm->getSoundFile(key);
    sf_seek(file->handle, 0, SEEK_SET | SFM_READ);
    std::vector<short> got(600);
    ASSERT_EQ(file->readf_short(got.data(), 300), 300);
    for (int i = 0; i < 300; i += 37) {
        EXPECT_EQ(got[static_cast<size_t>(i) * 2], leftSample(200 + i)) << i;
        EXPECT_EQ(got[static_cast<size_t>(i) * 2 + 1], rightSample(200 + i)) << i;
    }
}

TEST(FileManagerFileOps, ImportRangeTakesTheChosenChannels)
{
    struct Case
    {
        const char* name;
        int sourceFormat;
        int channel;
        int channels;  // of the new file
        bool left;     // first sample is the left one
    };
    const Case cases[] = {
        {"stereo, all", RecordingFormat::Stereo, 1, 2, true},
        {"stereo, right", RecordingFormat::Stereo, 3, 1, false},
        {"stereo, left", RecordingFormat::Stereo, 2, 1, true},
        {"mono ignores the choice", RecordingFormat::StereoLeft, 3, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store source(c.sourceFormat);
        ASSERT_TRUE(source.fm->openRecordingFile());
        source.record(0, 2000);
        Store target;
        ASSERT_TRUE(target.fm->openRecordingFile());

        const int key = target.fm->importRange(source.fm.get(), 500, 1500, nullptr, c.channel);
        ASSERT_GE(key, 2);
        SoundFile* file = target.fm->getSoundFile(key);
        ASSERT_EQ(file->info.channels, c.channels);
        EXPECT_EQ(target.fm->fileSize(key), 1000);
        sf_seek(file->handle, 0, SEEK_SET | SFM_READ);
        std::vector<short> got(static_cast<size_t>(1000 * c.channels));
        ASSERT_EQ(file->readf_short(got.data(), 1000), 1000);
        for (int i : {0, 1, 499, 999}) {
            const short expected = c.left ? leftSample(500 + i) : rightSample(500 + i);
            EXPECT_EQ(got[static_cast<size_t>(i * c.channels)], expected) << i;
        }
    }

    Store target;
    ASSERT_TRUE(target.fm->openRecordingFile());
    FakeRecordingDestination notAStore;
    EXPECT_EQ(target.fm->importRange(&notAStore, 0, 10, nullptr, 1), -1);
    EXPECT_EQ(target.fm->getNextFileKey(), 2);
}

TEST(FileManagerStore, FreeSpaceTextNamesSizeAndRecordingTime)
{
    const std::string folder = TestEnv::makeTempDir(QStringLiteral("space")).toStdString();
    StringTableQt table;
    std::string text;
    describeFreeSpace(&table, folder.c_str(), 1 << 30, text); // 1 GiB a second: under a minute
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d+\.\d (MB|GB) remaining \(\d+ minutes\)$)"))
                    .match(QString::fromStdString(text))
                    .hasMatch())
        << text;
}
