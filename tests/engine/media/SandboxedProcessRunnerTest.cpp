// The sandboxed runner: the bwrap argument lists it builds for yt-dlp and the JavaScript runtime,
// the programs it refuses, and real confinement of a stand-in yt-dlp (a shell script) and of the
// system's yt-dlp.
#include "Engine/media/SandboxedProcessRunner.h"

#include "Engine/media/JsRuntime.h"
#include "Engine/network/OutsideTool.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "engine/network/LocalHttpServer.h"
#include "platform/sandbox/BubblewrapSandbox.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace SandboxedProcessRunnerTest_detail {

void writeScript(const QString& path, const QByteArray& body)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("#!/bin/sh\n" + body);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

QString toolFolder()
{
    QDir().mkpath(getToolDownloadFolder());
    return BubblewrapSandbox::canonicalPath(getToolDownloadFolder());
}

// Index of the pair (option, path) or (option, path, path) in an argument list; -1 when absent.
qsizetype findMount(const QStringList& args, const QString& option, const QString& path)
{
    for (qsizetype i = 0; i + 1 < args.size(); ++i)
        if (args[i] == option && args[i + 1] == path)
            return i;
    return -1;
}

// The program and its arguments: everything after the last "--" that bwrap reads.
QStringList commandPart(const QStringList& args)
{
    const qsizetype separator = args.indexOf(QStringLiteral("--"));
    return separator < 0 ? QStringList() : args.mid(separator + 1);
}

} // namespace SandboxedProcessRunnerTest_detail

using namespace SandboxedProcessRunnerTest_detail;

class SandboxedRunner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(getToolDownloadFolder()).removeRecursively();
        BubblewrapSandbox::setToolPath(QString());
    }
    void TearDown() override
    {
        QDir(getToolDownloadFolder()).removeRecursively();
        BubblewrapSandbox::setToolPath(QString());
    }
};

TEST_F(SandboxedRunner, BuildsTheSandboxOfEachKindOfRun)
{
    const QString tools = toolFolder();
    const QString ytDlp = tools + "/yt-dlp";
    writeScript(ytDlp, "exit 0\n");
    const QString other = BubblewrapSandbox::canonicalPath(TestEnv::makeTempDir("work%2"));
    const QString home = BubblewrapSandbox::canonicalPath(QDir::homePath());

    struct Case
    {
        const char* name;
        QString program;
        QString workingDirectory;
        bool withRuntime;
        QString expectedWorking;
        bool programFolderBound; // the program's folder read-write besides the working folder
    };
    const Case cases[] = {
        {"empty working folder", ytDlp, QString(), false, tools, false},
        {"another working folder", ytDlp, other, false, other, true},
        {"trailing slash and placeholder", ytDlp, other + "/", false, other, true},
        {"runtime beside yt-dlp", ytDlp, other, true, other, true},
        {"the runtime itself", tools + "/deno", QString(), true, tools, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(tools + "/deno");
        if (c.withRuntime || c.program.endsWith("/deno"))
            writeScript(tools + "/deno", "exit 0\n");
        SandboxedProcessRunner runner;
        runner.setWorkingDirectory(c.workingDirectory);
        ASSERT_TRUE(runner.start(c.program, {"--flag", "https://example.invalid/v?a=%1"}));
        ASSERT_TRUE(runner.waitForFinished(30000));
        EXPECT_EQ(runner.exitCode(), 0) << runner.readAllStandardError().constData();

        const QStringList args = runner.sandboxArguments();
        EXPECT_EQ(commandPart(args), QStringList({c.program, "--flag", "https://example.invalid/v?a=%1"}));
        EXPECT_TRUE(args.contains("--die-with-parent"));
        EXPECT_TRUE(args.contains("--share-net"));
        EXPECT_EQ(findMount(args, "--ro-bind", "/"), 3);
        EXPECT_GE(findMount(args, "--tmpfs", "/tmp"), 0);
        EXPECT_GE(findMount(args, "--tmpfs", home), 0);
        EXPECT_GE(findMount(args, "--bind-try", home + "/.cache"), 0);
        EXPECT_GE(findMount(args, "--bind", c.expectedWorking), 0);
        EXPECT_GE(findMount(args, "--chdir", c.expectedWorking), 0);
        EXPECT_EQ(runner.workingDirectory(), c.workingDirectory.isEmpty() ? ytDlp.section('/', 0, -2)
                                                                         : c.workingDirectory);
        const qsizetype programBind = findMount(args, "--bind", tools);
        EXPECT_EQ(programBind >= 0, c.programFolderBound || c.expectedWorking == tools);
        const qsizetype runtimeBind = findMount(args, "--ro-bind", tools);
        EXPECT_EQ(runtimeBind >= 0, c.withRuntime);
        if (runtimeBind >= 0 && programBind >= 0) {
            EXPECT_LT(runtimeBind, programBind) << "the read-write program folder must not be made read-only";
        }
    }
}

TEST_F(SandboxedRunner, ComparesPathsInTheirCanonicalForm)
{
    const QString tools = toolFolder();
    writeScript(tools + "/deno", "exit 0\n");
    const QString links = TestEnv::makeTempDir("links");
    ASSERT_TRUE(QFile::link(tools + "/deno", links + "/runtime"));
    // A link to the runtime is the runtime; it runs under its real path.
    SandboxedProcessRunner runner;
    ASSERT_TRUE(runner.start(links + "/runtime", {}));
    ASSERT_TRUE(runner.waitForFinished(30000));
    EXPECT_EQ(commandPart(runner.sandboxArguments()).value(0), tools + "/deno");

    EXPECT_EQ(BubblewrapSandbox::canonicalPath(tools + "///"), tools);
    EXPECT_EQ(BubblewrapSandbox::canonicalPath("/"), "/");
    EXPECT_EQ(BubblewrapSandbox::canonicalPath("/no/such/folder/"), "/no/such/folder");
}

TEST_F(SandboxedRunner, RefusesOtherProgramsAndRunsNothingWithoutBwrap)
{
    const QString tools = toolFolder();
    writeScript(tools + "/YT-DLP", "exit 0\n");
    writeScript(tools + "/ytdlp", "exit 0\n");
    writeScript(tools + "/yt-dlp", "exit 0\n");

    {
        SandboxedProcessRunner upper;
        ASSERT_TRUE(upper.start(tools + "/YT-DLP", {}));
        EXPECT_TRUE(upper.waitForFinished(30000));
    }
    {
        LogCapture log;
        SandboxedProcessRunner noHyphen;
        EXPECT_FALSE(noHyphen.start(tools + "/ytdlp", {}));
        EXPECT_EQ(noHyphen.state(), QProcess::NotRunning);
        EXPECT_FALSE(noHyphen.waitForStarted(1000));
        EXPECT_FALSE(noHyphen.waitForFinished(1000));
        EXPECT_TRUE(log.text().contains(
            "Sandbox profiles are currently only supported for yt-dlp and the JavaScript runtime"));
    }
    {
        LogCapture log;
        SandboxedProcessRunner empty;
        EXPECT_FALSE(empty.start());
        EXPECT_FALSE(empty.start(QString(), {"-v"}));
        EXPECT_TRUE(log.lines("(Error)").isEmpty());
    }
    {
        // A missing sandbox tool: the program is never run unconfined.
        LogCapture log;
        BubblewrapSandbox::setToolPath(TestEnv::root() + "/no-bwrap");
        SandboxedProcessRunner noSandbox;
        EXPECT_FALSE(noSandbox.start(tools + "/yt-dlp", {}));
        EXPECT_EQ(noSandbox.state(), QProcess::NotRunning);
        EXPECT_FALSE(noSandbox.waitForFinished(1000));
        EXPECT_TRUE(log.text().contains("bwrap not found or not executable"));
    }
}

TEST_F(SandboxedRunner, ConfinesAStandInToItsFoldersAndLetsItReachTheNetwork)
{
    const QString tools = toolFolder();
    const QString home = QDir::homePath();
    QDir().mkpath(home + "/.cache");
    QFile planted(home + "/planted.txt");
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("secret");
    planted.close();
    const QString outside = TestEnv::makeTempDir("outside");
    const QString work = TestEnv::makeTempDir("work");
    const QString www = TestEnv::makeTempDir("www");
    QFile page(www + "/page.txt");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("served");
    page.close();
    LocalHttpServer server(www);
    ASSERT_TRUE(server.isRunning());

    // Each probe prints a word only when the action succeeded.
    writeScript(tools + "/yt-dlp", QString(R"(
cat "%1/planted.txt" 2>/dev/null && echo READ_HOME
echo x > "%2/escaped" 2>/dev/null && echo WROTE_OUTSIDE
echo x > /usr/escaped 2>/dev/null && echo WROTE_SYSTEM
echo x > "%3/made" && echo WROTE_WORK
echo x > "%1/.cache/made" && echo WROTE_CACHE
echo x > "%4/made" && echo WROTE_PROGRAM_FOLDER
echo x > /tmp/made && echo WROTE_TMP
/usr/bin/python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1]).read().decode())' "$1"
exit 3
)")
                                         .arg(home, outside, work, tools)
                                         .toUtf8());
    SandboxedProcessRunner runner;
    int finishedCode = -1;
    QObject::connect(&runner, &SandboxedProcessRunner::finished,
                     [&](int code, QProcess::ExitStatus) { finishedCode = code; });
    runner.setWorkingDirectory(work);
    ASSERT_TRUE(runner.start(tools + "/yt-dlp", {server.url("/files/page.txt")}));
    ASSERT_TRUE(runner.waitForFinished(60000));
    const QString out = QString::fromUtf8(runner.readAllStandardOutput());
    EXPECT_EQ(runner.exitCode(), 3) << runner.readAllStandardError().constData();
    EXPECT_EQ(finishedCode, 3);
    EXPECT_EQ(out.split('\n', Qt::SkipEmptyParts),
              QStringList({"WROTE_WORK", "WROTE_CACHE", "WROTE_PROGRAM_FOLDER", "WROTE_TMP", "served"}));
    EXPECT_FALSE(QFile::exists(outside + "/escaped"));
    EXPECT_FALSE(QFile::exists("/usr/escaped"));
    EXPECT_TRUE(QFile::exists(work + "/made"));
    EXPECT_TRUE(QFile::exists(home + "/.cache/made"));
    EXPECT_FALSE(QFile::exists("/tmp/made")) << "the sandbox's /tmp is its own";
}

TEST_F(SandboxedRunner, KeepsReadOnlyFoldersReadOnlyInsideTheWorkingFolder)
{
    const QString tools = toolFolder();
    const QString work = TestEnv::makeTempDir("work");
    QDir().mkpath(work + "/cookies");
    QFile cookie(work + "/cookies/c.txt");
    ASSERT_TRUE(cookie.open(QIODevice::WriteOnly));
    cookie.write("cookie");
    cookie.close();
    writeScript(tools + "/yt-dlp", QString(R"(
cat "%1/cookies/c.txt" && echo
echo x >> "%1/cookies/c.txt" 2>/dev/null && echo CHANGED
exit 0
)")
                                         .arg(work)
                                         .toUtf8());
    SandboxedProcessRunner runner;
    runner.setWorkingDirectory(work);
    runner.setReadOnlyFolders({work + "/cookies"});
    ASSERT_TRUE(runner.start(tools + "/yt-dlp", {}));
    ASSERT_TRUE(runner.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(runner.readAllStandardOutput()).trimmed(), "cookie");
}

TEST_F(SandboxedRunner, RunsTheSystemYtDlpWithoutMakingSystemFoldersWritable)
{
    if (!QFileInfo("/usr/bin/yt-dlp").isExecutable())
        SKIP_OR_FAIL_WITHOUT("yt-dlp") << "no system yt-dlp";
    SandboxedProcessRunner runner;
    ASSERT_TRUE(runner.start("/usr/bin/yt-dlp", {"--version"}));
    ASSERT_TRUE(runner.waitForFinished(60000));
    EXPECT_EQ(runner.exitCode(), 0) << runner.readAllStandardError().constData();
    EXPECT_TRUE(QString::fromUtf8(runner.readAllStandardOutput()).contains(QRegularExpression("^\\d{4}\\.\\d")));
    EXPECT_EQ(runner.workingDirectory(), "/usr/bin");
    EXPECT_LT(findMount(runner.sandboxArguments(), "--bind", "/usr/bin"), 0);
    EXPECT_TRUE(BubblewrapSandbox::isSystemFolder("/"));
    EXPECT_TRUE(BubblewrapSandbox::isSystemFolder("/usr/local/bin"));
    EXPECT_FALSE(BubblewrapSandbox::isSystemFolder("/usrx"));
    EXPECT_FALSE(BubblewrapSandbox::isSystemFolder(TestEnv::root()));
}

TEST_F(SandboxedRunner, KillStopsAHangingChild)
{
    const QString tools = toolFolder();
    writeScript(tools + "/yt-dlp", "echo started\nexec sleep 600\n");
    SandboxedProcessRunner runner;
    ASSERT_TRUE(runner.start(tools + "/yt-dlp", {}));
    ASSERT_TRUE(runner.waitForStarted(30000));
    EXPECT_FALSE(runner.waitForFinished(300));
    EXPECT_EQ(runner.state(), QProcess::Running);
    runner.kill();
    ASSERT_TRUE(runner.waitForFinished(30000));
    EXPECT_EQ(runner.state(), QProcess::NotRunning);
}
