// The real program beside another running copy of itself, and after a crashed session: the log is
// continued, never cut under another copy, and the last session's log survives a fresh start; the
// cache that all copies share is cleared only by a copy that runs alone; the data folder and the
// records in it are closed to other users.
#include "ProgramRun.h"
#include "X11Windows.h"

#include "core/ProcessTable.h"
#include "Engine/filestore/MediaFileCache.h"
#include "common/MissingService.h"

#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <optional>

namespace ProgramRunInstancesTest_detail {

// Runs `work` with this process's temporary and user folders set to the run's, so that what it
// computes or attaches to (the table of running instances, the cache folder) is the program's.
void inRunEnvironment(const ProgramRun& run, const std::function<void()>& work)
{
    const QProcessEnvironment env = run.environment(false);
    const char* names[] = {"TMPDIR", "HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
    std::optional<QByteArray> saved[std::size(names)];
    for (size_t i = 0; i < std::size(names); ++i) {
        if (qEnvironmentVariableIsSet(names[i]))
            saved[i] = qgetenv(names[i]);
        qputenv(names[i], env.value(QLatin1String(names[i])).toLocal8Bit());
    }
    work();
    for (size_t i = 0; i < std::size(names); ++i) {
        if (saved[i])
            qputenv(names[i], *saved[i]);
        else
            qunsetenv(names[i]);
    }
}

int modeOf(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 07777);
}

QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeFile(const QString& path, const QByteArray& content, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(mode));
    file.write(content);
}

// Starts the program with `arguments` offscreen; the runs used here end by themselves.
void runToTheEnd(ProgramRun& run, const QStringList& arguments)
{
    QProcess& program = run.start(arguments, false);
    ASSERT_TRUE(program.waitForFinished(60000)) << arguments.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit);
}

TEST(ProgramRunInstances, AStartAloneKeepsTheCrashedSessionsLogAsTheOlderGenerationAllPrivate)
{
    ProgramRun run(QStringLiteral("alone"));
    const QString data = run.dataFolder();
    runToTheEnd(run, {QStringLiteral("--help")});
    // The session dies while writing; the crash handler's restart ("--crash") continues its log.
    writeFile(data + QStringLiteral("Lumarel.log"), "last words of the crashed session\n", QIODevice::Append);
    writeFile(data + QStringLiteral("UserSettings.hv"), "<Harvelin/>\n");
    QFile::setPermissions(data + QStringLiteral("UserSettings.hv"), QFile::ReadOwner | QFile::WriteOwner |
                                                                        QFile::ReadGroup | QFile::ReadOther);
    runToTheEnd(run, {QStringLiteral("--crash")});
    EXPECT_TRUE(readFile(data + QStringLiteral("Lumarel.log")).contains(QStringLiteral("last words")));
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("Lumarel.previous.log"))) << "the restart appends";

    // The next start runs alone: it begins a fresh log and keeps the crashed one beside it.
    runToTheEnd(run, {QStringLiteral("--help")});
    const QString previous = readFile(data + QStringLiteral("Lumarel.previous.log"));
    EXPECT_TRUE(previous.contains(QStringLiteral("last words of the crashed session"))) << previous.toStdString();
    EXPECT_TRUE(previous.contains(QStringLiteral("1: --crash")));
    const QString log = readFile(data + QStringLiteral("Lumarel.log"));
    EXPECT_FALSE(log.contains(QStringLiteral("last words"))) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("Program started")), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("1: --help")));

    const struct {
        const char* name;
        int mode;
    } expected[] = {{"", 0700},
                    {"Lumarel.log", 0600},
                    {"Lumarel.previous.log", 0600},
                    {"hvMetaData.db", 0600},
                    {"UserSettings.hv", 0600}};
    for (const auto& e : expected)
        EXPECT_EQ(modeOf(data + QLatin1String(e.name)), e.mode) << "'" << e.name << "' mode " << std::oct
                                                                << modeOf(data + QLatin1String(e.name));
}

TEST(ProgramRunInstances, ASecondCopyContinuesTheLogAndLeavesTheSharedCacheAlone)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    ProgramRun run(QStringLiteral("second"));
    const QString data = run.dataFolder();
    writeFile(data + QStringLiteral("Lumarel.log"), "a line of the first copy, still running\n");
    {
        QDir().mkpath(QFileInfo(run.configFile()).absolutePath());
        QSettings stored(run.configFile(), QSettings::IniFormat);
        stored.setValue(QStringLiteral("Settings/BuildNumber"), 10001); // this start follows a build change
    }
    // The first copy: registered in the table of running instances, with a file in the cache's
    // temporary folder that it is still writing.
    std::unique_ptr<ProcessTable> first;
    QString inUse;
    inRunEnvironment(run, [&] {
        first = std::make_unique<ProcessTable>(4242, false, true);
        inUse = MediaFileCache().tempFolder() + QStringLiteral("recording-in-progress.wav");
    });
    ASSERT_EQ(first->countEntries(), 1);
    writeFile(inUse, "RIFF");

    // The second copy starts in safe mode (which asks for the cache to be emptied) and is closed.
    QProcess& program = run.start({QStringLiteral("-s")}, true);
    std::optional<xcb_window_t> window;
    ProgramRun::waitUntil(
        [&] {
            return (window = x.findViewable(QStringLiteral("Lumarel"), [&](long pid) { return run.ownsPid(pid); }))
                .has_value();
        },
        60000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);

    EXPECT_TRUE(QFile::exists(inUse)) << "the other copy's cache file is gone";
    const QString log = run.log();
    EXPECT_TRUE(log.startsWith(QStringLiteral("a line of the first copy, still running\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Another instance is running (1 registered)")));
    EXPECT_TRUE(log.contains(QStringLiteral("Media cache not cleared (safe mode)")));
    EXPECT_TRUE(log.contains(QStringLiteral("Media cache not cleared (build change)")));
    EXPECT_TRUE(log.contains(QStringLiteral("finished shutdown")));
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("Lumarel.previous.log")));
    QSettings stored(run.configFile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("Settings/BuildNumber")).toInt(), 10001)
        << "the build change stays owed to a start that runs alone";
    EXPECT_EQ(first->countEntries(), 1) << "the second copy freed its own entry only";
}

} // namespace ProgramRunInstancesTest_detail
