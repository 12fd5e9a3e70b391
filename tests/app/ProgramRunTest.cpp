// The real program, started as a user starts it: on the test display (Xvfb) its main window is
// closed the way a window manager's close button does it; offscreen for the runs that end by
// themselves.
#include "ProgramRun.h"
#include "X11Windows.h"

#include "Engine/settings/Profile.h"
#include "core/SystemToolsMac.h"
#include "common/MissingService.h"
#include "engine/SessionTestSupport.h"
#include "ProgramWalk.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <csignal>

#include <gtest/gtest.h>

#include <optional>

namespace ProgramRunTest_detail {

// Order of `needles` in `text`: each present and after the one before.
::testing::AssertionResult inOrder(const QString& text, const QStringList& needles)
{
    qsizetype last = -1;
    for (const QString& needle : needles) {
        const qsizetype at = text.indexOf(needle, last + 1);
        if (at < 0)
            return ::testing::AssertionFailure() << "missing or out of order: \"" << needle.toStdString() << "\"\n"
                                                 << text.toStdString();
        last = at;
    }
    return ::testing::AssertionSuccess();
}

std::optional<xcb_window_t> waitForWindow(X11Windows& x, const ProgramRun& run, const QString& title, int ms)
{
    std::optional<xcb_window_t> found;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ProgramRun::waitUntil([&] { return (found = x.findViewable(title, owns)).has_value(); }, ms);
    return found;
}

// A failure while the program still runs (a hang at its end, a window that never comes) says
// where each of its threads stands; the debugger comes with the test script's packages.
TEST(ProgramRun, DiagnosticsOfARunningProgramShowItsThreadsStacks)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "no gdb: the test script installs it";
        GTEST_SKIP() << "no gdb";
    }
    ProgramRun run(QStringLiteral("stacks"));
    QProcess& program = run.start({}, false);
    ASSERT_TRUE(run.waitForLog(QStringLiteral("completed initialization"), 60000)) << run.diagnostics();
    const std::string told = run.diagnostics();
    EXPECT_NE(told.find("--- threads of the running program ---"), std::string::npos) << told;
    EXPECT_NE(told.find(" main() ("), std::string::npos) << "the main thread's frames down to main()\n" << told;
    // The program goes on after the debugger has left it.
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
    EXPECT_EQ(run.diagnostics().find("--- threads of the running program ---"), std::string::npos)
        << "an ended program has no threads to show";
}

TEST(ProgramRun, StartsShowsTheMainWindowAndQuitsThroughItsClose)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    ProgramRun run(QStringLiteral("e2e"));
    QProcess& program = run.start({}, true);
    const std::optional<xcb_window_t> window = waitForWindow(x, run, QStringLiteral("Lumarel"), 60000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    EXPECT_TRUE(run.log().contains(QStringLiteral("completed initialization")));

    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end after its window was closed";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    const QString settingsPath = run.dataFolder() + QStringLiteral("UserSettings.hv");
    ASSERT_TRUE(QFile::exists(settingsPath));
    Profile reloaded(false);
    ASSERT_TRUE(reloaded.loadFromFileName(settingsPath.toStdString()));
    EXPECT_TRUE(reloaded.isIncluded("Options"));
    EXPECT_FALSE(reloaded.tag.empty()) << "the user profile gets an identifier at its first save";

    EXPECT_TRUE(inOrder(run.log(), {QStringLiteral("Program started"), QStringLiteral("running Lumarel 6.0.1.10106"),
                                    QStringLiteral("### Command Line Arguments: ###"), QStringLiteral("argc: 1"),
                                    QStringLiteral("AppEngine created"), QStringLiteral("initialized AppEngine"),
                                    QStringLiteral("completed initialization"), QStringLiteral("start shutdown"),
                                    QStringLiteral("finished shutdown")}));
    QSettings stored(run.configFile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("Settings/BuildNumber")).toInt(), 10106)
        << "the main window stores the build at its first show";
}

// A document whose name starts with '-' ("-r.wav", a take a user named so), given as it is: it
// opens, where the parser took it for options and ended the start with status 1.
TEST(ProgramRun, ADocumentWhoseNameStartsWithADashOpens)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    ProgramRun run(QStringLiteral("dashed"));
    const QString folder = run.root() + QStringLiteral("/home");
    ASSERT_TRUE(SessionTestSupport::writeWav((folder + QStringLiteral("/-r.wav")).toStdString(), 1, 48000));
    QProcess& program = run.start({QStringLiteral("-r.wav")}, true, {}, folder);
    const std::optional<xcb_window_t> window = ProgramWalk::waitForTitle(
        x, run, [](const QString& t) { return t.startsWith(QStringLiteral("-r.wav")); }, 60000);
    ASSERT_TRUE(window.has_value()) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
}

TEST(ProgramRun, SafeModeUsesTheSystemLanguageAndSkipsTheSystemReport)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    ProgramRun run(QStringLiteral("safe"));
    {
        QDir().mkpath(QFileInfo(run.configFile()).absolutePath());
        QSettings stored(run.configFile(), QSettings::IniFormat);
        stored.setValue(QStringLiteral("application/language"), 2);
    }
    QProcess& program = run.start({QStringLiteral("-s")}, true);
    const std::optional<xcb_window_t> window = waitForWindow(x, run, QStringLiteral("Lumarel"), 60000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(run.standardOutput().contains("Starting in Safe Mode.\n"));
    EXPECT_TRUE(inOrder(run.log(), {QStringLiteral("Starting in Safe Mode."), QStringLiteral("skipping log sysinfo"),
                                    QStringLiteral("completed initialization")}));
    QSettings stored(run.configFile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("application/language")).toInt(), 0)
        << "safe mode runs in the system language, and that choice is what the exit stores";
}

TEST(ProgramRun, InstallerRunWritesTheSampleFilesAndEndsWithItsCode)
{
    ProgramRun run(QStringLiteral("install"));
    QProcess& program = run.start({QStringLiteral("/install")}, false);
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    // main returns 231158; a POSIX exit status keeps its low 8 bits.
    EXPECT_EQ(program.exitCode(), 231158 & 0xFF);
    const QString samples = run.dataFolder() + QStringLiteral("Sample_Files/");
    for (const char* name :
         {"04a_clickTrack10.flac", "04b_clickTrack20.flac", "05c_crossingFrequenciesMerged.flac"})
        EXPECT_TRUE(QFile::exists(samples + QLatin1String(name))) << name;
    EXPECT_FALSE(QFile::exists(run.dataFolder() + QStringLiteral("UserSettings.hv"))) << "no settings are saved";
    const QString log = run.log();
    EXPECT_TRUE(log.contains(QStringLiteral("exit 5 231158")));
    EXPECT_FALSE(log.contains(QStringLiteral("AppEngine created"))) << "no engine in the installer run";
}

// Where the program keeps its files follows HOME and the XDG folder variables only when they are
// absolute paths. Relative XDG values are ignored: the installer run writes below HOME's default
// folders and nothing into the folder it was started from or its own folder (it works in its own
// folder, where relative paths would land). A relative HOME ends the start with a message before
// anything is written.
TEST(ProgramRun, RelativeXdgFoldersAreIgnoredAndARelativeHomeIsRefused)
{
    ProgramRun run(QStringLiteral("relative"));
    const QString started = run.root() + QStringLiteral("/started");
    ASSERT_TRUE(QDir().mkpath(started));
    // Names of this run only, so that what a run leaves is told apart from anything else there.
    const QString relative = QFileInfo(run.root()).fileName() + QStringLiteral("-relative");
    const QString relativeHome = QFileInfo(run.root()).fileName() + QStringLiteral("-home");
    const QString programFolder = QFileInfo(lumarelBinary()).absolutePath();
    auto leftBehind = [&] {
        QStringList found;
        for (const QString& folder : {started, programFolder})
            for (const QString& name : {relative, relativeHome})
                if (QFileInfo::exists(folder + QLatin1Char('/') + name))
                    found << folder + QLatin1Char('/') + name;
        return found.join(QLatin1Char(' '));
    };
    auto removeLeftBehind = [&] {
        for (const QString& path : leftBehind().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            QDir(path).removeRecursively();
    };
    {
        QProcess& program = run.start(
            {QStringLiteral("/install")}, false,
            [&](QProcessEnvironment& env) {
                for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
                    env.insert(QLatin1String(name), relative);
            },
            started);
        ASSERT_TRUE(program.waitForFinished(120000));
        EXPECT_EQ(program.exitCode(), 231158 & 0xFF) << run.standardError().toStdString();
        EXPECT_EQ(leftBehind().toStdString(), "");
        removeLeftBehind();
        const QString data = run.root() + QStringLiteral("/home/.local/share/Tervane Software/Lumarel/");
        EXPECT_TRUE(QFile::exists(data + QStringLiteral("Lumarel.log")));
        EXPECT_TRUE(QFile::exists(data + QStringLiteral("Sample_Files/04a_clickTrack10.flac")));
    }
    {
        QProcess& program = run.start(
            {QStringLiteral("/install")}, false,
            [&](QProcessEnvironment& env) {
                env.insert(QStringLiteral("HOME"), relativeHome);
                for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
                    env.remove(QLatin1String(name));
            },
            started);
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        EXPECT_TRUE(run.standardError().contains(
            ("the environment variable HOME is the relative path \"" + relativeHome + "\"").toUtf8()))
            << run.standardError().toStdString();
        EXPECT_EQ(leftBehind().toStdString(), "");
        removeLeftBehind();
    }
}

TEST(ProgramRun, AfterACrashTheReportFormRestartsTheProgram)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    ProgramRun run(QStringLiteral("crash"));
    // A crashed run: the child dies of SIGSEGV inside the real program.
    QProcess& crashed = run.start({QStringLiteral("--debugMode")}, true);
    std::optional<xcb_window_t> window = waitForWindow(x, run, QStringLiteral("Lumarel"), 60000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ::kill(static_cast<pid_t>(crashed.processId()), SIGSEGV);
    ASSERT_TRUE(crashed.waitForFinished(30000));
    EXPECT_EQ(crashed.exitCode(), 128 + SIGSEGV) << "a crash never ends with 0";

    // The handler restarted the program with "--crash": it shows the report form. Closing the form
    // with "Restart app" checked starts the program again, which shows its main window.
    const std::optional<xcb_window_t> form = waitForWindow(x, run, QStringLiteral("Send crash report"), 60000);
    ASSERT_TRUE(form.has_value()) << run.diagnostics();
    x.requestClose(*form);
    window = waitForWindow(x, run, QStringLiteral("Lumarel"), 60000);
    ASSERT_TRUE(window.has_value()) << "the program started again after the form";
    x.requestClose(*window);
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return !x.findViewable(QStringLiteral("Lumarel"), [&](long pid) { return run.ownsPid(pid); }).has_value(); }, 30000));
    EXPECT_TRUE(run.log().contains(QStringLiteral("Program started")));

    // The report was shown once and discarded: nothing is pending any more.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(run.root() + QStringLiteral("/tmp")));
    const QString pending = SystemToolsMac::pendingCrashReportPath();
    qputenv("TMPDIR", oldTmp);
    EXPECT_FALSE(QFile::exists(pending));
}

} // namespace ProgramRunTest_detail
