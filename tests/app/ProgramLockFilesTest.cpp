// Lock files that a killed copy, a renamed computer or a careless hand left where the real program
// takes its locks: the settings lock, the recording-name lock and the lock of a crashed run's
// restore. Whatever stands there -- an empty file, the record of a dead process, another
// computer's record, text that is no record, a folder, a lock in a folder that cannot be written --
// every start reaches its window with a document, and the first SIGTERM ends it. What cannot be
// cleared is said in the log; the settings then stay with the run instead of hanging it.
#include "MessageBoxText.h"
#include "PrivateMounts.h"
#include "ProgramDatabase.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "X11Windows.h"

#include "common/MissingService.h"
#include "common/TestWav.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteStatement.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSysInfo>

#include <atomic>
#include <functional>
#include <optional>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace ProgramLockFilesTest_detail {

enum class Leftover { Empty, DeadProcess, OtherComputer, NoRecord, Folder, InReadOnlyFolder };

struct Row
{
    const char* name;
    const char* testName; // the row's part of the test's name
    Leftover leftover;
};

const Row rows[] = {
    {"empty", "Empty", Leftover::Empty},
    {"a dead process of this computer", "DeadProcess", Leftover::DeadProcess},
    {"another computer's name", "OtherComputer", Leftover::OtherComputer},
    {"no lock record", "NoRecord", Leftover::NoRecord},
    {"a folder", "Folder", Leftover::Folder},
    {"in a read-only folder", "InReadOnlyFolder", Leftover::InReadOnlyFolder},
};

// A process id that no process has: that of a child that has ended.
qint64 deadProcessId()
{
    QProcess child;
    child.start(QStringLiteral("true"), {});
    child.waitForFinished(10000);
    return child.processId() > 0 ? child.processId() : 999999;
}

void setAge(const QString& path, int seconds)
{
    struct timespec times[2]{};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}

// Leaves `leftover` at `lock` (an empty file for the read-only row: its folder is made read-only
// by the launcher). A record of another computer is an hour old, as one left before the computer
// was renamed; the others are just made.
void leave(const QString& lock, Leftover leftover)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lock).path()));
    if (leftover == Leftover::Folder) {
        ASSERT_TRUE(QDir().mkpath(lock));
        QFile kept(lock + QStringLiteral("/kept"));
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        return;
    }
    QByteArray content;
    if (leftover == Leftover::DeadProcess)
        content = QByteArray::number(deadProcessId()) + "\nlumarel\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    else if (leftover == Leftover::OtherComputer)
        content = "4242\nlumarel\nlumarel-test-other-computer\n";
    else if (leftover == Leftover::NoRecord)
        content = "this is no lock\n\x01\x02\n";
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
    file.close();
    if (leftover == Leftover::OtherComputer)
        setAge(lock, 3600);
}

std::optional<xcb_window_t> titled(X11Windows& x, const ProgramRun& run, const QString& title, int ms)
{
    return ProgramWalk::waitForTitle(x, run, [&](const QString& t) { return t == title; }, ms);
}

QString newRecordingTitle()
{
    return QStringLiteral("hv%1_01 - Lumarel").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

// The first SIGTERM ends the program, as closing its window does.
void expectEndsOnSigterm(QProcess& program, const ProgramRun& run)
{
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(30000)) << "the first SIGTERM ends the program\n" << run.diagnostics();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// A row that needs a mount namespace, which this machine does not give: its test then ends as
// skipped, not passed, so that the row not checked shows.
std::string notRunHere(const Row& row)
{
    return std::string("no mount namespace for the program here; row not run: '") + row.name + "'";
}

// Starts the program with `lockPath` holding the row's leftover (the folder of a read-only row made
// read-only, `writable` kept writable); false when the row cannot be made here.
bool startWithLeftover(ProgramRun& run, const Row& row, const QString& lockPath, const QStringList& writable,
                       const QStringList& arguments = {})
{
    leave(lockPath, row.leftover);
    if (row.leftover != Leftover::InReadOnlyFolder) {
        run.start(arguments, true);
        return true;
    }
    if (!PrivateMounts::available())
        return false;
    QStringList fileVariables;
    for (int i = 0; i < writable.size(); ++i)
        fileVariables << QStringLiteral("LT_W%1").arg(i);
    run.setLauncher(PrivateMounts::launcher(PrivateMounts::readOnlyFolder(QStringLiteral("LT_RO"), fileVariables)));
    run.start(arguments, true, [&](QProcessEnvironment& env) {
        env.insert(QStringLiteral("LT_RO"), QFileInfo(lockPath).path());
        for (int i = 0; i < writable.size(); ++i)
            env.insert(QStringLiteral("LT_W%1").arg(i), writable.at(i));
    });
    return true;
}

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

// One lock file with each leftover of the table in its place.
class ProgramLockLeftovers : public ::testing::TestWithParam<Row>
{
protected:
    void SetUp() override
    {
        SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
        ::signal(SIGTERM, SIG_DFL);
    }

    /// Makes the settings file of `run` (holding `content`), beside which its locks lie.
    void makeSettings(const ProgramRun& run, const QByteArray& content)
    {
        settings = run.configFile();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).path()));
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    X11Windows x;
    QString settings;
};

// The settings lock: rows a start clears write their settings; a folder or a lock in a read-only
// folder leaves the settings with the run, said in the log and in a box, and the settings file
// untouched. An empty lock and one without a lock record are kept fresh all the while, so that
// only their removal lets the start go on (QLockFile takes such a lock for stale only when it is
// half a minute old).
TEST_P(ProgramLockLeftovers, TheSettingsLockHoldsNeitherTheStartNorTheFirstSigterm)
{
    const Row& row = GetParam();
    ProgramRun run(QStringLiteral("settings-lock"));
    run.accessible(); // the box is read through the program's accessibility
    ASSERT_NO_FATAL_FAILURE(makeSettings(run, "[Settings]\nkeptByTheTest=1\n"));
    const QString lock = settings + QStringLiteral(".lock");
    std::atomic<bool> stop{false};
    std::thread freshener;
    if (row.leftover == Leftover::Empty || row.leftover == Leftover::NoRecord)
        freshener = std::thread([&] {
            while (!stop.load()) {
                ::utimensat(AT_FDCWD, QFile::encodeName(lock).constData(), nullptr, AT_SYMLINK_NOFOLLOW);
                QThread::msleep(50);
            }
        });
    const bool started = startWithLeftover(run, row, lock, {settings});
    const std::optional<xcb_window_t> window =
        started ? titled(x, run, newRecordingTitle(), 90000) : std::nullopt;
    const bool reopened = started && run.waitForLog(QStringLiteral("reopened 0 files"), 30000);
    stop = true;
    if (freshener.joinable())
        freshener.join();
    if (!started)
        GTEST_SKIP() << notRunHere(row);
    EXPECT_TRUE(window.has_value()) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
    EXPECT_TRUE(reopened) << run.diagnostics();
    QProcess& program = *run.process();
    if (row.leftover == Leftover::Empty || row.leftover == Leftover::NoRecord) {
        EXPECT_TRUE(run.log().contains(
            QStringLiteral("Removed the settings lock file that a stopped copy left naming no owner: '%1'").arg(lock)))
            << run.diagnostics();
    }
    const bool kept = row.leftover == Leftover::Folder || row.leftover == Leftover::InReadOnlyFolder;
    if (kept) {
        EXPECT_TRUE(run.waitForLog(QStringLiteral("The settings cannot be saved: '%1' ").arg(lock), 30000))
            << run.diagnostics();
        const std::optional<xcb_window_t> box = ProgramWalk::waitForDialog(x, run, QStringLiteral("Error"), 30000);
        EXPECT_TRUE(box.has_value()) << ProgramWalk::titles(x, run);
        if (box) {
            // Kept once the box tells its text (read over accessibility).
            EXPECT_TRUE(ProgramRun::waitUntil([&] { return messageBoxText(run.accessible(), x, *box).has_value(); },
                                              30000))
                << "the box's text can be read";
            ProgramWalk::keepShot(x, *box, run, QStringLiteral("settings-lock-kept-box.png"));
        }
    }
    expectEndsOnSigterm(program, run);
    QSettings stored(settings, QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("Settings/keptByTheTest")).toInt(), 1) << "the user's settings stay";
    EXPECT_EQ(stored.contains(QStringLiteral("Settings/BuildNumber")), !kept)
        << (kept ? "settings were written past a lock that cannot be taken" : "the settings were not written");
    if (row.leftover == Leftover::Folder) {
        EXPECT_TRUE(QFileInfo::exists(lock + QStringLiteral("/kept"))) << "a folder is never removed";
    }
}

// The recording-name lock: the new recording at the start gets its name whatever stands there.
TEST_P(ProgramLockLeftovers, TheRecordingNameLockHoldsNeitherTheStartNorTheFirstSigterm)
{
    const Row& row = GetParam();
    ProgramRun run(QStringLiteral("name-lock"));
    ASSERT_NO_FATAL_FAILURE(makeSettings(run, QByteArray()));
    const QString lock = settings + QStringLiteral(".recordingname.lock");
    if (!startWithLeftover(run, row, lock, {settings}))
        GTEST_SKIP() << notRunHere(row);
    EXPECT_TRUE(titled(x, run, newRecordingTitle(), 90000).has_value())
        << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
    if (row.leftover == Leftover::Folder || row.leftover == Leftover::InReadOnlyFolder) {
        EXPECT_TRUE(run.waitForLog(QStringLiteral("New recording name: '%1' ").arg(lock), 30000)) << run.diagnostics();
    }
    expectEndsOnSigterm(*run.process(), run);
}

INSTANTIATE_TEST_SUITE_P(ProgramLockFiles, ProgramLockLeftovers, ::testing::ValuesIn(rows),
                         [](const auto& info) { return std::string(info.param.testName); });

void writeTake(const QString& path)
{
    ASSERT_TRUE(TestWav::write(path, {.rate = 44100}, std::vector<short>(44100, 1000)));
}

// The lock of a crashed run's restore: a lock that names no live holder is cleared and the run's
// document comes back; a folder is passed by with a log line and the document still comes back;
// another computer's lock is that computer's restore, left to it with a log line. A read-only data
// folder is no row here: the log and the database lie there too.
TEST(ProgramLockFiles, TheRestoreLockHoldsNeitherTheStartNorTheFirstSigterm)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    ::signal(SIGTERM, SIG_DFL);
    for (const Row& row : rows) {
        if (row.leftover == Leftover::InReadOnlyFolder)
            continue;
        SCOPED_TRACE(row.name);
        ProgramRun run(QStringLiteral("restore-lock"));
        const QString file = run.root() + QStringLiteral("/home/take.wav");
        writeTake(file);
        if (HasFatalFailure())
            return;
        QProcess& first = run.start({file}, true);
        ASSERT_TRUE(titled(x, run, QStringLiteral("take.wav - Lumarel"), 90000).has_value())
            << run.diagnostics();
        qint64 instance = 0;
        ASSERT_TRUE(ProgramRun::waitUntil([&] {
            return ProgramDatabase::read(run, [&](SqliteConnection& db) {
                SqliteStatement query(db, "SELECT process_id FROM app_sessions WHERE fullpath = ?;");
                query.bindText(1, file.toStdString());
                if (!query.step())
                    return false;
                instance = query.getInt64(0);
                return instance > 0;
            });
        }, 30000)) << "the document's restore record\n" << run.diagnostics();
        ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
        ASSERT_TRUE(first.waitForFinished(30000));

        QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
        const QString lock = run.dataFolder() + QStringLiteral("restore-%1.lock").arg(instance);
        ASSERT_TRUE(startWithLeftover(run, row, lock, {}));
        const bool restored = row.leftover != Leftover::OtherComputer;
        if (restored) {
            EXPECT_TRUE(run.waitForLog(QStringLiteral("Reloading unmodified file '%1'").arg(file), 90000))
                << run.diagnostics();
            EXPECT_TRUE(titled(x, run, QStringLiteral("take.wav - Lumarel"), 60000).has_value())
                << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
        } else {
            EXPECT_TRUE(run.waitForLog(QStringLiteral("Instance %1 is being restored by another instance; skipped").arg(instance),
                                       90000))
                << run.diagnostics();
            EXPECT_TRUE(run.log().contains(QStringLiteral("lumarel-test-other-computer"))) << run.diagnostics();
            EXPECT_TRUE(titled(x, run, newRecordingTitle(), 60000).has_value())
                << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
        }
        if (row.leftover == Leftover::Folder) {
            EXPECT_TRUE(run.log().contains(
                QStringLiteral("Could not take the restore lock of instance %1 ('%2' is a folder").arg(instance).arg(lock)))
                << run.diagnostics();
        }
        expectEndsOnSigterm(*run.process(), run);
    }
}

} // namespace ProgramLockFilesTest_detail
