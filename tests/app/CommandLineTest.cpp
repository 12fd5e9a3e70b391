// The command line: in-process for what the options set, and through the real binary for what
// ends the process (help, unknown options, crash mode).
#include "app/ProgramPath.h"
#include "app/CommandLine.h"
#include "core/StartupOptions.h"
#include "core/UpdateTestSettings.h"
#include "core/SystemToolsMac.h"
#include "Engine/audio/SettingsCreator.h"
#include "Engine/media/VideoDownloader.h"
#include "platform/crash/CrashCapture.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>

#include <memory>

namespace CommandLineTest_detail {

CommandLine::Outcome run(const QStringList& args, QStringList& files)
{
    startupOptions() = StartupOptions{};
    UpdateTestSettings::instance() = UpdateTestSettings{};
    return CommandLine::process(QStringList{QStringLiteral("lumarel")} + args, files);
}

TEST(CommandLine, OptionsSetTheStartupRecords)
{
    struct Case {
        const char* name;
        QStringList args;
        bool safeMode, record, debugMode;
        int loop;
        bool forceUpdate;
    };
    const Case cases[] = {
        {"short forms", {"-s", "-r", "-l", "30"}, true, true, false, 30, false},
        {"long forms", {"--safemode", "--record", "--loop", "12", "--debugMode"}, true, true, true, 12, false},
        {"loop not a number", {"--loop", "abc"}, false, false, false, 0, false},
        {"loop beyond 32 bits", {"--loop", "4294967296"}, false, false, false, 0, false},
        {"init accepted, nothing set", {"-i"}, false, false, false, 0, false},
        {"forceUpdateURL implies forceUpdate", {"--forceUpdateURL", "https://example.invalid/r"}, false, false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList files;
        const CommandLine::Outcome outcome = run(c.args, files);
        EXPECT_FALSE(outcome.exitNow);
        EXPECT_EQ(startupOptions().safeMode, c.safeMode);
        EXPECT_EQ(startupOptions().recordImmediately, c.record);
        EXPECT_EQ(startupOptions().debugMode, c.debugMode);
        EXPECT_EQ(startupOptions().loopSeconds, c.loop);
        EXPECT_EQ(UpdateTestSettings::instance().forceUpdate, c.forceUpdate);
        EXPECT_TRUE(files.isEmpty());
    }
}

TEST(CommandLine, DocumentsArePassedOnInOrderAndTwiceWhenNamedTwice)
{
    QStringList files;
    run({"a.wav", "--record", "b.wav", "a.wav", "/install"}, files);
    EXPECT_EQ(files, (QStringList{"a.wav", "b.wav", "a.wav", "/install"}));
    EXPECT_TRUE(startupOptions().recordImmediately);
}

// A document whose name starts with '-': after "--" it is always a document; before it, a name
// that is no option and names an existing file opens as one, and an option keeps its meaning even
// where a file of that name exists.
TEST(CommandLine, NamesStartingWithADashAreDocumentsAfterDoubleDashOrWhenTheFileExists)
{
    const QString folder = TestEnv::makeTempDir(QStringLiteral("dashed"));
    for (const char* name : {"-r.wav", "-s"}) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* name;
        QStringList args;
        QStringList files;
        bool safeMode, record;
    };
    const Case cases[] = {
        {"an existing file", {"-r.wav"}, {"-r.wav"}, false, false},
        {"beside options and documents", {"-s", "a.wav", "-r.wav", "--record"}, {"a.wav", "-r.wav"}, true, true},
        {"after a double dash", {"--", "-s", "-r"}, {"-s", "-r"}, false, false},
        {"an option named like a file", {"-s"}, {}, true, false},
        {"after and before a double dash", {"-r.wav", "a.wav", "--", "b.wav"}, {"a.wav", "b.wav", "-r.wav"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startupOptions() = StartupOptions{};
        QStringList files;
        const CommandLine::Outcome outcome =
            CommandLine::process(QStringList{QStringLiteral("lumarel")} + c.args, files, folder);
        EXPECT_FALSE(outcome.exitNow);
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(startupOptions().safeMode, c.safeMode);
        EXPECT_EQ(startupOptions().recordImmediately, c.record);
    }
}

TEST(CommandLine, UpdateOverridesAreStored)
{
    QStringList files;
    run({"--forceMinRequiredOS", "12.1", "--forceMinOSDisplay", "Bookworm", "--forceUpdate"}, files);
    const UpdateTestSettings& u = UpdateTestSettings::instance();
    EXPECT_TRUE(u.forceUpdate);
    EXPECT_TRUE(u.forceUpdateURL.isEmpty());
    EXPECT_EQ(u.forceMinRequiredOS, "12.1");
    EXPECT_EQ(u.forceMinOSDisplay, "Bookworm");
}

// Process tests: the real binary with a private TMPDIR and system settings folder.
struct BinaryRun {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QByteArray out;
};

BinaryRun runBinary(const QStringList& args, const QString& tmp)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tmp);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), tmp + QStringLiteral("/etc-xdg"));
    p.setProcessEnvironment(env);
    p.start(lumarelBinary(), args);
    BinaryRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        return r;
    }
    r.exitCode = p.exitCode();
    r.status = p.exitStatus();
    r.out = p.readAllStandardOutput();
    return r;
}

QString plantCrashReport(const QString& tmp)
{
    const QByteArray old = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp));
    const QString path = SystemToolsMac::pendingCrashReportPath();
    qputenv("TMPDIR", old);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(CrashCapture::reportMagic) + "signal: 11 (SIGSEGV)\n");
    return path;
}

TEST(CommandLine, TheBinaryEndsWhereTheOptionsSay)
{
    struct Case {
        const char* name;
        QStringList args;
        bool plantReport;
        int exitCode;
        bool helpPrinted;
        bool reportLeft; // the planted report still pending afterwards
    };
    const Case cases[] = {
        {"help", {"--help"}, false, 0, true, false},
        {"help wins over crash", {"--help", "--crash"}, true, 0, true, true},
        {"unknown option", {"--no-such-option"}, false, 1, false, false},
        {"missing value", {"--loop"}, false, 1, false, false},
        {"crash mode without a report", {"--crash"}, false, 0, false, false},
        // A pending report brings up the report form; that run is tested on the display
        // (ProgramRun.AfterACrashTheReportFormRestartsTheProgram).
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString tmp = TestEnv::makeTempDir(QStringLiteral("tmp"));
        const QString report = c.plantReport ? plantCrashReport(tmp) : QString();
        const BinaryRun r = runBinary(c.args, tmp);
        EXPECT_EQ(r.status, QProcess::NormalExit);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out.contains("Displays this help."), c.helpPrinted) << r.out.constData();
        if (c.helpPrinted) {
            EXPECT_TRUE(r.out.contains("Lumarel 6.0.1.10106"));
            EXPECT_TRUE(r.out.contains("Start in safe mode."));
            EXPECT_FALSE(r.out.contains("Display crash report dialog.")) << "hidden options stay out of the help";
        }
        if (c.plantReport) {
            EXPECT_EQ(QFile::exists(report), c.reportLeft);
        }
    }
}

TEST(CommandLine, BothWebLinkOptionsSwitchDownloadingOff)
{
    const QString tmp = TestEnv::makeTempDir(QStringLiteral("tmp"));
    const BinaryRun r = runBinary({"--enableWeblinks", "--disableWeblinks", "--help"}, tmp);
    // help ends the run before the web-link options are looked at
    EXPECT_FALSE(r.out.contains("weblinks"));

    // In-process, with the system scope moved into the test folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, tmp + QStringLiteral("/system"));
    QStringList files;
    testing::internal::CaptureStdout();
    run({"--enableWeblinks", "--disableWeblinks"}, files);
    const std::string out = testing::internal::GetCapturedStdout();
    std::unique_ptr<QSettings> store(SettingsCreator::instance().createSystemSettings());
    if (SettingsCreator::instance().isWritable(store.get())) {
        EXPECT_EQ(out, "Opening weblinks was disabled\n");
        EXPECT_EQ(store->value("EnableWebLinks").toInt(), 0);
    } else {
        EXPECT_EQ(out, "Enabling/disabling weblinks requires admin rights.\n");
    }
}

} // namespace CommandLineTest_detail
