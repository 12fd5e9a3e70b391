// The real program given files that are no sound files as a careless or unlucky user gives them:
// a named pipe on the command line never holds the window (or the first SIGTERM) in its open; the
// error box says why, and the log line says it on one line.
#include "ProgramRun.h"
#include "X11Windows.h"

#include "common/PipeRescue.h"

#include <csignal>

#include <gtest/gtest.h>

namespace ProgramOddFilesTest_detail {

TEST(ProgramOddFiles, APipeOnTheCommandLineHoldsNeitherTheWindowNorTheFirstSigterm)
{
    X11Windows x;
    if (!x.available())
        GTEST_SKIP() << "no test display (DISPLAY unset or not reachable)";
    ::signal(SIGTERM, SIG_DFL);
    ProgramRun run(QStringLiteral("pipe"));
    const QString pipePath = run.root() + QStringLiteral("/home/pipe.wav");
    // Generous: the program's start-up on a loaded machine comes first; an open that waits on the
    // pipe is released only after this, and then counts as the fault.
    PipeRescue pipe(pipePath, 90000);
    ASSERT_TRUE(pipe.made());

    QProcess& program = run.start({pipePath}, true);
    // The box and its log line, the reason on the same line as the path.
    const QString line = QStringLiteral("Could not open the file: %1\\n\\nIt is not a regular file.").arg(pipePath);
    EXPECT_TRUE(run.waitForLog(line, 120000)) << run.diagnostics();

    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(30000)) << "the first SIGTERM ends the program\n" << run.diagnostics();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(run.log().contains(QStringLiteral("Received signal %1: quitting.").arg(SIGTERM))) << run.diagnostics();
    pipe.finish();
    EXPECT_FALSE(pipe.rescued()) << "the program waited in the open of the pipe";
}

} // namespace ProgramOddFilesTest_detail
