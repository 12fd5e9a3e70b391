// Writing whole files: byte-order mark, atomic replacement, and failures that keep the old file.
#include "core/IOFileContents.h"
#include "core/NMException.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <functional>
#include <string>

#include <sys/stat.h>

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

const char* const childVariable = "LUMAREL_WRITE_CHILD_TARGET";
const int unprivileged = 65534;

QStringList setprivArguments()
{
    return {QStringLiteral("--reuid=%1").arg(unprivileged), QStringLiteral("--regid=%1").arg(unprivileged),
            QStringLiteral("--clear-groups")};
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

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(IOFileContentsWriteTestDetail::childVariable), target);
    QStringList childArguments{QStringLiteral("--gtest_also_run_disabled_tests"),
                               QStringLiteral("--gtest_filter=IOFileContentsWrite.DISABLED_ChildProcess")};
    QString program = QCoreApplication::applicationFilePath();
    if (TestEnv::runningAsRoot()) {
        // Root may write anywhere: the write runs in a child without privileges.
        QProcess probe;
        probe.start(QStringLiteral("setpriv"), IOFileContentsWriteTestDetail::setprivArguments()
                                                   + QStringList{QStringLiteral("test"), QStringLiteral("-x"), program});
        if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
            GTEST_SKIP() << "the test program cannot be run by an unprivileged user here";
        childArguments = IOFileContentsWriteTestDetail::setprivArguments() + QStringList{program} + childArguments;
        program = QStringLiteral("setpriv");
    }
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(program, childArguments);
    ASSERT_TRUE(child.waitForFinished(120000));
    const std::string output = QString::fromUtf8(child.readAll()).toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;

    ::chmod(QFile::encodeName(shared.path()).constData(), 0755);
    EXPECT_EQ(contentOf(target), QByteArray("old settings"));
    EXPECT_EQ(QDir(shared.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(IOFileContentsWrite, DISABLED_ChildProcess)
{
    const QString target = qEnvironmentVariable(IOFileContentsWriteTestDetail::childVariable);
    if (target.isEmpty())
        GTEST_SKIP() << "runs only as the child of FailedWriteNeverLosesTheOldFile";
    {
        QFile probe(target);
        ASSERT_TRUE(probe.open(QIODevice::WriteOnly | QIODevice::Append))
            << "this user could truncate the file in place";
    }
    EXPECT_EQ(thrownMessage([&] { IO::writeTextFile(target, QStringLiteral("new settings")); }),
              "ERROR: Could not open file: " + target.toStdString() + " for writing.");
}
