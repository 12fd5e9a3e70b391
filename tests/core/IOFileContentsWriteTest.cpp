// Writing whole files: byte-order mark, atomic replacement, and failures (no right to create the
// temporary file, a file-size limit, a full file system) that keep the old file and are reported.
#include "core/IOFileContents.h"
#include "core/Logger.h"
#include "core/NMException.h"

#include "common/ForeignOwnedFolder.h"
#include "common/TestMain.h"
#include "common/ChildRun.h"
#include "common/ZeroFill.h"
#include "common/ChildEntry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace IOFileContentsWriteTestDetail {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeOld(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// The message thrown by `write`, or "<none>".
std::string thrownMessage(const std::function<void()>& write)
{
    try {
        write();
    } catch (const IOException& e) {
        return e.what();
    }
    return "<none>";
}

// The parent tests start this test program again with these set; the child entry then runs
// the part that needs a process of its own (another user, a file-size limit, a mount namespace).
const char* const childTargetVariable = "LUMAREL_WRITE_CHILD_TARGET";
const char* const childModeVariable = "LUMAREL_WRITE_CHILD_MODE";
const int unprivileged = 65534;

QStringList setprivArguments()
{
    return {QStringLiteral("--reuid=%1").arg(unprivileged), QStringLiteral("--regid=%1").arg(unprivileged),
            QStringLiteral("--clear-groups")};
}

// Runs the child entry in `mode` on `target`, under `wrapper` (a program and its arguments
// placed before the test program) when one is given.
ChildRun runChild(const char* mode, const QString& target, const QStringList& wrapper = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(childModeVariable), QString::fromLatin1(mode));
    env.insert(QString::fromLatin1(childTargetVariable), target);
    env.remove(QStringLiteral("GTEST_OUTPUT")); // the child may not be able to write a report
    QStringList arguments = wrapper.mid(1);
    arguments << QCoreApplication::applicationFilePath()
              << ChildEntry::arguments("IOFileContentsWrite", "ChildProcess");
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(wrapper.isEmpty() ? arguments.takeFirst() : wrapper.first(), arguments);
    return ChildRun::waitFor(child, 120000);
}

// ---- a full disk ----

enum class Writer { TextQ, TextC, TextS, Bytes, BytesWithBom };

// One write that finds too little room. `room` is how many bytes the file may take (a file-size
// limit, or the free space of a tiny file system, which counts whole 4 KiB pages).
struct FullDiskCase
{
    const char* file;
    Writer writer;
    int room;
    int contentBytes;
};

const FullDiskCase fullDiskCases[] = {
    // Short texts stay in the writer's buffer until the end, when the kernel refuses all of them or
    // takes the first page only; a long one is written past the buffer and stops part way.
    {"nothing-fits.hv", Writer::TextQ, 0, 100},
    {"page-fits.hv", Writer::TextS, 4096, 6000},
    {"larger-than-buffer.hv", Writer::TextC, 4096, 100000},
    // The in-place writers keep what they wrote before the failure: the one that keeps a page
    // comes last, so that the room of the cases before it is not taken.
    {"in-place-bom.txt", Writer::BytesWithBom, 0, 100},
    {"in-place.bin", Writer::Bytes, 4096, 20000},
};

bool replacesAtomically(Writer writer)
{
    return writer == Writer::TextQ || writer == Writer::TextC || writer == Writer::TextS;
}

QByteArray oldContentOf(const FullDiskCase& c)
{
    return QByteArray("old content of ") + c.file + '\n';
}

void write(const FullDiskCase& c, const QString& path)
{
    const std::string p = path.toStdString();
    const std::string text(static_cast<size_t>(c.contentBytes), 'n');
    switch (c.writer) {
    case Writer::TextQ: IO::writeTextFile(path, QString::fromStdString(text)); break;
    case Writer::TextC: IO::writeTextFile(p.c_str(), text); break;
    case Writer::TextS: IO::writeTextFile(p, text); break;
    case Writer::Bytes: IO::writeFile(p.c_str(), text); break;
    case Writer::BytesWithBom: IO::writeFileWithBom(p.c_str(), text); break;
    }
}

// In the child: every case with its room set by `setRoom` (and given back by `setRoom(-1)`). The
// atomic writers keep the old file byte for byte; the in-place ones, which truncate by contract,
// have no old file. Every failure is reported with the path, and nothing but the files of the
// cases and `otherFiles` is left in the folder.
void runFullDiskCases(const QString& dir, const std::function<void(int room)>& setRoom, const QStringList& otherFiles)
{
    Logger::instance().level = LogLevel::Debug; // the log echoes to standard output: the parent reads it
    QStringList expected = otherFiles;
    for (const FullDiskCase& c : fullDiskCases) {
        if (replacesAtomically(c.writer))
            writeOld(dir + QLatin1Char('/') + QLatin1String(c.file), oldContentOf(c));
    }
    for (const FullDiskCase& c : fullDiskCases) {
        SCOPED_TRACE(c.file);
        const QString path = dir + QLatin1Char('/') + QLatin1String(c.file);
        expected << QLatin1String(c.file);
        setRoom(c.room);
        const std::string message = thrownMessage([&] { write(c, path); });
        setRoom(-1);
        EXPECT_EQ(message, "ERROR: Could not write file: " + path.toStdString() + ".");
        if (replacesAtomically(c.writer)) {
            EXPECT_EQ(contentOf(path), oldContentOf(c));
        }
    }
    QStringList left = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected) << "a temporary file was left behind";
}

// In the parent: every case's failure reached the log at error level, naming the file.
void expectEveryFailureLogged(const ChildRun& run, const QString& dir)
{
    for (const FullDiskCase& c : fullDiskCases) {
        const std::string line =
            "(Error)   Could not write file '" + (dir + QLatin1Char('/') + QLatin1String(c.file)).toStdString() + "'";
        EXPECT_NE(run.output.find(line), std::string::npos) << c.file << "\n" << run.output;
    }
}

void setFileSizeLimit(int room)
{
    const rlimit limit{room < 0 ? RLIM_INFINITY : rlim_t(room), RLIM_INFINITY};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0) << std::strerror(errno);
}

using ZeroFill::fill;

// In the child: the cases on a 64 KiB tmpfs mounted over `dir`, in a private mount namespace (the
// mount is seen by this process only and vanishes with it). Skips where mounting is not allowed.
void runFullDiskCasesOnTinyTmpfs(const QString& dir)
{
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace: " << std::strerror(errno);
    const QByteArray mountPoint = QFile::encodeName(dir);
    if (::mount("lumarel-test", mountPoint.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
    // After the old files, "reserve" takes one page and "rest" all the others; a room of 4 KiB
    // gives the reserve's page back.
    const QString reserve = dir + QStringLiteral("/reserve");
    const QString rest = dir + QStringLiteral("/rest");
    ASSERT_EQ(fill(reserve, 4096), 4096);
    const auto setRoom = [&](int room) {
        if (room < 0) {
            fill(reserve, 4096);
            return;
        }
        if (!QFileInfo::exists(rest)) {
            ASSERT_GT(fill(rest, -1), 0);
        }
        if (room > 0)
            QFile::remove(reserve);
        struct statvfs fs{};
        ASSERT_EQ(::statvfs(mountPoint.constData(), &fs), 0);
        ASSERT_EQ(qint64(fs.f_bavail * fs.f_frsize), room);
    };
    runFullDiskCases(dir, setRoom, {QStringLiteral("reserve"), QStringLiteral("rest")});
    ::umount2(mountPoint.constData(), MNT_DETACH);
}

} // namespace IOFileContentsWriteTestDetail

using IOFileContentsWriteTestDetail::contentOf;
using IOFileContentsWriteTestDetail::thrownMessage;
using IOFileContentsWriteTestDetail::writeOld;

TEST(IOFileContentsWrite, TextFilesInEveryFormGetTheMarkAndUtf8)
{
    const QString dir = TestEnv::makeTempDir();
    const QString q = dir + QStringLiteral("/q.hv");
    const std::string c = (dir + QStringLiteral("/c.hv")).toStdString();
    const std::string s = (dir + QStringLiteral("/s.hv")).toStdString();
    writeOld(q, QByteArray(1000, 'o')); // longer old content is replaced entirely

    IO::writeTextFile(q, QStringLiteral("<Settings name=\"\u00C4\"/>\n"));
    IO::writeTextFile(c.c_str(), std::string("<a>\xE2\x82\xAC</a>"));
    IO::writeTextFile(s, std::string(""));

    EXPECT_EQ(contentOf(q), QByteArray("\xEF\xBB\xBF<Settings name=\"\xC3\x84\"/>\n"));
    EXPECT_EQ(contentOf(QString::fromStdString(c)), QByteArray("\xEF\xBB\xBF<a>\xE2\x82\xAC</a>"));
    EXPECT_EQ(contentOf(QString::fromStdString(s)), QByteArray("\xEF\xBB\xBF"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary file left behind";
}

TEST(IOFileContentsWrite, ReplacingKeepsThePermissionsOfTheOldFile)
{
    const QString path = TestEnv::makeTempDir() + QStringLiteral("/private.hv");
    writeOld(path, "old");
    ::chmod(QFile::encodeName(path).constData(), 0600);
    IO::writeTextFile(path, QStringLiteral("new"));
    struct stat st{};
    ::stat(QFile::encodeName(path).constData(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(contentOf(path), QByteArray("\xEF\xBB\xBFnew"));
}

TEST(IOFileContentsWrite, BytesWithAndWithoutMark)
{
    const QString dir = TestEnv::makeTempDir();
    const std::string bom = (dir + QStringLiteral("/bom.txt")).toStdString();
    const std::string raw = (dir + QStringLiteral("/raw.bin")).toStdString();
    writeOld(QString::fromStdString(raw), QByteArray(50, 'o'));

    IO::writeFileWithBom(bom.c_str(), "");
    EXPECT_EQ(contentOf(QString::fromStdString(bom)), QByteArray("\xEF\xBB\xBF"));
    IO::writeFile(raw.c_str(), "");
    EXPECT_EQ(contentOf(QString::fromStdString(raw)), QByteArray());
    IO::writeFileWithBom(bom.c_str(), std::string("a\0b", 3));
    EXPECT_EQ(contentOf(QString::fromStdString(bom)), QByteArray("\xEF\xBB\xBF" "a\0b", 6));
    IO::writeFile(raw.c_str(), std::string("\x00\x01", 2));
    EXPECT_EQ(contentOf(QString::fromStdString(raw)), QByteArray("\x00\x01", 2));
}

TEST(IOFileContentsWrite, FolderInThePlaceOfTheFileThrowsWithThePath)
{
    const QString dir = TestEnv::makeTempDir();
    const QString blocked = dir + QStringLiteral("/blocked.hv");
    QDir().mkpath(blocked + QStringLiteral("/inside"));
    const std::string p = blocked.toStdString();
    const std::string openMessage = "ERROR: Could not open file: " + p + " for writing.";
    EXPECT_EQ(thrownMessage([&] { IO::writeTextFile(blocked, QStringLiteral("x")); }), openMessage);
    EXPECT_EQ(thrownMessage([&] { IO::writeTextFile(p.c_str(), std::string("x")); }), openMessage);
    EXPECT_EQ(thrownMessage([&] { IO::writeTextFile(p, std::string("x")); }), openMessage);
    EXPECT_EQ(thrownMessage([&] { IO::writeFileWithBom(p.c_str(), "x"); }), openMessage);
    EXPECT_EQ(thrownMessage([&] { IO::writeFile(p.c_str(), "x"); }), openMessage);
    EXPECT_TRUE(QFileInfo(blocked + QStringLiteral("/inside")).isDir());
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
}

// A user who may write the file but not create files in its folder: the old code truncated the file
// in place; now the write fails before anything of the old file is touched.
TEST(IOFileContentsWrite, FailedWriteNeverLosesTheOldFile)
{
    QTemporaryDir shared(QDir::tempPath() + QStringLiteral("/lumarel-write-XXXXXX"));
    ASSERT_TRUE(shared.isValid());
    const QString target = shared.path() + QStringLiteral("/UserSettings.hv");
    writeOld(target, "old settings");
    ::chmod(QFile::encodeName(target).constData(), 0666);
    ::chmod(QFile::encodeName(shared.path()).constData(), 0555);

    QStringList wrapper;
    if (TestEnv::runningAsRoot()) {
        // Root may write anywhere: the write runs in a child without privileges, which must reach
        // the folder through this test's private temporary folder.
        ASSERT_TRUE(ForeignOwnedFolder::openTheWay(shared.path()));
        QProcess probe;
        probe.start(QStringLiteral("setpriv"), IOFileContentsWriteTestDetail::setprivArguments()
                                                   + QStringList{QStringLiteral("test"), QStringLiteral("-x"),
                                                                 QCoreApplication::applicationFilePath()});
        if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
            GTEST_SKIP() << "the test program cannot be run by an unprivileged user here";
        wrapper = QStringList{QStringLiteral("setpriv")} + IOFileContentsWriteTestDetail::setprivArguments();
    }
    const auto run = IOFileContentsWriteTestDetail::runChild("unprivileged", target, wrapper);
    EXPECT_TRUE(run.passed()) << run.output;

    ::chmod(QFile::encodeName(shared.path()).constData(), 0755);
    EXPECT_EQ(contentOf(target), QByteArray("old settings"));
    EXPECT_EQ(QDir(shared.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A full disk, as a file-size limit makes it: the write fails in the kernel, possibly only when the
// buffered data is flushed at the end. The old file must stay as it was, byte for byte.
TEST(IOFileContentsWrite, FileSizeLimitKeepsTheOldFileAndReportsTheFailure)
{
    const QString dir = TestEnv::makeTempDir(QStringLiteral("fsize"));
    const auto run = IOFileContentsWriteTestDetail::runChild("filesize", dir);
    EXPECT_TRUE(run.passed()) << run.output;
    IOFileContentsWriteTestDetail::expectEveryFailureLogged(run, dir);
}

// The same on a real file system that is full: a tiny tmpfs mounted in a private mount namespace
// of the child (needs the right to mount; skipped where it is missing).
TEST(IOFileContentsWrite, FullFileSystemKeepsTheOldFileAndReportsTheFailure)
{
    const QString dir = TestEnv::makeTempDir(QStringLiteral("tmpfs"));
    const auto run = IOFileContentsWriteTestDetail::runChild("tmpfs", dir);
    if (run.finished && run.exitCode == 0 && run.skipped())
        GTEST_SKIP() << "no tmpfs can be mounted here:\n" << run.output;
    EXPECT_TRUE(run.passed()) << run.output;
    IOFileContentsWriteTestDetail::expectEveryFailureLogged(run, dir);
}

CHILD_ENTRY(IOFileContentsWrite, ChildProcess)
{
    using namespace IOFileContentsWriteTestDetail;
    const QString target = qEnvironmentVariable(childTargetVariable);
    const QString mode = qEnvironmentVariable(childModeVariable);
    if (target.isEmpty())
        GTEST_SKIP() << "runs only as the child of another test of this file";

    if (mode == QLatin1String("unprivileged")) {
        {
            QFile probe(target);
            ASSERT_TRUE(probe.open(QIODevice::WriteOnly | QIODevice::Append))
                << "this user could truncate the file in place";
        }
        EXPECT_EQ(thrownMessage([&] { IO::writeTextFile(target, QStringLiteral("new settings")); }),
                  "ERROR: Could not open file: " + target.toStdString() + " for writing.");
    } else if (mode == QLatin1String("filesize")) {
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG instead of ending us
        runFullDiskCases(target, setFileSizeLimit, {});
    } else if (mode == QLatin1String("tmpfs")) {
        runFullDiskCasesOnTinyTmpfs(target);
    } else {
        ADD_FAILURE() << "unknown child mode " << mode.toStdString();
    }
}
