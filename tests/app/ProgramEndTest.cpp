// The real program ended by SIGTERM and SIGINT, killed at a random moment of its exit, and run with
// its data and configuration folders on a full disk: the user's settings file is complete and
// readable every time, and a signal ends the program the way closing its window does. With an
// unsaved take a signal ends it without asking, and the next start restores the take, also when
// the metadata database was locked by another program or read-only during the take; a take that
// is not restored leaves nothing behind; a take on a disk that fills up, in a folder that is
// removed or made read-only, or from a microphone that falls silent, stops with a message (and
// keeps what fit); settings that do not fit on the disk at the end are told in a box; a sound
// server that stops answering during a take never holds the window; a take whose X server dies
// ends the program without a crash and is restored. A hundred runs killed in a row leave nothing
// holding the sound server, which still records the next take.
#include "InputLevelFacts.h"
#include "PrivateDisplay.h"
#include "PrivateSoundDevices.h"
#include "MessageBoxText.h"
#include "ProgramRun.h"
#include "ProgramTake.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include "Engine/session/MarkerDB.h"
#include "Engine/settings/Profile.h"
#include "platform/audio/RtAudioAdapter.h"
#include "platform/sqlite/SqliteConnection.h"
#include "common/MissingService.h"

#include <QElapsedTimer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <sys/ipc.h>
#include <sys/mount.h>
#include <sys/sem.h>
#include <sys/shm.h>

namespace ProgramEndTest_detail {

// The tests that record need the test display and the sound server the test script starts (each
// then starts a server of its own beside it).
#define SKIP_OR_FAIL_WITHOUT_DISPLAY_OR_SOUND_SERVER(windows)                                          \
    SKIP_OR_FAIL_WITHOUT_DISPLAY(windows);                                                             \
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))                                                   \
    SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (scripts/test-services.sh starts one)"

QString settingsPath(const ProgramRun& run)
{
    return run.dataFolder() + QStringLiteral("UserSettings.hv");
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Read with the program's own profile loader: the root is "Harvelin" and names this build.
::testing::AssertionResult isCompleteSettingsFile(const QString& path)
{
    if (!QFile::exists(path))
        return ::testing::AssertionFailure() << "no settings file";
    Profile profile(false);
    try {
        if (!profile.loadFromFileName(path.toStdString()))
            return ::testing::AssertionFailure() << "empty or unreadable (" << QFile(path).size() << " bytes)";
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << e.what();
    }
    const XmlElement root = profile.rootElement();
    if (root.name() != "Harvelin" || root.findAttribute("build").value() != "10106")
        return ::testing::AssertionFailure() << "root <" << root.name() << "> build '"
                                             << root.findAttribute("build").value() << "'";
    return ::testing::AssertionSuccess();
}

// Qt keys the System V segment and semaphore of the table of running instances on files in the
// run's temporary folder; a killed run leaves both behind. Removed once no run is left.
void removeSharedMemoryOf(const ProgramRun& run)
{
    const QDir folder(run.root() + QStringLiteral("/tmp"));
    for (const QString& name : folder.entryList({QStringLiteral("qipc_*")}, QDir::Files)) {
        const key_t key = ::ftok(QFile::encodeName(folder.filePath(name)).constData(), 'Q');
        if (key == -1)
            continue;
        if (const int segment = ::shmget(key, 0, 0); segment != -1)
            ::shmctl(segment, IPC_RMID, nullptr);
        if (const int semaphore = ::semget(key, 0, 0); semaphore != -1)
            ::semctl(semaphore, 0, IPC_RMID);
    }
}

struct SharedMemoryCleanUp
{
    const ProgramRun& run;
    ~SharedMemoryCleanUp() { removeSharedMemoryOf(run); }
};

// Starts the program on the test display and waits until its start-up is complete, as its log
// records it: the moment before its main window first shows, which the window itself cannot tell.
// The log is removed first, so its lines are this run's.
QProcess& startAndWaitForInit(ProgramRun& run)
{
    QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
    QProcess& program = run.start({}, true);
    EXPECT_TRUE(run.waitForLog(QStringLiteral("completed initialization"), 60000)) << run.diagnostics();
    return program;
}

int randomMs(int upTo)
{
    return static_cast<int>(QRandomGenerator::global()->bounded(upTo + 1));
}

void signalProgram(QProcess& program, int signalNumber)
{
    ::kill(static_cast<pid_t>(program.processId()), signalNumber);
}

// Whether a signalled program ended, how long it took, and how much of that its main thread stood
// ready to run without getting a processor (the second field of /proc/<pid>/schedstat): printed,
// so that a slow end on a loaded machine reads as the machine's or the program's own.
struct EndTiming
{
    bool ended = false;
    qint64 wallMs = 0;
    qint64 waitingForCpuMs = 0;
};

std::optional<qint64> waitingForCpuNs(qint64 pid)
{
    const QList<QByteArray> fields = readFile(QStringLiteral("/proc/%1/schedstat").arg(pid)).trimmed().split(' ');
    bool number = false;
    const qint64 waiting = fields.size() >= 2 ? fields[1].toLongLong(&number) : 0;
    return number ? std::optional<qint64>(waiting) : std::nullopt;
}

EndTiming signalAndWaitForEnd(QProcess& program, int signalNumber, int timeoutMs)
{
    const qint64 pid = program.processId();
    const std::optional<qint64> before = waitingForCpuNs(pid);
    std::optional<qint64> last = before;
    QElapsedTimer clock;
    clock.start();
    signalProgram(program, signalNumber);
    EndTiming timing;
    // Read until the end: the figures of a process are gone once it has been waited for.
    while (!(timing.ended = program.waitForFinished(10)) && clock.elapsed() < timeoutMs) {
        if (const std::optional<qint64> now = waitingForCpuNs(pid))
            last = now;
    }
    timing.wallMs = clock.elapsed();
    if (before && last)
        timing.waitingForCpuMs = (*last - *before) / 1000000;
    return timing;
}

std::optional<xcb_window_t> waitForWindow(X11Windows& x, const ProgramRun& run, int ms)
{
    std::optional<xcb_window_t> found;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ProgramRun::waitUntil([&] { return (found = x.findViewable(QStringLiteral("Lumarel"), owns)).has_value(); }, ms);
    return found;
}

// Starts the program on the test display and waits until its main window shows.
QProcess& startAndWaitForWindow(X11Windows& x, ProgramRun& run)
{
    QProcess& program = run.start({}, true);
    EXPECT_TRUE(waitForWindow(x, run, 60000).has_value()) << run.diagnostics();
    return program;
}

std::optional<ProgramEndToEndSound::Samples> framesOnDisk(const QString& path);

// Until the program started last shows one document at least `seconds` long: the take a killed
// or signalled run left, restored (the program's state, on the bus run.state() made before the
// start); false when it does not within `ms`.
bool waitForRestoredTake(ProgramRun& run, double seconds, int ms = 90000)
{
    return run.state().waitFor(
        [&](const ProgramState::Snapshot& s) {
            return s.documents.size() == 1 && s.documents.front().facts.number(QStringLiteral("duration")) >= seconds;
        },
        ms, QStringLiteral("restored take"));
}

// Until the take on disk holds `seconds` of the tone at `frequency` (every whole frame the
// recording has written so far counts); false when it does not within `ms`.
bool waitForToneOnDisk(const ProgramTake& take, double frequency, double seconds, int ms)
{
    return ProgramRun::waitUntil([&] {
        const std::optional<ProgramEndToEndSound::Samples> kept = take.take();
        const std::optional<ProgramEndToEndSound::Samples> onDisk = kept ? framesOnDisk(kept->path) : std::nullopt;
        return onDisk && ProgramTake::secondsOfTone(*onDisk, frequency) >= seconds;
    }, ms);
}

TEST(ProgramEnd, SigtermAndSigintEndTheProgramAsClosingItsWindowDoes)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    // The program keeps a signal ignored that it inherits ignored (a test run from a background
    // job has SIGINT so); here it must see both.
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        ProgramRun run(QStringLiteral("signal"));
        QProcess& program = run.start({}, true);
        ASSERT_TRUE(waitForWindow(x, run, 60000).has_value()) << run.diagnostics();
        signalProgram(program, signalNumber);
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_TRUE(isCompleteSettingsFile(settingsPath(run))) << "the session's settings are saved";
        const QString log = run.log();
        const qsizetype quit = log.indexOf(QStringLiteral("Received signal %1: quitting.").arg(signalNumber));
        EXPECT_GE(quit, 0) << log.toStdString();
        EXPECT_GT(log.indexOf(QStringLiteral("finished shutdown"), quit), quit) << "the normal way out";
    }
}

// Nobody is there to answer "Save Changes?" when a logout, a shutdown or a service manager sends
// the signal: the program ends at once with its settings saved, and the take, which is nowhere but
// in the program's own folder, is restored at the next start as after a crash.
TEST(ProgramEnd, ASignalWithAnUnsavedTakeEndsAtOnceAndTheNextStartRestoresTheTake)
{
    SKIP_OR_FAIL_WITHOUT_DISPLAY_OR_SOUND_SERVER(X11Windows());
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    PrivateSoundDevices devices;
    ASSERT_TRUE(devices.ok()) << "a sound server of the test's own";

    struct Case
    {
        const char* name;
        int signalNumber;
        bool stopFirst; // the take stopped before the signal, or still running
    };
    for (const Case& c : {Case{"SIGTERM while recording", SIGTERM, false}, Case{"SIGINT after the take", SIGINT, true}}) {
        SCOPED_TRACE(c.name);
        ProgramRun run(QStringLiteral("signal-take"));
        SharedMemoryCleanUp cleanUp{run};
        ProgramTake take(run);
        QProcess* started = take.start();
        ASSERT_NE(started, nullptr) << run.diagnostics();
        QProcess& program = *started;
        ASSERT_TRUE(take.record()) << run.diagnostics();
        ASSERT_TRUE(ProgramTake::playTone(devices.feed, 440.0, 2.0));
        // The tone, all but a block of it, has reached the take's file.
        EXPECT_TRUE(waitForToneOnDisk(take, 440.0, 1.8, 20000)) << run.diagnostics();
        if (c.stopFirst) {
            ASSERT_TRUE(take.stop()) << run.diagnostics();
        }

        // The bound only guards against a hang: a program that asks "Save Changes?" waits for
        // ever. That it ended without asking is in its log: the signal, then the documents kept.
        const EndTiming end = signalAndWaitForEnd(program, c.signalNumber, 60000);
        ASSERT_TRUE(end.ended) << "the program waits for an answer nobody gives\n" << run.diagnostics();
        std::cout << c.name << ": ended in " << end.wallMs << " ms, " << end.waitingForCpuMs
                  << " ms of them waiting for a processor" << std::endl;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        const QString log = run.log();
        const qsizetype quit = log.indexOf(QStringLiteral("Received signal %1: quitting.").arg(c.signalNumber));
        EXPECT_GE(quit, 0) << run.diagnostics();
        EXPECT_GT(log.indexOf(QStringLiteral("Unsaved documents are kept: the next start restores them."), quit), quit)
            << "ended keeping the take, without a question\n"
            << run.diagnostics();
        EXPECT_TRUE(isCompleteSettingsFile(settingsPath(run))) << "the settings are saved";
        const std::optional<ProgramEndToEndSound::Samples> kept = take.take();
        ASSERT_TRUE(kept.has_value()) << "the take is kept in the program's folder";
        EXPECT_GE(ProgramTake::secondsOfTone(*kept, 440.0), 1.5) << "the take holds the tone\n" << run.diagnostics();

        QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
        run.start({}, true);
        EXPECT_TRUE(waitForRestoredTake(run, 1.5)) << run.state().report() << "\n" << run.diagnostics();
        EXPECT_FALSE(run.log().contains(QStringLiteral("File could not be restored"))) << run.diagnostics();
    }
}

// A desktop session that crashes takes its X server with it while a take records. Qt then ended
// the program with exit() on two threads at once (its event dispatch and the render thread's Xlib
// error handler), and the exit handlers ran twice and under working threads: the program died of
// SIGSEGV or SIGABRT. It ends with Qt's exit code 1 instead, and the next start restores the take.
TEST(ProgramEnd, ALostDisplayDuringATakeEndsWithoutACrashAndTheNextStartRestoresTheTake)
{
    SKIP_OR_FAIL_WITHOUT_DISPLAY_OR_SOUND_SERVER(X11Windows());
    PrivateSoundDevices devices;
    ASSERT_TRUE(devices.ok()) << "a sound server of the test's own";

    ProgramRun run(QStringLiteral("lost-display"));
    SharedMemoryCleanUp cleanUp{run};
    {
        PrivateDisplay::OwnServer display; // the session's X server, ended below
        ASSERT_TRUE(display.started()) << "an Xvfb of the test's own";
        ProgramTake take(run);
        QProcess* started = take.start();
        ASSERT_NE(started, nullptr) << run.diagnostics();
        QProcess& program = *started;
        ASSERT_TRUE(take.record()) << run.diagnostics();
        ASSERT_TRUE(ProgramTake::playTone(devices.feed, 440.0, 2.0));
        EXPECT_TRUE(waitForToneOnDisk(take, 440.0, 1.8, 20000)) << run.diagnostics();

        display.end(SIGKILL);
        ASSERT_TRUE(program.waitForFinished(60000)) << "the program outlives its display\n" << run.diagnostics();
        // The crash handler ends a crashed program with 128 + the signal's number.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << run.diagnostics();
        EXPECT_EQ(program.exitCode(), 1) << run.diagnostics();
        EXPECT_EQ(run.crashReport().toStdString(), "") << "no crash";
        EXPECT_TRUE(run.log().contains(QStringLiteral("The connection to the display is lost: the program ends now.")))
            << run.diagnostics();
    }

    // The restored document is the take: as long as the tone on disk, at least.
    QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
    run.start({}, true);
    EXPECT_TRUE(waitForRestoredTake(run, 1.8)) << run.state().report() << "\n" << run.diagnostics();
    EXPECT_FALSE(run.log().contains(QStringLiteral("File could not be restored"))) << run.diagnostics();
}

// The frames of the WAV file at `path` as they lie on disk up to its end, whole frames only,
// whatever its header says: what a killed recording left there.
std::optional<ProgramEndToEndSound::Samples> framesOnDisk(const QString& path)
{
    std::optional<ProgramEndToEndSound::Samples> samples = ProgramEndToEndSound::read(path);
    const QByteArray bytes = readFile(path);
    if (!samples || bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    const auto le32 = [&](qsizetype at) {
        return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 | quint32(quint8(bytes[at + 2])) << 16 |
               quint32(quint8(bytes[at + 3])) << 24;
    };
    qsizetype data = -1;
    for (qsizetype at = 12; at + 8 <= bytes.size(); at += 8 + qsizetype(le32(at + 4)) + qsizetype(le32(at + 4) & 1)) {
        if (bytes.mid(at, 4) == "data") {
            data = at + 8;
            break;
        }
    }
    const int sub = samples->format & SF_FORMAT_SUBMASK;
    const int width = sub == SF_FORMAT_PCM_16 ? 2 : sub == SF_FORMAT_PCM_24 ? 3 : 4;
    if (data < 0 || (sub != SF_FORMAT_PCM_16 && sub != SF_FORMAT_PCM_24 && sub != SF_FORMAT_PCM_32 && sub != SF_FORMAT_FLOAT))
        return std::nullopt;
    const qsizetype frameBytes = qsizetype(width) * samples->channels;
    const qsizetype count = (bytes.size() - data) / frameBytes * samples->channels;
    samples->values.resize(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const char* at = bytes.constData() + data + i * width;
        float value = 0.0f;
        if (sub == SF_FORMAT_FLOAT) {
            std::memcpy(&value, at, 4);
        } else {
            qint32 integer = 0;
            for (int b = 0; b < width; ++b)
                integer |= qint32(quint8(at[b])) << (8 * (b + 4 - width));
            value = float(double(integer) / 2147483648.0); // the sample in the top bits
        }
        samples->values[size_t(i)] = value;
    }
    return samples;
}

// The start-up box about a database that cannot be used (`text` its first sentence), read through
// the program's accessibility (started on the bus of run.accessible()), then answered; `logged` is
// the log line that says why.
void answerDatabaseNotice(X11Windows& x, ProgramRun& run, X11Keys& keys, const QString& text, const QString& logged)
{
    EXPECT_TRUE(run.waitForLog(logged, 30000)) << run.diagnostics();
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    std::optional<xcb_window_t> notice;
    ProgramRun::waitUntil([&] { return (notice = x.findViewable(QStringLiteral("Error"), owns)).has_value(); }, 30000);
    ASSERT_TRUE(notice.has_value()) << "the user is told that markers are off\n" << run.diagnostics();
    const QString expected = text + QStringLiteral("\n\n") +
                             QStringLiteral("Markers are off for this session. Unsaved recordings can still be "
                                            "restored after a crash.");
    std::optional<QString> shown;
    ProgramRun::waitUntil([&] { return (shown = messageBoxText(run.accessible(), x, *notice)).has_value(); }, 30000);
    ASSERT_TRUE(shown.has_value()) << "the box's text can be read\n" << run.diagnostics();
    EXPECT_EQ(shown->toStdString(), expected.toStdString()) << "the start-up box";
    ASSERT_TRUE(ProgramRun::waitUntil([&] {
        keys.focus(*notice);
        keys.press(*notice, QStringLiteral("Return"));
        return ProgramRun::waitUntil([&] { return !x.findViewable(QStringLiteral("Error"), owns); }, 3000);
    }, 30000)) << run.diagnostics();
}

// Another program holds the metadata database locked, the database is read-only (bound read-only
// in a mount namespace of the program's own), or it lies on a full disk (the data folder a small
// tmpfs of the program's own namespace, filled up after the database was put there), for the
// whole run: the program tells the user what its start-up box says (a database that opens but
// cannot be written has nothing to say at the start), records all the same, keeps the take's
// restore record as a file, and after a kill -9 the next start (the database usable again)
// restores the take, every whole frame the killed run left on disk: saved from the restored
// document, the file holds them sample for sample.
TEST(ProgramEnd, ATakeKilledWhileTheDatabaseCannotBeWrittenIsRestoredSampleForSample)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY_OR_SOUND_SERVER(x);
    PrivateSoundDevices devices;
    ASSERT_TRUE(devices.ok()) << "a sound server of the test's own";

    enum class Hold { Locked, ReadOnly, FullDisk };
    const struct
    {
        const char* name;
        Hold hold;
        const char* notice; ///< the start-up box's first sentence, %1 the database's path; null: no box
        const char* logged;  ///< the log line that says why
    } cases[] = {
        {"locked by another program", Hold::Locked, "The metadata database %1 is locked by another program.",
         "is locked by another program"},
        {"read-only", Hold::ReadOnly, "The metadata database %1 could not be opened.", "could not be opened"},
        {"on a full disk", Hold::FullDisk, nullptr,
         "The metadata database cannot hold the session record of this document; it is kept in '"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run(QStringLiteral("held-database"));
        run.accessible(); // the start-up box and the file dialog are read through the program's accessibility
        SharedMemoryCleanUp cleanUp{run};
        ASSERT_TRUE(QDir().mkpath(run.dataFolder()));
        const QString database = run.dataFolder() + QStringLiteral("hvMetaData.db");
        std::unique_ptr<SqliteConnection> holder;
        if (c.hold == Hold::Locked) {
            holder = std::make_unique<SqliteConnection>(database.toStdString());
            holder->execute("BEGIN EXCLUSIVE;"); // takes the write lock at once, until the rollback below
        } else if (c.hold == Hold::ReadOnly) {
            // A database of the program's own (the last run's), which this run cannot write.
            ASSERT_TRUE(MarkerDB().openOrCreateFileMarkerDB(database.toUtf8().constData()));
            run.setLauncher({QStringLiteral("unshare"), QStringLiteral("--mount"), QStringLiteral("--propagation"),
                             QStringLiteral("private"), QStringLiteral("sh"), QStringLiteral("-c"),
                             QStringLiteral("mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && exec \"$@\""),
                             database});
        } else {
            // The last run's database, copied onto a 1 MiB tmpfs over the data folder whose rest a
            // filler then takes. The log is the real folder's file, bound over its name there, so
            // that it holds this run's lines (the test reads them) while everything else is full.
            ASSERT_TRUE(MarkerDB().openOrCreateFileMarkerDB(database.toUtf8().constData()));
            const QString folder = QFileInfo(database).absolutePath();
            ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral(".outer")));
            QFile log(run.dataFolder() + QStringLiteral("Lumarel.log"));
            ASSERT_TRUE(log.open(QIODevice::WriteOnly | QIODevice::Truncate));
            log.close();
            run.setLauncher({QStringLiteral("unshare"), QStringLiteral("--mount"), QStringLiteral("--propagation"),
                             QStringLiteral("private"), QStringLiteral("sh"), QStringLiteral("-c"),
                             QStringLiteral("mount --bind \"$0\" \"$0.outer\" && "
                                            "mount -t tmpfs -o size=1m,mode=0700 lumarel-test \"$0\" && "
                                            "cp \"$0.outer/hvMetaData.db\" \"$0/\" && : > \"$0/Lumarel.log\" && "
                                            "mount --bind \"$0.outer/Lumarel.log\" \"$0/Lumarel.log\" && "
                                            "{ cat /dev/zero > \"$0/filler\" 2>/dev/null; exec \"$@\"; }"),
                             folder});
        }

        ProgramTake take(run);
        QProcess* started = take.start();
        if (c.hold != Hold::Locked && started == nullptr && run.standardError().contains("mount"))
            GTEST_SKIP() << "cannot mount here (needs CAP_SYS_ADMIN): " << run.standardError().toStdString();
        ASSERT_NE(started, nullptr) << run.diagnostics();
        QProcess& program = *started;
        X11Keys keys;
        if (c.notice != nullptr)
            answerDatabaseNotice(x, run, keys, QString::fromLatin1(c.notice).arg(database), QString::fromLatin1(c.logged));
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(take.record()) << run.diagnostics();
        ASSERT_TRUE(ProgramTake::playTone(devices.feed, 440.0, 2.0));
        if (c.notice == nullptr) {
            EXPECT_TRUE(run.waitForLog(QString::fromLatin1(c.logged), 30000)) << run.diagnostics();
        }
        // The tone, all but a block of it, has reached the take's file.
        EXPECT_TRUE(waitForToneOnDisk(take, 440.0, 1.8, 20000)) << run.diagnostics();
        bool recordFile = false;
        for (QDirIterator it(run.root(), {QStringLiteral("session-record.xml")}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext(); it.next())
            recordFile = true;
        EXPECT_TRUE(recordFile) << "the restore record is kept as a file beside the take";
        EXPECT_FALSE(run.log().contains(QStringLiteral("Crash protection is off"))) << run.diagnostics();
        signalProgram(program, SIGKILL);
        ASSERT_TRUE(program.waitForFinished(30000));
        const std::optional<ProgramEndToEndSound::Samples> kept = take.take();
        ASSERT_TRUE(kept.has_value()) << "the take is in the program's folder";
        const std::optional<ProgramEndToEndSound::Samples> onDisk = framesOnDisk(kept->path);
        ASSERT_TRUE(onDisk.has_value()) << kept->path.toStdString();
        EXPECT_GE(ProgramTake::secondsOfTone(*onDisk, 440.0), 1.5) << "the take holds the tone\n" << run.diagnostics();

        if (holder) {
            holder->execute("ROLLBACK;");
            holder.reset();
        }
        run.setLauncher({});
        QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
        QProcess& next = run.start({}, true);
        EXPECT_TRUE(waitForRestoredTake(run, 1.5)) << run.state().report() << "\n" << run.diagnostics();
        EXPECT_FALSE(run.log().contains(QStringLiteral("File could not be restored"))) << run.diagnostics();
        EXPECT_FALSE(run.log().contains(QString::fromLatin1(c.logged))) << run.diagnostics();

        // Saved, the restored take is every frame the killed run left. The save dialog starts in
        // the user's folder for recordings (the documents folder here), not in the program's
        // working folder: a bare name lands there.
        const std::optional<xcb_window_t> window = waitForWindow(x, run, 60000);
        ASSERT_TRUE(window.has_value()) << run.diagnostics();
        const QString savedPath = run.root() + QStringLiteral("/home/Documents/restored.wav");
        std::optional<xcb_window_t> dialog =
            ProgramWalk::menuDialog(x, run, keys, *window, "alt+f", {QStringLiteral("s")}, QStringLiteral("Save As"));
        ASSERT_TRUE(dialog.has_value()) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
        ASSERT_TRUE(ProgramWalk::answerFileDialog(keys, run.accessible(), *dialog, QStringLiteral("restored.wav")));
        ASSERT_TRUE(ProgramWalk::waitForSaved(x, run, QStringLiteral("restored.wav"), 30000).has_value())
            << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
        const std::optional<ProgramEndToEndSound::Samples> saved = ProgramEndToEndSound::read(savedPath);
        ASSERT_TRUE(saved.has_value()) << savedPath.toStdString();
        EXPECT_EQ(ProgramEndToEndSound::differences(*onDisk, *saved), "") << "the restored take is the killed run's";

        x.requestClose(*window);
        ASSERT_TRUE(next.waitForFinished(30000)) << "a saved document closes without asking\n" << run.diagnostics();
        EXPECT_EQ(next.exitCode(), 0);
    }
}

// A take killed with the program and then not restored -- its record quarantined, as a start
// killed during its restore leaves it -- is closed for good at the next start: the take and its
// store folder go from the program's folder (before, they stayed there for ever).
TEST(ProgramEnd, AKilledTakeThatIsNotRestoredLeavesNothingInTheProgramsFolder)
{
    SKIP_OR_FAIL_WITHOUT_DISPLAY_OR_SOUND_SERVER(X11Windows());
    PrivateSoundDevices devices;
    ASSERT_TRUE(devices.ok()) << "a sound server of the test's own";

    ProgramRun run(QStringLiteral("not-restored"));
    SharedMemoryCleanUp cleanUp{run};
    ProgramTake take(run);
    QProcess* started = take.start();
    ASSERT_NE(started, nullptr) << run.diagnostics();
    ASSERT_TRUE(take.record()) << run.diagnostics();
    ASSERT_TRUE(ProgramTake::playTone(devices.feed, 440.0, 1.0));
    EXPECT_TRUE(waitForToneOnDisk(take, 440.0, 0.8, 20000)) << "the tone reached the take's file\n" << run.diagnostics();
    signalProgram(*started, SIGKILL);
    ASSERT_TRUE(started->waitForFinished(30000));
    const std::optional<ProgramEndToEndSound::Samples> kept = take.take();
    ASSERT_TRUE(kept.has_value()) << "the take is in the program's folder";
    const QString folder = QFileInfo(kept->path).path();
    {
        SqliteConnection database((run.dataFolder() + QStringLiteral("hvMetaData.db")).toStdString());
        database.execute("UPDATE app_sessions SET restore_attempts = 1;");
    }

    QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
    QProcess& next = run.start({}, true);
    // The restore runs at the window's first show. It skips the take, removes it and logs that,
    // and then removes the emptied folder: the folder's end is the last step, so the test waits
    // for it before it reads the log.
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return !QFileInfo::exists(folder); }, 90000))
        << "its store folder\n"
        << run.diagnostics();
    EXPECT_TRUE(run.state().waitFor(
        [](const ProgramState::Snapshot& s) {
            return s.documents.size() == 1 && s.documents.front().facts.number(QStringLiteral("duration")) == 0.0;
        },
        60000, QStringLiteral("a new recording, nothing restored")))
        << "the take is not restored: " << run.state().report() << "\n" << run.diagnostics();
    EXPECT_FALSE(QFileInfo::exists(kept->path)) << "the take that nothing restores";
    EXPECT_TRUE(run.log().contains(
        QStringLiteral("Removed '%1', a temporary file of a document that was not restored.").arg(kept->path)))
        << run.diagnostics();
    signalProgram(next, SIGTERM);
    EXPECT_TRUE(next.waitForFinished(30000));
}

// `key` given to the box `box` titled `title` until it has gone.
bool answerBox(X11Windows& x, const ProgramRun& run, xcb_window_t box, const QString& title, const QString& key)
{
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    X11Keys keys;
    return ProgramRun::waitUntil([&] {
        keys.focus(box);
        keys.press(box, key);
        return ProgramRun::waitUntil([&] { return !x.findViewable(title, owns); }, 3000);
    }, 30000);
}

// The error box `box` that told of a stopped take answered, then the audio kept in `window` saved
// with File > Save As as kept.wav in the documents folder (not where the take failed); the saved
// sound, nothing when a step failed (`why` says which).
std::optional<ProgramEndToEndSound::Samples> answerAndSaveKeptTake(X11Windows& x, ProgramRun& run, xcb_window_t box,
                                                                   xcb_window_t window, std::string& why)
{
    if (!answerBox(x, run, box, QStringLiteral("Error"), QStringLiteral("Return"))) {
        why = "the box stayed\n" + run.diagnostics();
        return std::nullopt;
    }
    X11Keys keys;
    const std::optional<xcb_window_t> dialog =
        ProgramWalk::menuDialog(x, run, keys, window, "alt+f", {QStringLiteral("s")}, QStringLiteral("Save As"));
    if (!dialog) {
        why = "no Save As window: " + ProgramWalk::titles(x, run) + "\n" + run.diagnostics();
        return std::nullopt;
    }
    const QString savedPath = run.root() + QStringLiteral("/home/Documents/kept.wav");
    if (!ProgramWalk::answerFileDialog(keys, run.accessible(), *dialog, savedPath) ||
        !ProgramWalk::waitForSaved(x, run, QStringLiteral("kept.wav"), 30000)) {
        why = "not saved: " + ProgramWalk::titles(x, run) + "\n" + run.diagnostics();
        return std::nullopt;
    }
    std::optional<ProgramEndToEndSound::Samples> saved = ProgramEndToEndSound::read(savedPath);
    if (!saved)
        why = "unreadable: " + savedPath.toStdString();
    return saved;
}

// The disk of the program's recording folder fills up during a take (a 512 KiB tmpfs mounted over
// it in a mount namespace of the program's own): the take stops with a box that says why, the
// window leaves the recording state, and what reached the disk is kept -- saved elsewhere, it is
// every whole frame the take's file holds.
TEST(ProgramEnd, AFullDiskDuringATakeStopsItWithAMessageAndKeepsWhatFit)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY_OR_SOUND_SERVER(x);
    PrivateSoundDevices devices;
    ASSERT_TRUE(devices.ok()) << "a sound server of the test's own";

    ProgramRun run(QStringLiteral("full-take"));
    run.accessible(); // the file dialog and the box are read through the program's accessibility
    SharedMemoryCleanUp cleanUp{run};
    const QString temp = run.root() + QStringLiteral("/cache/lumarel/tervane-hvk-Temp");
    ASSERT_TRUE(QDir().mkpath(temp));
    run.setLauncher({QStringLiteral("unshare"), QStringLiteral("--mount"), QStringLiteral("--propagation"),
                     QStringLiteral("private"), QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("mount -t tmpfs -o size=512k,mode=0700 lumarel-test \"$0\" && exec \"$@\""), temp});
    ProgramTake take(run);
    QProcess* started = take.start();
    if (started == nullptr && run.standardError().contains("mount"))
        GTEST_SKIP() << "cannot mount a tmpfs here (needs CAP_SYS_ADMIN): " << run.standardError().toStdString();
    ASSERT_NE(started, nullptr) << run.diagnostics();
    QProcess& program = *started;
    ASSERT_TRUE(take.record()) << run.diagnostics();
    ASSERT_TRUE(ProgramTake::playTone(devices.feed, 440.0, 8.0));

    auto owns = [&](long pid) { return run.ownsPid(pid); };
    std::optional<xcb_window_t> box;
    ProgramRun::waitUntil([&] { return (box = x.findViewable(QStringLiteral("Error"), owns)).has_value(); }, 60000);
    ASSERT_TRUE(box.has_value()) << "the user is told\n" << run.diagnostics();
    const QString log = run.log();
    const qsizetype at = log.indexOf(QStringLiteral("Recording stopped: the take could not be written to '"));
    ASSERT_GE(at, 0) << run.diagnostics();
    const qsizetype from = log.indexOf(QLatin1Char('\''), at) + 1;
    const QString takePath = log.mid(from, log.indexOf(QLatin1Char('\''), from) - from);
    EXPECT_TRUE(log.mid(at).section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral("(No space left on device)")))
        << log.mid(at).section(QLatin1Char('\n'), 0, 0).toStdString();
    std::optional<QString> shown;
    ProgramRun::waitUntil([&] { return (shown = messageBoxText(run.accessible(), x, *box)).has_value(); }, 30000);
    ASSERT_TRUE(shown.has_value()) << run.diagnostics();
    EXPECT_EQ(shown->toStdString(), "Recording stopped because the recording could not be written to disk (No space "
                                    "left on device). The audio recorded until then is kept.");
    // What reached the disk, read in the program's own mount namespace while it runs.
    const std::optional<ProgramEndToEndSound::Samples> onDisk =
        framesOnDisk(QStringLiteral("/proc/%1/root%2").arg(program.processId()).arg(takePath));
    ASSERT_TRUE(onDisk.has_value()) << takePath.toStdString();
    EXPECT_GE(ProgramTake::secondsOfTone(*onDisk, 440.0), 1.0) << "the take holds the tone\n" << run.diagnostics();
    // No longer recording: the kept audio is saved (into the documents folder, not the full disk).
    std::string why;
    const std::optional<ProgramEndToEndSound::Samples> saved = answerAndSaveKeptTake(x, run, *box, take.window(), why);
    ASSERT_TRUE(saved.has_value()) << why;
    EXPECT_EQ(ProgramEndToEndSound::differences(*onDisk, *saved), "") << "the kept take is what reached the disk";
    x.requestClose(take.window());
    ASSERT_TRUE(program.waitForFinished(30000)) << "a saved document closes without asking\n" << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
}

// Lets a stopped sound server run again however the test ends.
struct ResumedServer
{
    qint64 pid;
    ~ResumedServer() { ::kill(static_cast<pid_t>(pid), SIGCONT); }
};

// What the user is told when a take ends with a stop the sound server did not answer.
const char* const serverNotAnsweringText =
    "The sound server does not answer, so the recording was stopped. The audio recorded until then is kept.\n"
    "Recording works again once the sound server answers. If it does not, restart it or choose another "
    "recording device in the audio settings.";

// The program's box titled `title` once it shows, and its text read through the program's
// accessibility; nothing when either does not come within `ms`.
std::optional<std::pair<xcb_window_t, QString>> shownBox(X11Windows& x, ProgramRun& run, const QString& title, int ms)
{
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    std::optional<xcb_window_t> box;
    std::optional<QString> text;
    if (!ProgramRun::waitUntil([&] { return (box = x.findViewable(title, owns)).has_value(); }, ms) ||
        !ProgramRun::waitUntil([&] { return (text = messageBoxText(run.accessible(), x, *box)).has_value(); }, 30000))
        return std::nullopt;
    return std::make_pair(*box, *text);
}

// The record key once the sound server is back: a press that still meets the stop the server did
// not answer is refused with a box saying so (the stop returns a moment later); that box is
// answered and the key pressed again.
bool recordAgain(X11Windows& x, ProgramRun& run, ProgramTake& take)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (take.record())
            return true;
        if (const std::optional<std::pair<xcb_window_t, QString>> refused = shownBox(x, run, QStringLiteral("Error"), 5000))
            answerBox(x, run, refused->first, QStringLiteral("Error"), QStringLiteral("Return"));
    }
    return false;
}

// The program started on a sound server of the test's own, a take started and the tone played
// into it until `seconds` of it are on disk; the server can then be stopped (stopServer).
struct TakeOnPrivateServer
{
    PrivateSoundDevices devices;
    ProgramRun run;
    SharedMemoryCleanUp cleanUp{run};
    ProgramTake take{run};
    QProcess* program = nullptr;

    explicit TakeOnPrivateServer(const QString& hint) : run(hint) {}
    ::testing::AssertionResult start(double seconds)
    {
        if (!devices.ok())
            return ::testing::AssertionFailure() << "no sound server of the test's own";
        run.accessible(); // boxes are read through the program's accessibility
        if (!(program = take.start()) || !take.record() ||
            !ProgramTake::playTone(devices.feed, 440.0, 20.0) || !waitForToneOnDisk(take, 440.0, seconds, 20000))
            return ::testing::AssertionFailure() << run.diagnostics();
        return ::testing::AssertionSuccess();
    }
    /// The sound server stands still (stopped) until the guard given back goes.
    [[nodiscard]] ResumedServer stopServer()
    {
        ::kill(static_cast<pid_t>(devices.daemonPid()), SIGSTOP);
        return ResumedServer{devices.daemonPid()};
    }
};


// The folder of the take's file is removed, or becomes read-only (a read-only bind mount over it),
// during the take. The open file would take every write on, and the take would be gone once the
// file closes, or could not be finished there: the take stops with a box that says why, and the
// audio recorded until then is kept -- saved elsewhere, it holds the tone.
enum class TakeFolderChange { Removed, ReadOnly };

class TakeFolderChanged : public ::testing::TestWithParam<TakeFolderChange>
{
};

// Undoes the read-only bind mount of a case.
struct BindMountCleanUp
{
    QByteArray folder;
    ~BindMountCleanUp()
    {
        if (!folder.isEmpty())
            ::umount2(folder.constData(), MNT_DETACH);
    }
};

TEST_P(TakeFolderChanged, StopsTheTakeWithAMessageAndKeepsIt)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY_OR_SOUND_SERVER(x);
    const bool removed = GetParam() == TakeFolderChange::Removed;
    TakeOnPrivateServer t(removed ? QStringLiteral("take-folder-removed") : QStringLiteral("take-folder-read-only"));
    ASSERT_TRUE(t.start(1.0));
    ProgramRun& run = t.run;
    ProgramTake& take = t.take;
    QProcess& program = *t.program;
    const std::optional<ProgramEndToEndSound::Samples> onDisk = take.take();
    ASSERT_TRUE(onDisk.has_value());
    const QString folder = QFileInfo(onDisk->path).absolutePath();
    BindMountCleanUp unmount;
    if (removed) {
        ASSERT_TRUE(QDir(folder).removeRecursively()) << folder.toStdString();
    } else {
        // The open file stays on the mount below: its writes go on, the folder takes no new file.
        const QByteArray path = QFile::encodeName(folder);
        if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
            GTEST_SKIP() << "cannot bind-mount here (needs CAP_SYS_ADMIN): " << std::strerror(errno);
        unmount.folder = path;
        ASSERT_EQ(::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    }

    auto owns = [&](long pid) { return run.ownsPid(pid); };
    std::optional<xcb_window_t> box;
    ProgramRun::waitUntil([&] { return (box = x.findViewable(QStringLiteral("Error"), owns)).has_value(); }, 30000);
    ASSERT_TRUE(box.has_value()) << "the user is told\n" << run.diagnostics();
    std::optional<QString> shown;
    ProgramRun::waitUntil([&] { return (shown = messageBoxText(run.accessible(), x, *box)).has_value(); }, 30000);
    ASSERT_TRUE(shown.has_value()) << run.diagnostics();
    const std::string why = removed ? "was removed" : "cannot be written to any more (" + qt_error_string(EROFS).toStdString() + ")";
    EXPECT_EQ(shown->toStdString(), "Recording stopped because the recording could not be written to disk (the folder '" +
                                        folder.toStdString() + "' " + why + "). The audio recorded until then is kept.");
    std::string failed;
    const std::optional<ProgramEndToEndSound::Samples> saved = answerAndSaveKeptTake(x, run, *box, take.window(), failed);
    ASSERT_TRUE(saved.has_value()) << failed;
    EXPECT_GE(ProgramTake::secondsOfTone(*saved, 440.0), 1.0) << "the saved take holds the tone\n" << run.diagnostics();
    x.requestClose(take.window());
    ASSERT_TRUE(program.waitForFinished(30000)) << "a saved document closes without asking\n" << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(ProgramEnd, TakeFolderChanged, ::testing::Values(TakeFolderChange::Removed, TakeFolderChange::ReadOnly),
                         [](const auto& info) { return info.param == TakeFolderChange::Removed ? "Removed" : "ReadOnly"; });

// The microphone stops delivering during a take (the sound server stands still): after
// a second without sound the take stops and the user is told why, in the box the code shows (the
// server does not answer the stream's stop either, which the box names); once the server is back,
// the next take starts.
TEST(ProgramEnd, AnInputThatFallsSilentStopsTheTakeWithAMessage)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY_OR_SOUND_SERVER(x);
    // The device delivers: a tenth of a second of the take is on disk.
    TakeOnPrivateServer t(QStringLiteral("silent-input"));
    ASSERT_TRUE(t.start(0.1));
    ProgramRun& run = t.run;
    ProgramTake& take = t.take;
    QProcess* started = t.program;
    // The sound server stands still (stopped) until the program has told why the take ended: no
    // stream delivers anything meanwhile.
    std::optional<std::pair<xcb_window_t, QString>> box;
    {
        const ResumedServer resumed = t.stopServer();
        ASSERT_TRUE(take.ended(30000)) << "the take ends by itself\n" << run.state().report() << "\n" << run.diagnostics();
        box = shownBox(x, run, QStringLiteral("Error"), 30000);
    }
    ASSERT_TRUE(box.has_value()) << "the user is told\n" << run.diagnostics();
    EXPECT_EQ(box->second.toStdString(), serverNotAnsweringText);
    ASSERT_TRUE(answerBox(x, run, box->first, QStringLiteral("Error"), QStringLiteral("Return"))) << run.diagnostics();
    EXPECT_TRUE(recordAgain(x, run, take))
        << "the window left the recording state\n" << run.diagnostics();
    ::kill(static_cast<pid_t>(started->processId()), SIGKILL);
    started->waitForFinished(30000);
}

// The sound server stops answering (stopped) during a take. The take's stream cannot be stopped
// until it runs again, and the window does not wait for it: the take ends with a message that
// names the server, and every close request meanwhile shows its question within a second. Once
// the server runs again, the take is what reached the disk (saved, the file holds it), and the
// next take records.
TEST(ProgramEnd, AStoppedSoundServerNeverHoldsTheWindow)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY_OR_SOUND_SERVER(x);
    TakeOnPrivateServer t(QStringLiteral("stopped-server"));
    ASSERT_TRUE(t.start(1.0));
    ProgramRun& run = t.run;
    QProcess& program = *t.program;
    {
        const ResumedServer resumed = t.stopServer();
        const std::optional<std::pair<xcb_window_t, QString>> box = shownBox(x, run, QStringLiteral("Error"), 20000);
        ASSERT_TRUE(box.has_value()) << "the take ends and the user is told while the server stands still\n"
                                     << run.diagnostics();
        EXPECT_EQ(box->second.toStdString(), serverNotAnsweringText);
        ASSERT_TRUE(answerBox(x, run, box->first, QStringLiteral("Error"), QStringLiteral("Return")))
            << run.diagnostics();

        // Each close request asks about the unsaved take at once; cancelled, the window stays.
        for (int request = 1; request <= 5; ++request) {
            SCOPED_TRACE(request);
            QElapsedTimer clock;
            clock.start();
            x.requestClose(t.take.window());
            const std::optional<xcb_window_t> question =
                ProgramWalk::waitForDialog(x, run, QStringLiteral("Save Changes?"), 20000);
            const qint64 answeredMs = clock.elapsed();
            ASSERT_TRUE(question.has_value()) << "the close request is answered\n" << run.diagnostics();
            std::cout << "close request " << request << ": question shown after " << answeredMs << " ms" << std::endl;
            EXPECT_LT(answeredMs, 1000) << "the window answers within a second";
            const std::optional<std::pair<xcb_window_t, QString>> asked =
                shownBox(x, run, QStringLiteral("Save Changes?"), 20000);
            ASSERT_TRUE(asked.has_value()) << run.diagnostics();
            EXPECT_TRUE(asked->second.startsWith(QStringLiteral("Do you want to save the changes made to ")))
                << asked->second.toStdString();
            ASSERT_TRUE(answerBox(x, run, *question, QStringLiteral("Save Changes?"), QStringLiteral("Escape")))
                << run.diagnostics();
            EXPECT_EQ(program.state(), QProcess::Running) << "cancelled, the window stays";
        }
    }

    // The server runs again: the take holds the tone it recorded, and saved it is what the disk has.
    const std::optional<ProgramEndToEndSound::Samples> kept = t.take.take();
    ASSERT_TRUE(kept.has_value()) << run.diagnostics();
    EXPECT_GE(ProgramTake::secondsOfTone(*kept, 440.0), 1.0) << "the take holds the tone\n" << run.diagnostics();
    X11Keys keys;
    std::optional<xcb_window_t> dialog = ProgramWalk::menuDialog(x, run, keys, t.take.window(), "alt+f",
                                                                 {QStringLiteral("s")}, QStringLiteral("Save As"));
    ASSERT_TRUE(dialog.has_value()) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
    const QString savedPath = run.root() + QStringLiteral("/home/Documents/kept.wav");
    ASSERT_TRUE(ProgramWalk::answerFileDialog(keys, run.accessible(), *dialog, savedPath));
    ASSERT_TRUE(ProgramWalk::waitForSaved(x, run, QStringLiteral("kept.wav"), 30000).has_value())
        << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
    const std::optional<ProgramEndToEndSound::Samples> saved = ProgramEndToEndSound::read(savedPath);
    ASSERT_TRUE(saved.has_value()) << savedPath.toStdString();
    EXPECT_EQ(ProgramEndToEndSound::differences(*kept, *saved), "") << "the saved take is what reached the disk";

    // Recording works again: the next take grows on disk.
    const qint64 before = t.take.cacheBytes();
    ASSERT_TRUE(recordAgain(x, run, t.take)) << run.diagnostics();
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return t.take.cacheBytes() > before + 32768; }, 20000))
        << "the next take records\n" << run.diagnostics();
    ASSERT_TRUE(ProgramWalk::endWithoutSaving(x, run, program, t.take.window())) << run.diagnostics();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// A close request during a take while the sound server stands still: the take's stop is given up
// after its bound, the question comes, and declined, the program ends normally with the server
// still stopped (the stop that never returned is left behind, not waited for).
TEST(ProgramEnd, ClosingDuringATakeOnAStoppedSoundServerAsksAndEnds)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY_OR_SOUND_SERVER(x);
    TakeOnPrivateServer t(QStringLiteral("close-stopped-server"));
    ASSERT_TRUE(t.start(1.0));
    ProgramRun& run = t.run;
    QProcess& program = *t.program;
    const ResumedServer resumed = t.stopServer();
    QElapsedTimer clock;
    clock.start();
    x.requestClose(t.take.window());
    const std::optional<xcb_window_t> question =
        ProgramWalk::waitForDialog(x, run, QStringLiteral("Save Changes?"), 20000);
    const qint64 answeredMs = clock.elapsed();
    ASSERT_TRUE(question.has_value()) << "the close request is answered\n" << run.diagnostics();
    std::cout << "question shown after " << answeredMs << " ms" << std::endl;
    // The stop's bound: past its own limit it is waited for only while the stream's last callback
    // is recent (a slow source of a server that answers); and a second for the rest.
    EXPECT_LT(answeredMs, std::max(RtAudioAdapter::callLimitMs, RtAudioAdapter::aliveWindowMs) + 1000)
        << "the window waits for the stop no longer than its bound";
    ASSERT_TRUE(answerBox(x, run, *question, QStringLiteral("Save Changes?"), QStringLiteral("n"))) << run.diagnostics();
    ASSERT_TRUE(program.waitForFinished(30000)) << "the program ends with the server still stopped\n"
                                                << run.diagnostics();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(run.log().contains(QStringLiteral("Recording stopped: the sound server does not answer")))
        << run.diagnostics();
}

// Calls `visit(pid, stat)` for every process in /proc, with its stat line split after the
// command name: fields[0] is the state, fields[1] the parent's pid.
template <typename Visit>
void forEachProcess(Visit visit)
{
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const long pid = name.toLong(&number);
        if (!number)
            continue;
        const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
        const qsizetype close = stat.lastIndexOf(')');
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (close > 0 && fields.size() > 1)
            visit(pid, stat, fields);
    }
}

// The processes whose environment holds `entry` ("NAME=value"), with their command name (the
// name that /proc/<pid>/comm gives, "pactl" or "lumarel"); zombies left out.
std::vector<std::pair<long, QByteArray>> processesWith(const QByteArray& entry)
{
    std::vector<std::pair<long, QByteArray>> found;
    forEachProcess([&](long pid, const QByteArray&, const QList<QByteArray>& fields) {
        if (fields[0] != "Z" && readFile(QStringLiteral("/proc/%1/environ").arg(pid)).split('\0').contains(entry))
            found.emplace_back(pid, readFile(QStringLiteral("/proc/%1/comm").arg(pid)).trimmed());
    });
    return found;
}

/// The pactl processes by their parent's pid.
std::map<qint64, long> pactlsByParent()
{
    std::map<qint64, long> found;
    forEachProcess([&](long pid, const QByteArray& stat, const QList<QByteArray>& fields) {
        if (stat.contains("(pactl)"))
            found[fields[1].toLongLong()] = pid;
    });
    return found;
}

// Every crash of the program once left its `pactl subscribe` behind, each one holding a connection
// to the sound server; after 64 the server turned every new client away, and the program then
// offered only the tone generator and recorded silence. A hundred runs killed (kill -9) in a row,
// each at a random moment once its watcher runs, then one killed by SIGSEGV and one by SIGABRT (the
// crash handler's way): no pactl outlives its program, and a take through the same server holds
// the tone played into its microphone.
TEST(ProgramEnd, AHundredKilledRunsLeaveNoPactlAndTheNextTakeHoldsTheFedTone)
{
    SKIP_OR_FAIL_WITHOUT_DISPLAY_OR_SOUND_SERVER(X11Windows());
    PrivateSoundDevices devices;
    ASSERT_TRUE(devices.ok()) << "a sound server of the test's own";
    const QByteArray server = "PULSE_SERVER=" + qgetenv("PULSE_SERVER");

    // Five programs side by side (each in an environment of its own), restarted after each kill.
    constexpr int lanes = 5;
    constexpr int killsPerLane = 20;
    struct Lane
    {
        std::unique_ptr<ProgramRun> run;
        QProcess* program = nullptr;
        QElapsedTimer sinceStart;
        QElapsedTimer sinceWatcher; // valid once the program's pactl runs
        int killAfterMs = 0;
        int kills = 0;
        int crashes = 0; // the SIGSEGV or SIGABRT run at the end of the lane
    };
    std::vector<Lane> all(lanes);
    auto startLane = [](Lane& lane) {
        lane.program = &lane.run->start({}, false);
        lane.sinceStart.start();
        lane.sinceWatcher.invalidate();
        lane.killAfterMs = randomMs(300);
    };
    for (int i = 0; i < lanes; ++i) {
        all[i].run = std::make_unique<ProgramRun>(QStringLiteral("killed"));
        startLane(all[i]);
    }
    QElapsedTimer total;
    total.start();
    int withWatcher = 0;
    for (int finished = 0; finished < lanes && total.elapsed() < 230000;) {
        finished = 0;
        const std::map<qint64, long> pactls = pactlsByParent();
        for (int i = 0; i < lanes; ++i) {
            Lane& lane = all[i];
            const int crashRuns = i < 2 ? 1 : 0; // lane 0 ends with SIGSEGV, lane 1 with SIGABRT
            if (lane.kills + lane.crashes >= killsPerLane + crashRuns) {
                ++finished;
                continue;
            }
            if (!lane.sinceWatcher.isValid() && pactls.count(lane.program->processId()) > 0)
                lane.sinceWatcher.start();
            // A program whose watcher never comes (a server that turns it away) is killed all the same.
            const bool due = lane.sinceWatcher.isValid() ? lane.sinceWatcher.elapsed() >= lane.killAfterMs
                                                         : lane.sinceStart.elapsed() > 20000;
            if (!due)
                continue;
            const bool crash = lane.kills == killsPerLane;
            signalProgram(*lane.program, crash ? (i == 0 ? SIGSEGV : SIGABRT) : SIGKILL);
            lane.program->waitForFinished(30000);
            withWatcher += lane.sinceWatcher.isValid() ? 1 : 0;
            ++(crash ? lane.crashes : lane.kills);
            if (lane.kills + lane.crashes < killsPerLane + crashRuns)
                startLane(lane);
        }
        QThread::msleep(50);
    }
    // The crash handler of each of the two crashed runs starts the crash report form, which is the
    // program's own and stays: ended here once both run (or after a bound, should one never come).
    const auto forms = [&] {
        std::vector<long> found;
        for (const auto& [pid, name] : processesWith(server))
            if (name == "lumarel")
                found.push_back(pid);
        return found;
    };
    ProgramRun::waitUntil([&] { return forms().size() >= 2; }, 10000);
    for (long pid : forms())
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    for (Lane& lane : all)
        removeSharedMemoryOf(*lane.run);
    int killed = 0;
    for (const Lane& lane : all)
        killed += lane.kills + lane.crashes;
    ASSERT_EQ(killed, lanes * killsPerLane + 2) << "runs killed in " << total.elapsed() << " ms";
    // Not vacuous: the runs were killed while their watcher ran.
    EXPECT_GE(withWatcher, killed * 9 / 10) << "runs killed with their watcher running, of " << killed;

    // What the killed runs left: a pactl dies with its program at once.
    std::vector<long> orphans;
    ProgramRun::waitUntil([&] {
        orphans.clear();
        for (const auto& [pid, name] : processesWith(server))
            if (name == "pactl")
                orphans.push_back(pid);
        return orphans.empty();
    }, 3000);
    for (long pid : orphans)
        ::kill(static_cast<pid_t>(pid), SIGKILL); // not to leave them to the take below
    EXPECT_EQ(orphans.size(), 0u) << "pactl processes that outlived their killed program";

    ProgramRun run(QStringLiteral("after-kills"));
    SharedMemoryCleanUp cleanUp{run};
    ProgramTake take(run);
    ASSERT_NE(take.start(), nullptr) << run.diagnostics();
    ASSERT_TRUE(take.record()) << run.diagnostics();
    ASSERT_TRUE(ProgramTake::playTone(devices.feed, 440.0, 2.0)) << "the server takes the tone";
    // The tone, all but a block of it, has reached the take's file.
    EXPECT_TRUE(waitForToneOnDisk(take, 440.0, 1.8, 20000)) << run.diagnostics();
    ASSERT_TRUE(take.stop()) << run.diagnostics();
    const std::optional<ProgramEndToEndSound::Samples> recorded = take.take();
    ASSERT_TRUE(recorded.has_value()) << run.diagnostics();
    EXPECT_GE(ProgramTake::secondsOfTone(*recorded, 440.0), 1.5) << "the take holds the tone\n" << run.diagnostics();
}

// Ten runs per test, so that ctest runs the batches side by side.
constexpr int runsPerBatch = 10;

class SigtermBatch : public ::testing::TestWithParam<int>
{
};

TEST_P(SigtermBatch, EndsNormallyWithCompleteSettingsEveryTime)
{
    SKIP_OR_FAIL_WITHOUT_DISPLAY(X11Windows());
    ProgramRun run(QStringLiteral("sigterm"));
    for (int i = 0; i < runsPerBatch; ++i) {
        QProcess& program = startAndWaitForInit(run);
        // Before, while or after the main window first shows.
        const int wait = randomMs(500);
        SCOPED_TRACE(testing::Message() << "run " << i << ", SIGTERM " << wait << " ms after start-up");
        QThread::msleep(static_cast<unsigned long>(wait));
        signalProgram(program, SIGTERM);
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_TRUE(isCompleteSettingsFile(settingsPath(run)));
        EXPECT_TRUE(run.log().contains(QStringLiteral("finished shutdown"))) << run.diagnostics();
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramEnd, SigtermBatch, ::testing::Range(0, 3));

class KillDuringExitBatch : public ::testing::TestWithParam<int>
{
};

TEST_P(KillDuringExitBatch, LeavesCompleteSettingsEveryTime)
{
    SKIP_OR_FAIL_WITHOUT_DISPLAY(X11Windows());
    X11Windows x;
    ProgramRun run(QStringLiteral("kill"));
    SharedMemoryCleanUp cleanUp{run};
    // A first, complete run leaves the file that every killed run must keep or replace whole.
    QProcess& first = startAndWaitForWindow(x, run);
    signalProgram(first, SIGTERM);
    ASSERT_TRUE(first.waitForFinished(30000));
    ASSERT_TRUE(isCompleteSettingsFile(settingsPath(run)));

    for (int i = 0; i < runsPerBatch; ++i) {
        QProcess& program = startAndWaitForWindow(x, run);
        QThread::msleep(static_cast<unsigned long>(randomMs(300)));
        // The exit takes about 200 ms here; the settings are saved early in it.
        const int wait = randomMs(200);
        SCOPED_TRACE(testing::Message() << "run " << i << ", SIGKILL " << wait << " ms into the exit");
        signalProgram(program, SIGTERM);
        QThread::msleep(static_cast<unsigned long>(wait));
        signalProgram(program, SIGKILL);
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_TRUE(isCompleteSettingsFile(settingsPath(run)));
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramEnd, KillDuringExitBatch, ::testing::Range(0, 3));

// A tmpfs mounted over a folder (its files copied in), whose inodes (or bytes) are then used up:
// no new file can be made (or filled) there, as on a full disk. Unmounted when destroyed.
class FullDisk
{
public:
    enum class Fill { Inodes, Bytes };
    explicit FullDisk(const QString& folder, Fill fill = Fill::Inodes)
        : m_folder(folder)
    {
        const QString saved = folder + QStringLiteral(".saved");
        if (!QDir().rename(folder, saved) || !QDir().mkpath(folder))
            return;
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=4m,nr_inodes=400") != 0) {
            QDir().rmdir(folder);
            QDir().rename(saved, folder);
            return;
        }
        m_mounted = true;
        copyTree(saved, folder);
        if (fill == Fill::Bytes) {
            QFile filler(folder + QStringLiteral("/filler"));
            const QByteArray block(64 * 1024, '\0');
            if (filler.open(QIODevice::WriteOnly))
                while (filler.write(block) == block.size() && filler.flush()) {
                }
            return;
        }
        for (int i = 0;; ++i) {
            QFile filler(folder + QStringLiteral("/filler%1").arg(i));
            if (!filler.open(QIODevice::WriteOnly))
                break;
        }
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

private:
    static void copyTree(const QString& from, const QString& to)
    {
        QDir().mkpath(to);
        for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            const QString target = to + QLatin1Char('/') + entry.fileName();
            if (entry.isDir())
                copyTree(entry.filePath(), target);
            else
                QFile::copy(entry.filePath(), target);
        }
    }

    QString m_folder;
    bool m_mounted = false;
};

TEST(ProgramEnd, WithAFullDiskTheProgramRunsOnAndKeepsTheSavedSettings)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    ProgramRun run(QStringLiteral("full"));
    QProcess& first = startAndWaitForWindow(x, run);
    signalProgram(first, SIGTERM);
    ASSERT_TRUE(first.waitForFinished(30000));
    const QByteArray saved = readFile(settingsPath(run));
    ASSERT_TRUE(isCompleteSettingsFile(settingsPath(run)));

    FullDisk data(run.root() + QStringLiteral("/data"));
    FullDisk config(run.root() + QStringLiteral("/config"));
    if (!data.mounted() || !config.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs CAP_SYS_ADMIN)";

    QProcess& program = run.start({}, true);
    ASSERT_TRUE(waitForWindow(x, run, 60000).has_value()) << "the program runs on";
    signalProgram(program, SIGTERM);
    ASSERT_TRUE(program.waitForFinished(30000)) << "no box waits for an answer at a signalled exit";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(readFile(settingsPath(run)), saved) << "the failed save left the previous file as it was";
}

// Closed through its window with the data folder on a full disk, the program says that the
// settings could not be saved before it ends, and the previous settings file stays as it was.
class SettingsOnAFullDisk : public ::testing::TestWithParam<FullDisk::Fill>
{
};

TEST_P(SettingsOnAFullDisk, AreToldInABoxAtTheEnd)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    ProgramRun run(GetParam() == FullDisk::Fill::Inodes ? QStringLiteral("full-close") : QStringLiteral("full-close-bytes"));
    QProcess& first = startAndWaitForWindow(x, run);
    signalProgram(first, SIGTERM);
    ASSERT_TRUE(first.waitForFinished(30000));
    const QByteArray saved = readFile(settingsPath(run));
    ASSERT_TRUE(isCompleteSettingsFile(settingsPath(run)));

    FullDisk data(run.root() + QStringLiteral("/data"), GetParam());
    if (!data.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs CAP_SYS_ADMIN)";
    run.accessible(); // the box is read through the program's accessibility
    QProcess& program = run.start({}, true);
    const std::optional<xcb_window_t> window = waitForWindow(x, run, 60000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    x.requestClose(*window);

    auto owns = [&](long pid) { return run.ownsPid(pid); };
    std::optional<xcb_window_t> box;
    ProgramRun::waitUntil([&] { return (box = x.findViewable(QStringLiteral("Unhandled Exception"), owns)).has_value(); },
                          30000);
    ASSERT_TRUE(box.has_value()) << "the user is told before the program ends\n"
                                 << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
    std::optional<QString> shown;
    ProgramRun::waitUntil([&] { return (shown = messageBoxText(run.accessible(), x, *box)).has_value(); }, 30000);
    ASSERT_TRUE(shown.has_value()) << run.diagnostics();
    EXPECT_TRUE(shown->contains(settingsPath(run))) << shown->toStdString();
    EXPECT_FALSE(program.state() == QProcess::NotRunning) << "the box waits for an answer";
    X11Keys keys;
    ASSERT_TRUE(ProgramRun::waitUntil([&] {
        keys.focus(*box);
        keys.press(*box, QStringLiteral("Return"));
        return program.waitForFinished(3000);
    }, 30000)) << run.diagnostics();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(readFile(settingsPath(run)), saved) << "the failed save left the previous file as it was";
}

// The sound server stands still when the program starts: PortAudio's initialisation (ALSA's pulse
// plugin) would wait for it without end, and the window would never come. The window comes with a
// box that says why; once the server answers again the devices are listed anew and a take
// records the microphone.
TEST(ProgramEnd, AStoppedSoundServerAtTheStartHoldsNeitherTheWindowNorTheDevices)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (scripts/test-services.sh starts one)";
    PrivateSoundDevices devices;
    ASSERT_TRUE(devices.ok()) << "a sound server of the test's own";
    ProgramRun run(QStringLiteral("stopped-at-start"));
    SharedMemoryCleanUp cleanUp{run};
    ProgramTake take{run};
    run.accessible(); // the box is read through the program's accessibility

    ::kill(static_cast<pid_t>(devices.daemonPid()), SIGSTOP);
    std::optional<ResumedServer> stopped(std::in_place, devices.daemonPid()); // SIGCONT when reset
    QProcess* program = take.start();
    ASSERT_NE(program, nullptr) << "the window comes while the server stands still\n" << run.diagnostics();
    const std::optional<std::pair<xcb_window_t, QString>> box = shownBox(x, run, QStringLiteral("Error"), 30000);
    ASSERT_TRUE(box.has_value()) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
    EXPECT_EQ(box->second.toStdString(),
              "The sound server does not answer, so no audio devices can be listed: recording and playback wait until "
              "it answers again.\nIf it does not, restart it.");
    ASSERT_TRUE(answerBox(x, run, box->first, QStringLiteral("Error"), QStringLiteral("Return"))) << run.diagnostics();

    // While the server stands still the program lists none of its devices.
    InputLevelFacts meter(run.accessible());
    const std::optional<InputLevelFacts::Meter> before = meter.waitFor([](const auto&) { return true; }, 30000);
    ASSERT_TRUE(before.has_value()) << InputLevelFacts::describe(before);
    const double listedBefore = before->facts.number(QStringLiteral("input devices"));
    ASSERT_FALSE(std::isnan(listedBefore)) << InputLevelFacts::describe(before);
    stopped.reset(); // the server runs again
    // The record of the new listing is what an admin reads afterwards; the take shows it worked.
    ASSERT_TRUE(run.waitForLog(QStringLiteral("The sound server answers again: the audio devices are listed anew"), 30000))
        << run.diagnostics();
    const std::optional<InputLevelFacts::Meter> listed = meter.waitFor(
        [&](const InputLevelFacts::Meter& m) { return m.facts.number(QStringLiteral("input devices")) > listedBefore; },
        30000);
    ASSERT_TRUE(listed && listed->facts.number(QStringLiteral("input devices")) > listedBefore)
        << "the server's devices are listed: " << InputLevelFacts::describe(listed) << "\n" << run.diagnostics();
    ASSERT_TRUE(take.record()) << run.diagnostics();
    ASSERT_TRUE(ProgramTake::playTone(devices.feed, 440.0, 20.0));
    EXPECT_TRUE(waitForToneOnDisk(take, 440.0, 1.0, 30000)) << "the take records the microphone\n" << run.diagnostics();
    ASSERT_TRUE(ProgramWalk::endWithoutSaving(x, run, *program, take.window())) << run.diagnostics();
}

INSTANTIATE_TEST_SUITE_P(ProgramEnd, SettingsOnAFullDisk, ::testing::Values(FullDisk::Fill::Inodes, FullDisk::Fill::Bytes),
                         [](const auto& info) { return info.param == FullDisk::Fill::Inodes ? "NoInodeLeft" : "NoByteLeft"; });

} // namespace ProgramEndTest_detail

