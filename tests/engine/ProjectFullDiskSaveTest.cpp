// Saving a project into a full file system: the save fails with the file store's disk-full
// message, the document stays modified and reads what it read, and the previous project (its
// project.xml and its audio) stays byte for byte; with room again the save succeeds and the
// project reopens as the document. The full disk is a small tmpfs mounted in a private mount
// namespace of a child process (skipped where mounting is not allowed).
#include "SessionTestSupport.h"
#include "common/ChildRun.h"
#include "common/ZeroFill.h"
#include "common/ChildEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

using namespace SessionTestSupport;

namespace ProjectFullDiskSaveTests {

const char* const childFolderVariable = "LUMAREL_PROJECT_FULL_DISK_FOLDER";

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProjectOnAFullDisk : public SessionFixture
{
};

TEST_F(ProjectOnAFullDisk, FailsAndKeepsThePreviousProject)
{
    const auto run = ChildRun::runCase(ChildEntry::filter("ProjectOnAFullDisk", "ChildProcess"),
                                       {{QString::fromLatin1(childFolderVariable),
                                         TestEnv::makeTempDir(QStringLiteral("projectfulldisk"))}},
                                       240000);
    if (run.finished && run.exitCode == 0 && run.skipped())
        GTEST_SKIP() << "no tmpfs can be mounted here:\n" << run.output;
    EXPECT_TRUE(run.passed()) << run.output;
}

CHILD_ENTRY_F(ProjectOnAFullDisk, ChildProcess)
{
    const QString folder = qEnvironmentVariable(childFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the child of another test of this file";
    const QString full = folder + QStringLiteral("/full");
    ASSERT_TRUE(QDir().mkpath(full));
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("lumarel-test", QFile::encodeName(full).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                "size=1m,mode=0700") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);

    // The take lies on a disk with room; the project (a fifth of the small disk) on the small one.
    const std::string take = path("take.wav");
    ASSERT_TRUE(writeWav(take, 2, 48000));
    FileSession* session = openDocument(take);
    FileSessionImplementation* doc = session->getImplementation();
    const std::string project = (full + QStringLiteral("/take.lmproj")).toStdString();
    ASSERT_TRUE(session->saveProject(project, nullptr, false));
    const QString xml = QString::fromStdString(project + "/project.xml");
    const QString audio = QString::fromStdString(project + "/media/audio.wav");
    const QByteArray xmlBefore = bytesOf(xml);
    const QByteArray audioBefore = bytesOf(audio);

    deleteFrames(*doc, FrameRange(0, 1000));
    const std::vector<short> edited = trackSamples(*doc->getPrimaryTrack());
    ZeroFill::fill(full + QStringLiteral("/reserve"), 16384);
    ZeroFill::fill(full + QStringLiteral("/rest"), -1);
    QFile::remove(full + QStringLiteral("/reserve"));

    EXPECT_FALSE(session->saveProject(project, nullptr, false));
    EXPECT_TRUE(logged(QStringLiteral("Could not write all of '%1' (disk full?).").arg(audio)))
        << messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(trackSamples(*doc->getPrimaryTrack()), edited) << "the document reads what it read before";
    EXPECT_EQ(bytesOf(xml), xmlBefore) << "the previous project.xml is intact";
    EXPECT_EQ(bytesOf(audio), audioBefore) << "and so is its audio";
    EXPECT_EQ(QDir(QString::fromStdString(project + "/media")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("audio.wav")})
        << "no partial file is left";

    QFile::remove(full + QStringLiteral("/rest"));
    ASSERT_TRUE(session->saveProject(project, nullptr, false));
    EXPECT_FALSE(doc->isModified());
    session->closeFile();
    FileSession* reopened = newDocument();
    ASSERT_TRUE(reopened->openProject(project, nullptr));
    EXPECT_EQ(trackSamples(*reopened->getImplementation()->getPrimaryTrack()), edited);
}

} // namespace ProjectFullDiskSaveTests
