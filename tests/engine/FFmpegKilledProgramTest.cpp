// The outside tools end with the program that started them, also when it is killed: each way of
// running ffmpeg or ffprobe is started in this test program run again as a child, against a stub
// tool that would otherwise run for ten minutes; the child is killed with SIGKILL, and the stub
// must go with it.
#include "Engine/media/FFmpegProcessConverter.h"
#include "Engine/media/FFmpegToolFolder.h"
#include "common/ChildEntry.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QtCore/qtestsupport_core.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/types.h>
#include <unistd.h>

namespace FFmpegKilledProgramTest {

const char* const toolsVariable = "LUMAREL_KILLED_PROGRAM_TOOLS";
const char* const operationVariable = "LUMAREL_KILLED_PROGRAM_OPERATION";

// A stub tool that writes its process id beside itself and becomes a long sleep (exec keeps the
// id, so the id names the very process that plays the tool).
void writeSleepingStub(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\necho $$ > \"$0.pid\"\nexec sleep 600\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The process's state letter from /proc; 0 when it is gone.
char processState(long pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = file.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 || close + 2 >= stat.size() ? char(0) : stat.at(close + 2);
}

bool ended(long pid)
{
    const char state = processState(pid);
    return state == 0 || state == 'Z'; // gone, or a zombie waiting to be reaped
}

long stubPid(const QString& tools, const QString& name)
{
    QFile file(tools + QLatin1Char('/') + name + QStringLiteral(".pid"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().trimmed().toLong();
}

// The child: starts the operation its parent names against the stubs and waits to be killed.
CHILD_ENTRY(FFmpegKilledProgram, ChildRunsATool)
{
    const QString tools = qEnvironmentVariable(toolsVariable);
    const QString operation = qEnvironmentVariable(operationVariable);
    ASSERT_FALSE(tools.isEmpty());
    ffmpegToolFolder() = tools.toStdString();
    ffmpegSystemToolFolder() = tools.toStdString();
    const QString input = tools + QStringLiteral("/input.wav");
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("input");
    file.close();
    if (operation == QLatin1String("conversion")) {
        FFmpegProcessConverter::convertAudioFile(input, tools + QStringLiteral("/output.wav"), nullptr, {}, 3.0);
    } else if (operation == QLatin1String("probe")) {
        double duration = 0;
        FFmpegProcessConverter::probeDuration(input, duration);
    } else if (operation == QLatin1String("crop detection")) {
        FFmpegProcessConverter::detectCrop(input, [](QRect) {}, 24, 16, 0);
    }
    for (;;)
        ::pause();
}

TEST(FFmpegKilledProgram, TheToolEndsWithAKilledProgram)
{
    struct Row
    {
        const char* operation;
        const char* tool;
    };
    for (const Row& r : {Row{"conversion", "ffmpeg"}, Row{"probe", "ffprobe"}, Row{"crop detection", "ffmpeg"}}) {
        SCOPED_TRACE(r.operation);
        const QString tools = TestEnv::makeTempDir(QStringLiteral("tools"));
        const QString tool = QString::fromLatin1(r.tool);
        ASSERT_NO_FATAL_FAILURE(writeSleepingStub(tools + QLatin1Char('/') + tool));

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(toolsVariable), tools);
        env.insert(QString::fromLatin1(operationVariable), QString::fromLatin1(r.operation));
        // The killed child cannot remove its private folder; it lives inside ours.
        env.insert(QStringLiteral("TMPDIR"), TestEnv::makeTempDir(QStringLiteral("childtmp")));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    ChildEntry::arguments("FFmpegKilledProgram", "ChildRunsATool"));
        ASSERT_TRUE(child.waitForStarted(30000));
        const bool toolRuns = QTest::qWaitFor([&] { return stubPid(tools, tool) > 0; }, 60000);
        const long pid = stubPid(tools, tool);
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(30000));
        ASSERT_TRUE(toolRuns) << "the child started no " << r.tool;

        const bool gone = QTest::qWaitFor([&] { return ended(pid); }, 30000);
        if (!gone)
            ::kill(static_cast<pid_t>(pid), SIGKILL); // not to leave it to the following tests
        EXPECT_TRUE(gone) << r.tool << " " << pid << " outlived the killed program";
    }
}

} // namespace FFmpegKilledProgramTest
