// Crash capture in a real child process: the child arms the capture and dies of a signal; the
// handler must write the report, start the restart program exactly once with "--crash" and end
// the child with 128 + the signal number.
#include "platform/crash/CrashCapture.h"

#include "common/TestMain.h"
#include "common/ChildEntry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <chrono>
#include <thread>

namespace CrashCaptureTest_detail {

const char* const folderVariable = "LUMAREL_CRASH_CHILD_FOLDER";
const char* const signalVariable = "LUMAREL_CRASH_CHILD_SIGNAL";

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The crashing copy: arms with a restart script and a report path in the given folder, then dies.
CHILD_ENTRY(CrashCaptureTest, ChildCrashes)
{
    const QString folder = qEnvironmentVariable(folderVariable);
    const int sig = qEnvironmentVariableIntValue(signalVariable);
    ASSERT_FALSE(folder.isEmpty());
    ASSERT_TRUE(CrashCapture::arm(QFile::encodeName(folder + "/restart.sh"), QFile::encodeName(folder + "/pending.report"),
                                  "6.0.1.10106"));
    std::raise(sig);
    ADD_FAILURE() << "still alive after the signal";
}

TEST(CrashCapture, AChildDyingOfASignalLeavesAReportAndRestartsOnce)
{
    struct Case {
        int sig;
        const char* name;
    };
    for (const Case c : {Case{SIGSEGV, "SIGSEGV"}, Case{SIGABRT, "SIGABRT"}, Case{SIGFPE, "SIGFPE"}}) {
        SCOPED_TRACE(c.name);
        const QString folder = TestEnv::makeTempDir(QStringLiteral("crash"));
        const QString log = folder + "/restarts.log";
        {
            QFile script(folder + "/restart.sh");
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(QStringLiteral("#!/bin/sh\necho \"$0 $*\" >> '%1'\n").arg(log).toUtf8());
            script.close();
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(folderVariable), folder);
        env.insert(QString::fromLatin1(signalVariable), QString::number(c.sig));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    ChildEntry::arguments("CrashCaptureTest", "ChildCrashes"));
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "the handler ends the process itself";
        EXPECT_EQ(child.exitCode(), 128 + c.sig);

        // The restart runs detached from the child: wait (bounded) for its line.
        for (int i = 0; i < 200 && readAll(log).isEmpty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(readAll(log), (folder + "/restart.sh --crash\n").toUtf8());

        const QByteArray report = CrashCapture::loadPendingReport(QFile::encodeName(folder + "/pending.report"));
        ASSERT_FALSE(report.isEmpty());
        EXPECT_TRUE(report.contains(QByteArray("signal: ") + QByteArray::number(c.sig) + " (" + c.name + ")"));
        EXPECT_TRUE(report.contains("version: 6.0.1.10106"));
        EXPECT_TRUE(report.contains("backtrace:\n"));
        EXPECT_FALSE(QFile::exists(folder + "/pending.report.tmp"));
    }
}

TEST(CrashCapture, PendingReportsAreOnlyOurOwnAndCanBePurged)
{
    const QString folder = TestEnv::makeTempDir(QStringLiteral("crash"));
    const QByteArray path = QFile::encodeName(folder + "/pending.report");
    EXPECT_FALSE(CrashCapture::hasPendingReport(path));
    EXPECT_TRUE(CrashCapture::loadPendingReport(path).isEmpty());
    {
        QFile f(folder + "/pending.report");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a report\n");
    }
    EXPECT_TRUE(CrashCapture::hasPendingReport(path));
    EXPECT_TRUE(CrashCapture::loadPendingReport(path).isEmpty()) << "foreign content is not a report";
    CrashCapture::purgePendingReport(path);
    EXPECT_FALSE(CrashCapture::hasPendingReport(path));
}

TEST(CrashCapture, ArmAndDisarmRestoreTheHandlers)
{
    struct sigaction before{};
    ::sigaction(SIGSEGV, nullptr, &before);
    ASSERT_TRUE(CrashCapture::arm(QByteArray(), QByteArray(), "v"));
    EXPECT_TRUE(CrashCapture::isArmed());
    struct sigaction during{};
    ::sigaction(SIGSEGV, nullptr, &during);
    EXPECT_NE(during.sa_sigaction, before.sa_sigaction);
    CrashCapture::disarm();
    EXPECT_FALSE(CrashCapture::isArmed());
    struct sigaction after{};
    ::sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

} // namespace CrashCaptureTest_detail
