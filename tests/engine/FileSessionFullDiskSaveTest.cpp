// Saving a document when the disk fills up part way: every write of the save is checked, a short
// one fails the save with the disk-full message, the document stays modified and reads the audio
// it read before, and the file the user had stays byte for byte. Once there is room again the next
// save succeeds. The full disk is a small tmpfs mounted in a private mount namespace of a child
// process (skipped where mounting is not allowed).
#include "SessionTestSupport.h"
#include "StoreFileTestSupport.h"
#include "common/ChildRun.h"
#include "common/ZeroFill.h"

#include "Engine/filestore/BlockList.h"
#include "Engine/filestore/MediaCacheEntry.h"
#include "Engine/filestore/MediaFileCache.h"
#include "common/ChildEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace SessionTestSupport;
using FileManagerTestSupport::Store;

namespace FileSessionFullDiskSaveTests {

const char* const childFolderVariable = "LUMAREL_FULL_DISK_CHILD_FOLDER";
const char* const childModeVariable = "LUMAREL_FULL_DISK_CHILD_MODE";

ChildRun runChild(const char* mode, const QString& folder)
{
    return ChildRun::runCase(ChildEntry::filter("SavingOnAFullDisk", "ChildProcess"),
                             {{QString::fromLatin1(childModeVariable), QString::fromLatin1(mode)},
                              {QString::fromLatin1(childFolderVariable), folder}},
                             240000);
}

using ZeroFill::fill;

// Leaves `room` bytes free on the file system of `folder` (whole pages).
qint64 leaveRoom(const QString& folder, qint64 room)
{
    const QString reserve = folder + QStringLiteral("/reserve");
    fill(reserve, room);
    fill(folder + QStringLiteral("/rest"), -1);
    QFile::remove(reserve);
    struct statvfs fs{};
    ::statvfs(QFile::encodeName(folder).constData(), &fs);
    return qint64(fs.f_bavail * fs.f_frsize);
}

// `frames` frames of silence inserted at `at` from a new temp file of the track, as an insertion
// of silence does: the document grows past its file.
void insertSilence(FileSessionImplementation& document, int at, int frames)
{
    FileManager* track = document.getPrimaryTrack();
    {
        QMutexLocker lock(track->getMutex());
        const int file = track->createTempFile();
        ASSERT_GE(file, 0);
        track->setFileSize(file, frames);
        BlockList silence;
        silence.blocks.push_back(Block{0, file, 0});
        silence.endFrame = frames;
        track->getDataManager()->insertRange(silence, FrameRange(at, at + frames));
    }
    document.markDataModified(false, FrameRange(), true);
}

class SavingOnAFullDisk : public SessionFixture
{
protected:
    // In the child: a 1 MiB tmpfs over `mount`, seen by this process only.
    bool mountSmallDisk(const QString& mount)
    {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return false;
        return ::mount("lumarel-test", QFile::encodeName(mount).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       "size=1m,mode=0700") == 0;
    }

    // The save fails with the disk-full message, the document stays modified with the audio it
    // had, and the user's file is unchanged; with room again the next save writes that audio.
    void expectFailedSaveKeepsEverything(FileSession* session, const std::string& target, const QString& full)
    {
        FileSessionImplementation* doc = session->getImplementation();
        FileManager* track = doc->getPrimaryTrack();
        const std::vector<short> edited = trackSamples(*track);
        const QByteArray before = StoreFileTestSupport::bytes(target);
        ASSERT_LT(leaveRoom(full, 16384), 40000);

        EXPECT_FALSE(session->renderToFile(target, nullptr, true));
        EXPECT_TRUE(logged(QStringLiteral("Could not write all of '%1' (disk full?).").arg(QString::fromStdString(target))))
            << messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(track->getSaveFailureReason(), qt_error_string(ENOSPC)) << "the reason the user is told";
        EXPECT_TRUE(doc->isModified());
        EXPECT_EQ(trackSamples(*track), edited) << "the document reads what it read before the save";
        EXPECT_EQ(StoreFileTestSupport::bytes(target), before) << "the user's file is untouched";
        const QStringList hidden = QDir(QFileInfo(QString::fromStdString(target)).path())
                                       .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
                                       .filter(QRegularExpression(QStringLiteral("^\\.")));
        EXPECT_TRUE(hidden.isEmpty()) << hidden.join(QLatin1Char(' ')).toStdString();

        QFile::remove(full + QStringLiteral("/rest"));
        ASSERT_TRUE(session->renderToFile(target, nullptr, true));
        EXPECT_FALSE(doc->isModified());
        EXPECT_EQ(trackSamples(*track), edited);
        Store reopened;
        MediaCacheEntry entry(target, &engine->getMediaCache(), nullptr);
        ASSERT_TRUE(reopened.fm->openForReading(target, true, &entry, nullptr, nullptr, nullptr));
        EXPECT_EQ(StoreFileTestSupport::documentSamples(*reopened.fm), edited) << "the saved file holds the document";
    }
};

TEST_F(SavingOnAFullDisk, AWavSaveBesideTheUsersFile)
{
    const auto run = runChild("wav", TestEnv::makeTempDir(QStringLiteral("fulldiskwav")));
    if (run.finished && run.exitCode == 0 && run.skipped())
        GTEST_SKIP() << "no tmpfs can be mounted here:\n" << run.output;
    EXPECT_TRUE(run.passed()) << run.output;
}

TEST_F(SavingOnAFullDisk, AFlacSaveThroughItsDecodedCopy)
{
    const auto run = runChild("flac", TestEnv::makeTempDir(QStringLiteral("fulldiskflac")));
    if (run.finished && run.exitCode == 0 && run.skipped())
        GTEST_SKIP() << "no tmpfs can be mounted here:\n" << run.output;
    EXPECT_TRUE(run.passed()) << run.output;
}

// A save into a folder on a read-only disk fails with the system's reason, and a save that then
// succeeds elsewhere leaves no reason behind.
TEST_F(SavingOnAFullDisk, AWavSaveIntoAReadOnlyFolderSaysWhy)
{
    const auto run = runChild("readonly", TestEnv::makeTempDir(QStringLiteral("readonlysave")));
    if (run.finished && run.exitCode == 0 && run.skipped())
        GTEST_SKIP() << "no read-only mount can be made here:\n" << run.output;
    EXPECT_TRUE(run.passed()) << run.output;
}

CHILD_ENTRY_F(SavingOnAFullDisk, ChildProcess)
{
    const QString folder = qEnvironmentVariable(childFolderVariable);
    const QString mode = qEnvironmentVariable(childModeVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the child of another test of this file";
    const QString full = folder + QStringLiteral("/full");
    ASSERT_TRUE(QDir().mkpath(full));
    if (mode == QLatin1String("readonly")) {
        const std::string take = path("take.wav");
        ASSERT_TRUE(writeWav(take, 2, 48000));
        FileSession* session = openDocument(take);
        deleteFrames(*session->getImplementation(), FrameRange(0, 1000));
        const QByteArray target = QFile::encodeName(full);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(target.constData(), target.constData(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            GTEST_SKIP() << "cannot mount read-only: " << std::strerror(errno);
        FileManager* track = session->getImplementation()->getPrimaryTrack();
        EXPECT_FALSE(session->renderToFile((full + QStringLiteral("/saved.wav")).toStdString(), nullptr, true));
        EXPECT_EQ(track->getSaveFailureReason(), qt_error_string(EROFS));
        ASSERT_TRUE(session->renderToFile(path("saved.wav"), nullptr, true));
        EXPECT_TRUE(track->getSaveFailureReason().isEmpty());
        return;
    }
    if (!mountSmallDisk(full))
        GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);

    if (mode == QLatin1String("wav")) {
        // The user's take fills a fifth of the disk; the save writes beside it.
        const std::string take = (full + QStringLiteral("/take.wav")).toStdString();
        ASSERT_TRUE(writeWav(take, 2, 48000));
        FileSession* session = openDocument(take);
        deleteFrames(*session->getImplementation(), FrameRange(0, 1000));
        expectFailedSaveKeepsEverything(session, take, full);
    } else if (mode == QLatin1String("flac")) {
        // The user's FLAC lies on a disk with room; its decoded copy, which the save rewrites in
        // place, lies on the full one. An insertion makes the document longer than that copy.
        const std::string wav = path("source.wav");
        const std::string take = path("take.flac");
        ASSERT_TRUE(writeWav(wav, 2, 48000));
        {
            Store s;
            ASSERT_TRUE(s.fm->openForReading(wav, true, nullptr, nullptr, nullptr, nullptr));
            QString cacheBase = TestEnv::makeTempDir(QStringLiteral("flacsourcecache"));
            MediaFileCache cache;
            cache.setFolder(cacheBase);
            MediaCacheEntry cached(take, &cache, nullptr);
            ASSERT_TRUE(s.fm->saveAs(take, &cached, nullptr, nullptr));
        }
        engine->getMediaCache().setFolder(full + QStringLiteral("/cache"));
        FileSession* session = openDocument(take);
        ASSERT_TRUE(QString::fromStdString(session->getImplementation()->getPrimaryTrack()->fileName(
                                               session->getImplementation()->getPrimaryTrack()->getMainFileKey()))
                        .startsWith(full))
            << "the document reads its decoded copy on the small disk";
        insertSilence(*session->getImplementation(), 1000, 48000);
        expectFailedSaveKeepsEverything(session, take, full);
    } else {
        ADD_FAILURE() << "unknown child mode " << mode.toStdString();
    }
}

} // namespace FileSessionFullDiskSaveTests
