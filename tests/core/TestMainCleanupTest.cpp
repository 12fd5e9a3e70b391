// The shared test main leaves nothing behind: a child run of a test makes its private folder inside
// ours, and the folder goes when the child ends, also by exit() or a kill; the shared-memory
// segment and semaphore a killed child made go with it.
#include "common/SysvIpcObjects.h"
#include "common/TestMain.h"
#include "common/ChildEntry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSharedMemory>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace TestMainCleanupTest_detail {

const char* const modeVariable = "LUMAREL_TEST_CLEANUP_CHILD_MODE";

template <typename Predicate>
bool waitUntil(Predicate predicate, int ms)
{
    for (int waited = 0; waited < ms; waited += 20) {
        if (predicate())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return predicate();
}

// Runs only in the children started below: reports its root, then ends as its mode says.
CHILD_ENTRY(TestMainCleanup, Child)
{
    const QByteArray mode = qgetenv(modeVariable);
    QSharedMemory memory(QStringLiteral("lumarel-test-cleanup-probe"));
    ASSERT_TRUE(memory.create(64)) << memory.errorString().toStdString();
    ASSERT_TRUE(memory.lock()); // makes the semaphore
    memory.unlock();
    std::printf("\nROOT %s\n", TestEnv::root().toUtf8().constData());
    std::fflush(stdout);
    if (mode == "exit")
        std::exit(0); // no destructor of main's runs
    for (;;)
        ::pause(); // until killed
}

struct Child {
    QProcess process;
    QString root;

    explicit Child(const char* mode)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(modeVariable), QString::fromLatin1(mode));
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(),
                      ChildEntry::arguments("TestMainCleanup", "Child"));
        QByteArray output;
        const QRegularExpression rootLine(QStringLiteral("ROOT (\\S+)\n"));
        QRegularExpressionMatch match;
        while (!(match = rootLine.match(QString::fromUtf8(output))).hasMatch() && process.waitForReadyRead(30000))
            output += process.readAllStandardOutput();
        root = match.captured(1);
    }
};

TEST(TestMainCleanup, AKilledChildLeavesNoFolderAndNoSharedMemory)
{
    Child child("kill");
    ASSERT_FALSE(child.root.isEmpty()) << child.process.readAllStandardError().toStdString();
    EXPECT_TRUE(child.root.startsWith(TestEnv::root() + QLatin1Char('/')))
        << "a child's folder lies inside its parent's, so the parent's removal takes it: "
        << child.root.toStdString();
    SysvIpcObjects ipc;
    ipc.load(TestEnv::sysvObjectsRecord(child.root.toStdString()));
    ASSERT_EQ(ipc.countExisting(), 2) << "the child made a segment and its semaphore, and wrote them down";

    ASSERT_EQ(::kill(static_cast<pid_t>(child.process.processId()), SIGKILL), 0);
    ASSERT_TRUE(child.process.waitForFinished(10000));

    EXPECT_TRUE(waitUntil([&] { return !QFileInfo::exists(child.root); }, 10000))
        << "the killed child's folder stayed: " << child.root.toStdString();
    EXPECT_TRUE(waitUntil([&] { return ipc.countExisting() == 0; }, 10000))
        << "the killed child's segment or semaphore stayed";
    ipc.removeUnused(static_cast<pid_t>(child.process.processId())); // whatever a failure left
}

// Temporary files, and the key files of Qt's shared memory, of one test never meet another's.
TEST(TestMainCleanup, TheTemporaryFolderIsTheTestsOwn)
{
    EXPECT_TRUE(QDir::tempPath().startsWith(TestEnv::root() + QLatin1Char('/'))) << QDir::tempPath().toStdString();
    EXPECT_TRUE(QFileInfo(QDir::tempPath()).isDir());
}

TEST(TestMainCleanup, AChildEndingByExitLeavesNoFolder)
{
    Child child("exit");
    ASSERT_FALSE(child.root.isEmpty()) << child.process.readAllStandardError().toStdString();
    ASSERT_TRUE(child.process.waitForFinished(30000));
    EXPECT_EQ(child.process.exitCode(), 0);
    // Removed before the child ended, not later by its watcher.
    EXPECT_FALSE(QFileInfo::exists(child.root)) << child.root.toStdString();
}

} // namespace TestMainCleanupTest_detail
