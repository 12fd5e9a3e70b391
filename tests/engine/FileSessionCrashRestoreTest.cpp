// Crash restore for real: a child process opens a document, edits it and records a take, and is
// killed with SIGKILL; the next start restores the same audio, sample for sample, with its view
// range. A start that is itself killed during the restore does not make the one after it restore
// again: that start opens the file fresh (or skips a document that never had a file).
#include "SessionTestSupport.h"

#include "HandRecording.h"
#include "MarkerDBOpenTestSupport.h"

#include "Engine/audio/AppEngineStatesRecording.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/filestore/RecordingFormat.h"
#include "Engine/filestore/RecordingTempFolders.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/session/CrashedSessionRestore.h"
#include "Engine/session/SessionRecordFile.h"
#include "platform/sqlite/SqliteConnection.h"
#include "core/PartialCopyRecord.h"
#include "core/ProcessTable.h"
#include "common/PipeRescue.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include "core/SystemLocations.h"
#include "common/ChildEntry.h"

#include <chrono>
#include <optional>
#include <thread>

#include <csignal>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace SessionTestSupport;

namespace FileSessionCrashRestoreTests {

/// The window side of a restore: documents of the engine, without windows.
class EngineDocuments : public CrashedSessionRestore::Documents
{
public:
    explicit EngineDocuments(AppEngine& engine) : engine(engine) {}

    bool openDocument(const std::string& path, int position) override
    {
        (void)position;
        FileSession* session = engine.createFileSession(true, nullptr, nullptr);
        if (!session->openFile(path, nullptr, std::string())) {
            engine.closeFileSession(session);
            return false;
        }
        opened.push_back(session);
        return true;
    }
    FileSession* newDocument(const std::string& path) override
    {
        (void)path;
        return engine.createFileSession(true, nullptr, nullptr);
    }
    void onDocumentOpened(FileSession* session, const std::string& path) override
    {
        (void)path;
        opened.push_back(session);
    }
    void closeDocument(FileSession* session) override { engine.closeFileSession(session); }

    AppEngine& engine;
    std::vector<FileSession*> opened;
};

/// Tells the parent through a pipe that the restore is under way, then waits to be killed.
class StopInTheRestore : public WaveViewLoadListener
{
public:
    explicit StopInTheRestore(int fd) : fd(fd) {}
    bool onLoadProgress(double) override
    {
        const char ready = 'r';
        (void)!::write(fd, &ready, 1);
        for (;;)
            ::pause();
    }
    int fd;
};

class CrashRestore : public SessionFixture
{
protected:
    void SetUp() override
    {
        folder = TestEnv::makeTempDir(QStringLiteral("crash"));
        databasePath = (folder + QStringLiteral("/hvMetaData.db")).toStdString();
        original = path("take.wav");
        ASSERT_TRUE(writeWav(original, 1, 9600));
    }

    /// Runs `work` in a child process with an engine of its own on the database; `work` answers
    /// whether it reached the point where the child is to be killed. The parent waits for that
    /// point, kills the child with SIGKILL and answers whether all went so.
    template <typename Work>
    bool runAndKill(const char* logName, Work work)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        const pid_t child = ::fork();
        if (child < 0)
            return false;
        if (child == 0) {
            ::close(fds[0]);
            Logger log;
            log.open((folder + QLatin1Char('/') + QLatin1String(logName)).toUtf8().constData(), LogLevel::Message, true);
            auto* database = new MarkerDB();
            if (childBusyTimeoutMs >= 0)
                database->setBusyTimeout(childBusyTimeoutMs);
            database->openOrCreateFileMarkerDB(databasePath.c_str());
            AppEngine run(false, database);
            run.openAppInstance(-1);
            if (work(run, fds[1])) {
                const char ready = 'r';
                (void)!::write(fds[1], &ready, 1);
                for (;;)
                    ::pause();
            }
            ::_exit(3);
        }
        ::close(fds[1]);
        char ready = 0;
        const bool reached = ::read(fds[0], &ready, 1) == 1;
        ::close(fds[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        return reached && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    /// The first run: a document -- the file (or a new recording) -- with an edit and a take,
    /// killed once both are in its record. Its audio goes to `expectedPath` as 16-bit values.
    bool crashWithEditedDocument(bool withFile, const std::string& expectedPath)
    {
        return runAndKill("first.log", [&](AppEngine& run, int) {
            FileSession* session = run.createFileSession(true, nullptr, nullptr);
            FileSessionImplementation& document = *session->getImplementation();
            if (withFile && !session->openFile(original, nullptr, std::string()))
                return false;
            if (!recordFrames(document, 20000, 4800))
                return false;
            deleteFrames(document, FrameRange(1000, 3000));
            const std::vector<short> samples = trackSamples(*document.getPrimaryTrack());
            QFile expected(QString::fromStdString(expectedPath));
            return expected.open(QIODevice::WriteOnly) &&
                   expected.write(reinterpret_cast<const char*>(samples.data()),
                                  static_cast<qint64>(samples.size() * sizeof(short))) ==
                       static_cast<qint64>(samples.size() * sizeof(short));
        });
    }

    static std::vector<short> readShorts(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        std::vector<short> out(static_cast<size_t>(bytes.size()) / sizeof(short));
        std::memcpy(out.data(), bytes.constData(), out.size() * sizeof(short));
        return out;
    }

    /// This run's start: an engine with a new instance, and the restore of what crashed runs left.
    bool startAndRestore(EngineDocuments*& documents)
    {
        startEngine(true);
        documents = new EngineDocuments(*engine);
        return CrashedSessionRestore(*engine->getMarkerDB(), engine->getAppInstanceId(), storeFolders(*engine))
            .run(*documents, nullptr);
    }

    /// The folders the program hands the restore: where the store folders of `run` lie.
    static std::vector<std::string> storeFolders(AppEngine& run)
    {
        return RecordingTempFolders::storeParentFolders(run.getDeviceOptionsManager().getRecordingTempFolder());
    }

    /// The temporary files the records in the database name.
    std::vector<std::string> recordedTempFiles() const
    {
        auto raw = MarkerDBTestSupport::openRaw(databasePath);
        std::vector<std::string> out;
        SqliteStatement query(*raw, "SELECT fullpath FROM app_files WHERE is_temp = 1;");
        while (query.step())
            out.push_back(query.getText(0));
        return out;
    }

    std::string original;
    /// The killed run's wait for a lock of the database (the program's default when negative).
    int childBusyTimeoutMs = -1;
};

TEST_F(CrashRestore, AKilledRunIsRestoredSampleForSampleAtTheNextStart)
{
    const std::string expectedPath = path("expected.raw");
    ASSERT_TRUE(crashWithEditedDocument(true, expectedPath));
    const std::vector<short> expected = readShorts(expectedPath);
    ASSERT_EQ(expected.size(), 9600u - 2000u + 4800u);

    EngineDocuments* documents = nullptr;
    EXPECT_TRUE(startAndRestore(documents));
    std::unique_ptr<EngineDocuments> owner(documents);
    ASSERT_EQ(documents->opened.size(), 1u);
    FileSession* restored = documents->opened.front();
    FileSessionImplementation* doc = restored->getImplementation();
    EXPECT_EQ(trackSamples(*doc->getPrimaryTrack()), expected);
    const int frames = static_cast<int>(expected.size());
    EXPECT_EQ(restored->getTimeSelection().getVisibleRange(), FrameRange(0, frames));
    EXPECT_EQ(doc->getPrimaryWaveData().getFrameCount(), frames);
    EXPECT_EQ(doc->getFilePath(), original);
    EXPECT_TRUE(doc->isModified());
    EXPECT_FALSE(messages().filter(QStringLiteral("Restoring crashed file '%1' with this xml: '<?xml")
                                       .arg(QString::fromStdString(original)))
                     .isEmpty());

    // The crashed run's records are gone; only this run's are left.
    auto raw = MarkerDBTestSupport::openRaw(databasePath);
    EXPECT_EQ(raw->executeInt64("SELECT COUNT(*) FROM app_instances;"), 1);
    EXPECT_EQ(raw->executeInt64("SELECT process_id FROM app_sessions;"), engine->getAppInstanceId());
}

// The record of a crashed run whose file has since become a named pipe (or any other file that is
// no regular file): the start goes on at once, the record is dropped with a log line and is not
// met again -- before, every later start waited in the open of the pipe.
TEST_F(CrashRestore, ARecordNamingAPipeIsDroppedAndNoStartWaitsOnIt)
{
    for (const bool edited : {true, false}) {
        SCOPED_TRACE(edited ? "edited document" : "unmodified document");
        if (edited) {
            ASSERT_TRUE(crashWithEditedDocument(true, path("expected.raw")));
        } else {
            ASSERT_TRUE(runAndKill("first.log", [&](AppEngine& run, int) {
                return run.createFileSession(true, nullptr, nullptr)->openFile(original, nullptr, std::string());
            }));
        }
        ASSERT_TRUE(QFile::remove(QString::fromStdString(original)));
        std::optional<PipeRescue> pipe(std::in_place, QString::fromStdString(original));
        ASSERT_TRUE(pipe->made());

        EngineDocuments* documents = nullptr;
        EXPECT_FALSE(startAndRestore(documents));
        std::unique_ptr<EngineDocuments> owner(documents);
        pipe->finish();
        EXPECT_FALSE(pipe->rescued()) << "the restore waited on the pipe";
        EXPECT_TRUE(documents->opened.empty());
        EXPECT_TRUE(logged(QStringLiteral("Dropping the restore record of '%1': '%1' is not a regular file.")
                               .arg(QString::fromStdString(original))))
            << messages().join('\n').toStdString();

        // Dropped for good: the next start finds nothing of it.
        EngineDocuments again(*engine);
        EXPECT_FALSE(CrashedSessionRestore(*engine->getMarkerDB(), engine->getAppInstanceId()).run(again, nullptr));
        owner.reset();
        engine.reset();
        pipe.reset();
        ASSERT_TRUE(QFile::remove(QString::fromStdString(original)));
        ASSERT_TRUE(writeWav(original, 1, 9600));
    }
}

TEST_F(CrashRestore, ACrashDuringTheRestoreIsNotRestoredAgain)
{
    struct Case
    {
        bool withFile;
        const char* expectedLine; // "{session}": the session of the second run, "{file}": the file
    };
    const Case cases[] = {
        {true, "Session {session} exceeded restore attempts; opening '{file}' fresh without session state"},
        {false, "Skipping restoring file '{file}' (quarantined, or no reopenable component files)."},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(crashWithEditedDocument(c.withFile, path("expected.raw")));

        // The second run is killed while it restores the document.
        int64_t secondSession = 0;
        ASSERT_TRUE(runAndKill("second.log", [&](AppEngine& run, int fd) {
            EngineDocuments documents(run);
            StopInTheRestore stop(fd);
            CrashedSessionRestore(*run.getMarkerDB(), run.getAppInstanceId()).run(documents, &stop);
            return false; // never reached: the restore stops in its progress
        })) << c.withFile;
        {
            auto raw = MarkerDBTestSupport::openRaw(databasePath);
            secondSession = raw->executeInt64("SELECT MAX(session_id) FROM app_sessions;");
        }

        EngineDocuments* documents = nullptr;
        const bool opened = startAndRestore(documents);
        std::unique_ptr<EngineDocuments> owner(documents);
        const QString expected = QString::fromLatin1(c.expectedLine)
                                     .replace(QStringLiteral("{session}"), QString::number(secondSession))
                                     .replace(QStringLiteral("{file}"),
                                              c.withFile ? QString::fromStdString(original) : QString());
        EXPECT_TRUE(logged(expected)) << expected.toStdString() << "\n" << messages().join("\n").toStdString();
        EXPECT_TRUE(messages().filter(QStringLiteral("Restoring crashed file")).isEmpty()) << c.withFile;
        EXPECT_EQ(opened, c.withFile);
        if (c.withFile) {
            // Fresh from the file: its audio as it is on disk, no edit, not modified.
            ASSERT_EQ(documents->opened.size(), 1u);
            FileSessionImplementation* doc = documents->opened.front()->getImplementation();
            EXPECT_EQ(trackSamples(*doc->getPrimaryTrack()), expectedSamples(1, 9600));
            EXPECT_FALSE(doc->isModified());
        }
        auto raw = MarkerDBTestSupport::openRaw(databasePath);
        EXPECT_EQ(raw->executeInt64("SELECT COUNT(*) FROM app_instances;"), 1) << "no run is left to restore";
        owner.reset();
        TearDown();
    }
}

// A document that no start restores -- quarantined by a crash during its restore (opened fresh
// from its file, or skipped when it never had one), or dropped because its file became a pipe --
// is closed for good: its take and edit pieces go, with the store folder they leave empty
// (before, they stayed on disk for ever). The user's own file stays, also when the record calls
// it temporary, and so do the files of a copy that still runs.
TEST_F(CrashRestore, TheTemporaryFilesOfADocumentThatIsNotRestoredAreRemoved)
{
    enum class Ending { CrashInTheRestore, FileBecamePipe };
    const struct
    {
        const char* name;
        bool withFile;
        Ending ending;
    } cases[] = {
        {"quarantined, opened fresh from its file", true, Ending::CrashInTheRestore},
        {"quarantined, never saved", false, Ending::CrashInTheRestore},
        {"its file became a pipe", true, Ending::FileBecamePipe},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_TRUE(crashWithEditedDocument(c.withFile, path("expected.raw")));
        const std::vector<std::string> takes = recordedTempFiles();
        ASSERT_FALSE(takes.empty());
        for (const std::string& take : takes)
            ASSERT_TRUE(QFileInfo(QString::fromStdString(take)).isFile()) << take;
        // A record that calls the user's file temporary (written by a faulty or a hostile program).
        {
            auto raw = MarkerDBTestSupport::openRaw(databasePath);
            SqliteStatement mark(*raw, "UPDATE app_files SET is_temp = 1 WHERE fullpath = ?;");
            mark.bindText(1, original).step();
        }

        std::optional<PipeRescue> pipe;
        if (c.ending == Ending::CrashInTheRestore) {
            ASSERT_TRUE(runAndKill("second.log", [&](AppEngine& run, int fd) {
                EngineDocuments documents(run);
                StopInTheRestore stop(fd);
                CrashedSessionRestore(*run.getMarkerDB(), run.getAppInstanceId(), storeFolders(run)).run(documents, &stop);
                return false; // never reached: the restore stops in its progress
            }));
        } else {
            ASSERT_TRUE(QFile::remove(QString::fromStdString(original)));
            pipe.emplace(QString::fromStdString(original));
            ASSERT_TRUE(pipe->made());
        }

        EngineDocuments* documents = nullptr;
        startAndRestore(documents);
        std::unique_ptr<EngineDocuments> owner(documents);
        if (pipe)
            pipe->finish();
        for (const std::string& take : takes) {
            const QString file = QString::fromStdString(take);
            EXPECT_FALSE(QFileInfo::exists(file)) << take;
            EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).path())) << "the store folder of " << take;
            EXPECT_TRUE(logged(QStringLiteral("Removed '%1', a temporary file of a document that was not restored.").arg(file)))
                << messages().join('\n').toStdString();
        }
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(original))) << "the user's file stays";
        owner.reset();
        pipe.reset();
        TearDown();
        QFile::remove(QString::fromStdString(original));
    }

    // A copy that runs on with a take: its files stay when another copy starts.
    SetUp();
    startEngine(true);
    FileSession* running = engine->createFileSession(true, nullptr, nullptr);
    ASSERT_TRUE(recordFrames(*running->getImplementation(), 20000, 4800));
    const std::vector<std::string> takes = recordedTempFiles();
    ASSERT_FALSE(takes.empty());
    std::unique_ptr<AppEngine> second = nextRun();
    {
        ProcessTable alive(engine->getAppInstanceId(), false, true);
        EngineDocuments documents(*second);
        EXPECT_FALSE(CrashedSessionRestore(*second->getMarkerDB(), second->getAppInstanceId(), storeFolders(*second))
                         .run(documents, nullptr));
    }
    for (const std::string& take : takes)
        EXPECT_TRUE(QFileInfo(QString::fromStdString(take)).isFile()) << take;
    second.reset();
}

TEST_F(CrashRestore, ARunningCopyIsLeftAloneAndAnUnmodifiedDocumentIsReloaded)
{
    // Two runs of this process on one database: the first has an unmodified document open.
    startEngine(true);
    FileSession* first = openDocument(original);
    ASSERT_FALSE(first->isModified());
    const int64_t firstInstance = engine->getAppInstanceId();
    std::unique_ptr<AppEngine> second = nextRun();
    {
        // While the first run pings the process table, the second restores nothing of it.
        ProcessTable alive(firstInstance, false, true);
        EngineDocuments documents(*second);
        EXPECT_FALSE(CrashedSessionRestore(*second->getMarkerDB(), second->getAppInstanceId()).run(documents, nullptr));
        EXPECT_TRUE(documents.opened.empty());
    }
    // Once it is gone, its document is reloaded from its file.
    (void)engine.release();
    EngineDocuments documents(*second);
    EXPECT_TRUE(CrashedSessionRestore(*second->getMarkerDB(), second->getAppInstanceId()).run(documents, nullptr));
    ASSERT_EQ(documents.opened.size(), 1u);
    EXPECT_EQ(documents.opened.front()->getFilePath(), original);
    EXPECT_TRUE(logged(QStringLiteral("Reloading unmodified file '%1'").arg(QString::fromStdString(original))));
    second.reset();
}

TEST_F(CrashRestore, ACrashedRunIsRestoredOnlyByTheCopyHoldingItsLock)
{
    startEngine(true);
    openDocument(original);
    const int64_t crashed = engine->getAppInstanceId();
    std::unique_ptr<AppEngine> second = nextRun();
    (void)engine.release(); // the first run ends without closing anything

    {
        // Another starting copy restores that run right now.
        QLockFile other(QStringLiteral("%1restore-%2.lock").arg(appDataFolder()).arg(crashed));
        QDir().mkpath(appDataFolder());
        ASSERT_TRUE(other.tryLock(0));
        EngineDocuments documents(*second);
        EXPECT_FALSE(CrashedSessionRestore(*second->getMarkerDB(), second->getAppInstanceId()).run(documents, nullptr));
        EXPECT_TRUE(documents.opened.empty());
        EXPECT_TRUE(loggedStarting(QStringLiteral("Instance %1 is being restored by another instance; skipped (").arg(crashed)));
        auto raw = MarkerDBTestSupport::openRaw(databasePath);
        EXPECT_EQ(raw->executeInt64(QStringLiteral("SELECT COUNT(*) FROM app_instances WHERE process_id = %1;").arg(crashed).toStdString().c_str()), 1)
            << "the record stays for the copy that restores it";
    }
    // Once the lock is free the run is restored, once: also when the other copy was killed while
    // it took the lock and left the lock file empty, naming no holder.
    {
        QFile empty(QStringLiteral("%1restore-%2.lock").arg(appDataFolder()).arg(crashed));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    EngineDocuments documents(*second);
    EXPECT_TRUE(CrashedSessionRestore(*second->getMarkerDB(), second->getAppInstanceId()).run(documents, nullptr));
    ASSERT_EQ(documents.opened.size(), 1u);
    EngineDocuments again(*second);
    EXPECT_FALSE(CrashedSessionRestore(*second->getMarkerDB(), second->getAppInstanceId()).run(again, nullptr));
    EXPECT_TRUE(again.opened.empty());
    second.reset();
}

// What a killed, renamed or careless copy leaves in the place of a crashed run's restore lock: a
// lock without a lock record is cleared and the run restored; a folder, which nothing holds, is
// passed by with a log line that says so (else no start would ever restore the run) and stays; a
// lock of another computer is that computer's restore: the run is left to it, and the log says
// whose it is.
TEST_F(CrashRestore, TheRestoreLockEndsWhateverStandsInItsPlace)
{
    struct Case
    {
        const char* name;
        QByteArray content; // null: a folder
        bool restored;
        const char* logged; // %1 the crashed instance
    };
    const Case cases[] = {
        {"no lock record", QByteArrayLiteral("garbage\x01"), true, "Reloading unmodified file"},
        {"a folder", QByteArray(), true, "Could not take the restore lock of instance %1 ('"},
        {"another computer's", QByteArrayLiteral("4242\nlumarel\nrestore-lock-test-other-computer\n"), false,
         "Instance %1 is being restored by another instance; skipped ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startEngine(true);
        openDocument(original);
        const int64_t crashed = engine->getAppInstanceId();
        std::unique_ptr<AppEngine> second = nextRun();
        (void)engine.release(); // the run ends without closing anything
        const QString lockPath = QStringLiteral("%1restore-%2.lock").arg(appDataFolder()).arg(crashed);
        QDir().mkpath(appDataFolder());
        if (c.content.isNull()) {
            ASSERT_TRUE(QDir().mkpath(lockPath));
        } else {
            QFile lock(lockPath);
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(c.content);
        }
        EngineDocuments documents(*second);
        EXPECT_EQ(CrashedSessionRestore(*second->getMarkerDB(), second->getAppInstanceId()).run(documents, nullptr),
                  c.restored);
        EXPECT_EQ(documents.opened.size(), c.restored ? 1u : 0u);
        EXPECT_TRUE(loggedStarting(QString::fromLatin1(c.logged).arg(crashed))) << messages().join("\n").toStdString();
        if (c.content.isNull()) {
            EXPECT_TRUE(QFileInfo(lockPath).isDir()) << "a folder is never removed";
        } else if (!c.restored) {
            EXPECT_TRUE(messages().join(QLatin1Char('\n')).contains(QStringLiteral("restore-lock-test-other-computer")));
        }
        second.reset();
        QDir(lockPath).removeRecursively();
        QFile::remove(lockPath);
    }
}

void leaveEmptyRecordLock(const std::string& folder)
{
    QFile empty(QString::fromStdString(folder + SessionRecordFile::lockName));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
}

// The lock of a document's record file: a lock file left empty by a copy killed while it took it
// names no holder, so the record is still written by the new document and claimed by the next
// start; a lock that a running copy holds still keeps the record from being claimed.
TEST(SessionRecordFileLock, AnEmptyLockLeftByAKilledCopyHoldsNeitherTheWriteNorTheClaim)
{
    const std::string folder = TestEnv::makeTempDir(QStringLiteral("recordlock")).toStdString() + "/";
    SessionRecord record;
    record.path = folder + "take.wav";
    leaveEmptyRecordLock(folder);
    const std::string recordPath = folder + SessionRecordFile::recordName;
    {
        SessionRecordFile file(folder);
        EXPECT_TRUE(file.write(record));
        bool held = false;
        EXPECT_EQ(SessionRecordFile::claim(recordPath, held), nullptr) << "the running document holds it";
        EXPECT_TRUE(held);
    }
    // The record of a killed run: its file stays, its lock is left empty.
    ASSERT_TRUE(SessionRecordFile::writeFile(recordPath, record));
    leaveEmptyRecordLock(folder);
    bool held = true;
    std::unique_ptr<QLockFile> claimed = SessionRecordFile::claim(recordPath, held);
    EXPECT_NE(claimed, nullptr);
    EXPECT_FALSE(held);
}

// What a killed, renamed or careless run leaves in the place of a record's lock, when the next
// start claims the record: a lock that names no live holder is taken; another computer's lock is
// that computer's document, left alone; a folder, which nothing holds, lets the record be
// restored without the lock (else no start would ever restore it) and stays as it is.
TEST(SessionRecordFileLock, ClaimingARecordEndsWhateverStandsInItsLockPlace)
{
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ended.waitForFinished(10000);
    const QByteArray deadRecord = QByteArray::number(ended.processId()) + "\nlumarel\n" +
                                  QSysInfo::machineHostName().toUtf8() + "\n";
    struct Case
    {
        const char* name;
        QByteArray content; // written into the lock file; null: a folder instead
        bool locked;        // the claim holds the lock
        bool held;          // the claim answers the record as held by a running document
    };
    const Case cases[] = {
        {"empty", QByteArray(""), true, false},
        {"a dead process of this computer", deadRecord, true, false},
        {"no lock record", QByteArrayLiteral("not a lock"), true, false},
        {"another computer's", QByteArrayLiteral("4242\nlumarel\nrecord-lock-test-other-computer\n"), false, true},
        {"a folder", QByteArray(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = TestEnv::makeTempDir(QStringLiteral("recordlock")).toStdString() + "/";
        const QString lockPath = QString::fromStdString(folder + SessionRecordFile::lockName);
        if (c.content.isNull()) {
            ASSERT_TRUE(QDir().mkpath(lockPath));
        } else {
            QFile lock(lockPath);
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(c.content);
        }
        SessionRecord record;
        record.path = folder + "take.wav";
        const std::string recordPath = folder + SessionRecordFile::recordName;
        ASSERT_TRUE(SessionRecordFile::writeFile(recordPath, record));
        bool held = !c.held;
        std::unique_ptr<QLockFile> claimed = SessionRecordFile::claim(recordPath, held);
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(claimed != nullptr, !c.held);
        if (claimed) {
            EXPECT_EQ(claimed->isLocked(), c.locked);
        }
        if (c.content.isNull()) {
            EXPECT_TRUE(QFileInfo(lockPath).isDir()) << "a folder is never removed";
        }
    }
}

// A take that is running when the process is killed: its temporary WAV's header names all but at
// most the last second of what was written (the header is rewritten every second while frames
// arrive), yet every frame is on disk. The next start restores the take with all of them.
TEST_F(CrashRestore, AKilledTakeIsRestoredWithEveryFrameItWrote)
{
    const std::string reportPath = path("take.frames");
    ASSERT_TRUE(runAndKill("take.log", [&](AppEngine& run, int) {
        HandRecording hand(run);
        run.startRecording();
        if (!hand.recording())
            return false;
        AppEngineStates::Recording* state = hand.state();
        // Three seconds at the device's pace: one display frame of audio every 16.7 ms, and never
        // faster. A loop that caught up after the loaded machine held it back would hand over
        // more than a second of audio within a second, after the header's last rewrite.
        while (hand.fed < 3 * 48000) {
            hand.feed();
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
        FileManager* track = state->getSession()->getFileManager();
        const std::string report =
            std::to_string(track->getFrameCount()) + "\n" + track->fileName(track->getRecordingFileKey());
        QFile file(QString::fromStdString(reportPath));
        return file.open(QIODevice::WriteOnly) && file.write(report.c_str()) == static_cast<qint64>(report.size());
    }));
    QFile reportFile(QString::fromStdString(reportPath));
    ASSERT_TRUE(reportFile.open(QIODevice::ReadOnly));
    const QStringList report = QString::fromUtf8(reportFile.readAll()).split(QLatin1Char('\n'));
    ASSERT_EQ(report.size(), 2);
    const int written = report[0].toInt();
    ASSERT_EQ(written, 3 * 48000);

    SoundFile wav;
    ASSERT_TRUE(wav.open(report[1].toStdString(), SFM_READ)) << "the killed take's file is readable";
    const int onDisk = static_cast<int>(wav.info.frames);
    EXPECT_GE(onDisk, written - 48000) << "at most the last second is missing";
    EXPECT_LE(onDisk, written);
    std::vector<short> samples(static_cast<size_t>(onDisk));
    ASSERT_EQ(wav.readf_short(samples.data(), onDisk), onDisk);
    EXPECT_EQ(samples, expectedSamples(1, onDisk));

    wav.close(true);

    // The next start brings the take back as a document, with the frames past the header too.
    EngineDocuments* documents = nullptr;
    startAndRestore(documents);
    std::unique_ptr<EngineDocuments> owner(documents);
    ASSERT_EQ(documents->opened.size(), 1u) << messages().join("\n").toStdString();
    const std::vector<short> restored = trackSamples(*documents->opened.front()->getImplementation()->getPrimaryTrack());
    EXPECT_EQ(restored.size(), size_t(written)) << onDisk << " frames in the header";
    EXPECT_TRUE(restored == expectedSamples(1, written)) << "the restored take is the take, sample for sample";
}

// A run killed while it saves an edited document as WAV leaves a hidden partial copy beside the
// target. The next start removes that copy (and nothing else there), and restores the document
// from the files it had before the save, sample for sample; the file it came from is unchanged.
TEST_F(CrashRestore, AKillDuringASaveLeavesNoPartialCopyAndTheDocumentIsRestored)
{
    const QString notes = folder + QStringLiteral("/notes");
    PartialCopyRecord::setFolder(notes);
    const QString saveFolder = folder + QStringLiteral("/saved");
    ASSERT_TRUE(QDir().mkpath(saveFolder));
    const std::string target = (saveFolder + QStringLiteral("/take copy.wav")).toStdString();
    const QByteArray originalBytes = [&] {
        QFile in(QString::fromStdString(original));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    const std::string expectedPath = path("expected.raw");
    ASSERT_TRUE(runAndKill("save.log", [&](AppEngine& run, int fd) {
        FileSession* session = run.createFileSession(true, nullptr, nullptr);
        FileSessionImplementation& document = *session->getImplementation();
        if (!session->openFile(original, nullptr, std::string()))
            return false;
        deleteFrames(document, FrameRange(1000, 3000));
        const std::vector<short> samples = trackSamples(*document.getPrimaryTrack());
        QFile expected(QString::fromStdString(expectedPath));
        if (!expected.open(QIODevice::WriteOnly) ||
            expected.write(reinterpret_cast<const char*>(samples.data()), qint64(samples.size() * sizeof(short))) !=
                qint64(samples.size() * sizeof(short)))
            return false;
        expected.close();
        StopInTheRestore stop(fd); // the save's first progress report tells the parent, then waits
        document.saveFile(session->getViewData(), target, &stop, false);
        return false;
    }));
    const QStringList left = QDir(saveFolder).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 1) << "the kill leaves the partial copy: " << left.join(' ').toStdString();
    ASSERT_TRUE(left[0].startsWith(QStringLiteral(".take copy.wav.")));

    // The next start: the program sweeps before it restores.
    EXPECT_EQ(PartialCopyRecord::sweep(), 1);
    EngineDocuments* documents = nullptr;
    EXPECT_TRUE(startAndRestore(documents));
    std::unique_ptr<EngineDocuments> owner(documents);
    PartialCopyRecord::setFolder(QString());

    EXPECT_TRUE(QDir(saveFolder).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "no partial copy is left";
    EXPECT_TRUE(QDir(notes).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_EQ(documents->opened.size(), 1u) << messages().join("\n").toStdString();
    EXPECT_EQ(trackSamples(*documents->opened.front()->getImplementation()->getPrimaryTrack()),
              readShorts(expectedPath));
    EXPECT_TRUE(documents->opened.front()->getImplementation()->isModified());
    QFile in(QString::fromStdString(original));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), originalBytes) << "the file the document came from is unchanged";
}


const char* const takeChildFolder = "LUMAREL_TAKE_CHILD_FOLDER";
const char* const takeChildReadOnly = "LUMAREL_TAKE_CHILD_READONLY";
constexpr int takeBlocks = 10; // of 800 frames

// The run that is killed during its take: on the database and recording folder the parent made,
// read-only in a mount namespace of its own when asked. Writes "r" into "<folder>/ready" once the
// take is under way and crash-restorable ("x" when not, "s" without a mount namespace), then
// waits to be killed.
CHILD_ENTRY_F(CrashRestore, TakeToBeKilled)
{
    if (qEnvironmentVariableIsEmpty(takeChildFolder))
        GTEST_SKIP() << "runs only as the child of another test of this file";
    const QString base = qEnvironmentVariable(takeChildFolder);
    const std::string database = (base + QStringLiteral("/hvMetaData.db")).toStdString();
    const auto answer = [&](const char* text) {
        QFile ready(base + QStringLiteral("/ready.part"));
        ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
        ready.write(text);
        ready.close();
        ASSERT_TRUE(QFile::rename(base + QStringLiteral("/ready.part"), base + QStringLiteral("/ready")));
    };
    if (qEnvironmentVariable(takeChildReadOnly) == QLatin1String("1")) {
        const QByteArray db = QFile::encodeName(QString::fromStdString(database));
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(db.constData(), db.constData(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, db.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            answer("s");
            return;
        }
    }
    auto* markers = new MarkerDB();
    markers->setBusyTimeout(200);
    markers->openOrCreateFileMarkerDB(database.c_str());
    engine = std::make_unique<AppEngine>(false, markers);
    engine->getDeviceOptionsManager().recordingTempFolder = (base + QStringLiteral("/records/")).toStdString();
    engine->openAppInstance(-1);
    HandRecording hand(*engine);
    engine->startRecording();
    ASSERT_TRUE(hand.recording());
    for (int i = 0; i < takeBlocks; ++i)
        hand.feed();
    FileSession* session = engine->getRecordingFileSession();
    answer(session && session->getImplementation()->isCrashRestorable() ? "r" : "x");
    for (;;)
        ::pause();
}

// A take recorded while the metadata database cannot hold the document's record -- another program
// holds it locked, or it is read-only -- and the program killed (SIGKILL) during the take: the next
// start restores the take from the record file the document kept beside it, whether the database
// works again (read-only case: the file was read-only only for the killed run) or is still locked.
// Before, such a take was lost.
TEST_F(CrashRestore, ATakeWhoseDatabaseCannotBeWrittenIsRestoredAfterAKill)
{
    struct Case
    {
        const char* name;
        bool locked; // else read-only, in the killed run's own mount namespace
    };
    for (const Case& c : {Case{"locked by another program", true}, Case{"read-only", false}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::string base = (folder + QStringLiteral("/records/")).toStdString();
        QDir().mkpath(QString::fromStdString(base));
        {
            MarkerDB first;
            ASSERT_TRUE(first.openOrCreateFileMarkerDB(databasePath.c_str()));
        }
        std::unique_ptr<SqliteConnection> holder;
        if (c.locked) {
            holder = MarkerDBTestSupport::openRaw(databasePath);
            holder->execute("BEGIN EXCLUSIVE;");
            holder->execute("UPDATE app_instances SET createtime = createtime;");
        }
        // The killed run is a test process of its own: a forked copy of this one cannot run the
        // recording's threads.
        const QString marker = folder + QStringLiteral("/ready");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(takeChildFolder), folder);
        env.insert(QString::fromLatin1(takeChildReadOnly), c.locked ? QStringLiteral("0") : QStringLiteral("1"));
        env.remove(QStringLiteral("GTEST_OUTPUT"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    ChildEntry::arguments("CrashRestore", "TakeToBeKilled"));
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(marker) && child.state() != QProcess::NotRunning && waited.elapsed() < 120000)
            child.waitForFinished(50);
        QFile answerFile(marker);
        const QByteArray answer = answerFile.open(QIODevice::ReadOnly) ? answerFile.readAll() : QByteArray();
        child.kill(); // SIGKILL
        child.waitForFinished(30000);
        ASSERT_FALSE(answer.isEmpty()) << child.readAll().toStdString();
        if (answer == "s") {
            GTEST_SKIP() << "no mount namespace here";
        }
        ASSERT_EQ(answer, "r") << "the killed run's take was not crash-restorable\n"
                                << child.readAll().toStdString();

        // The next start, on the same database (still locked in the first case).
        logger = std::make_unique<Logger>();
        logger->open(logPath.toUtf8().constData(), LogLevel::Message, true);
        auto* database = new MarkerDB();
        database->setBusyTimeout(200);
        EXPECT_EQ(database->openOrCreateFileMarkerDB(databasePath.c_str()), !c.locked);
        engine = std::make_unique<AppEngine>(false, database);
        engine->getDeviceOptionsManager().recordingTempFolder = base;
        engine->openAppInstance(-1);
        const std::string records = engine->getDeviceOptionsManager().getRecordingTempFolder();
        {
            EngineDocuments documents(*engine);
            EXPECT_TRUE(CrashedSessionRestore(*engine->getMarkerDB(), engine->getAppInstanceId(), {records})
                            .run(documents, nullptr))
                << messages().join('\n').toStdString();
            ASSERT_EQ(documents.opened.size(), 1u);
            FileSessionImplementation* restored = documents.opened.front()->getImplementation();
            std::vector<short> expected;
            for (int i = 0; i < takeBlocks * 800; ++i)
                expected.push_back(testSample(i, 0));
            EXPECT_EQ(trackSamples(*restored->getPrimaryTrack()), expected);
            EXPECT_TRUE(restored->isModified());
            // The crashed record is gone; what is left is the restored document's own record,
            // kept as a file while the database is still locked.
            const std::vector<std::string> left = SessionRecordFile::find({records});
            if (c.locked)
                EXPECT_EQ(left, std::vector<std::string>{restored->getSessionRecordFilePath()});
            else
                EXPECT_TRUE(left.empty());
            for (FileSession* session : documents.opened)
                engine->closeFileSession(session);
        }
        EXPECT_TRUE(SessionRecordFile::find({records}).empty()) << "closing a document removes its record file";
        holder.reset();
        TearDown();
    }
}

const char* const startChildFolder = "LUMAREL_READONLY_START_FOLDER";

// A start of the program on a database that is read-only (in a mount namespace of its own): it
// restores what the crashed runs left in record files, and then ends normally, closing the
// restored documents. Writes "r" into "<folder>/ready" when it restored one document ("x" when
// not, "s" without a mount namespace).
CHILD_ENTRY_F(CrashRestore, StartOnAReadOnlyDatabase)
{
    if (qEnvironmentVariableIsEmpty(startChildFolder))
        GTEST_SKIP() << "runs only as the child of another test of this file";
    const QString base = qEnvironmentVariable(startChildFolder);
    const std::string database = (base + QStringLiteral("/hvMetaData.db")).toStdString();
    const auto answer = [&](const char* text) {
        QFile ready(base + QStringLiteral("/ready"));
        ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
        ready.write(text);
    };
    const QByteArray db = QFile::encodeName(QString::fromStdString(database));
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(db.constData(), db.constData(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, db.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        answer("s");
        return;
    }
    auto* markers = new MarkerDB();
    markers->setBusyTimeout(200);
    markers->openOrCreateFileMarkerDB(database.c_str());
    engine = std::make_unique<AppEngine>(false, markers);
    engine->getDeviceOptionsManager().recordingTempFolder = (base + QStringLiteral("/records/")).toStdString();
    engine->openAppInstance(-1);
    size_t restored = 0;
    {
        EngineDocuments documents(*engine);
        CrashedSessionRestore(*engine->getMarkerDB(), engine->getAppInstanceId(), storeFolders(*engine))
            .run(documents, nullptr);
        restored = documents.opened.size();
        for (FileSession* session : documents.opened)
            engine->closeFileSession(session);
    }
    engine.reset();
    answer(restored == 1 ? "r" : "x");
}

// A document whose database row stopped taking its writes (another program locked the database)
// keeps its record as a file and leaves the row behind, and the run is killed. The next start finds
// the database read-only: it restores the document from the file and ends normally. The start after
// that, on a database that works again, does not bring the document back a second time from the
// row that was left; the crashed run's rows go. Before, that start restored it again.
TEST_F(CrashRestore, ADocumentRestoredWhileTheDatabaseWasReadOnlyIsNotRestoredAgainFromItsRow)
{
    const QString records = folder + QStringLiteral("/records/");
    childBusyTimeoutMs = 200;
    ASSERT_TRUE(runAndKill("first.log", [&](AppEngine& run, int) {
        run.getDeviceOptionsManager().recordingTempFolder = records.toStdString();
        FileSession* session = run.createFileSession(true, nullptr, nullptr);
        FileSessionImplementation& document = *session->getImplementation();
        if (!session->openFile(original, nullptr, std::string()) || !recordFrames(document, 20000, 4800))
            return false;
        auto holder = MarkerDBTestSupport::openRaw(databasePath);
        holder->execute("BEGIN EXCLUSIVE;");
        holder->execute("UPDATE app_instances SET createtime = createtime;");
        deleteFrames(document, FrameRange(1000, 3000));
        return document.isCrashRestorable() && !document.getSessionRecordFilePath().empty();
    })) << "the killed run did not keep its record in a file";
    int64_t crashed = 0;
    {
        auto raw = MarkerDBTestSupport::openRaw(databasePath);
        crashed = raw->executeInt64("SELECT process_id FROM app_instances;");
        ASSERT_EQ(raw->executeInt64("SELECT COUNT(*) FROM app_sessions;"), 1) << "the row the file took over from";
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(startChildFolder), folder);
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                ChildEntry::arguments("CrashRestore", "StartOnAReadOnlyDatabase"));
    ASSERT_TRUE(child.waitForFinished(120000));
    QFile answerFile(folder + QStringLiteral("/ready"));
    const QByteArray answer = answerFile.open(QIODevice::ReadOnly) ? answerFile.readAll() : QByteArray();
    if (answer == "s")
        GTEST_SKIP() << "no mount namespace here";
    ASSERT_EQ(answer, "r") << "the start on the read-only database did not restore the document\n"
                           << child.readAll().toStdString();

    startEngine(true);
    engine->getDeviceOptionsManager().recordingTempFolder = records.toStdString();
    EngineDocuments documents(*engine);
    CrashedSessionRestore(*engine->getMarkerDB(), engine->getAppInstanceId(), storeFolders(*engine))
        .run(documents, nullptr);
    EXPECT_TRUE(documents.opened.empty());
    EXPECT_TRUE(messages().filter(QStringLiteral("Restoring crashed file")).isEmpty())
        << messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages().filter(QStringLiteral("could not be restored")).isEmpty());
    auto raw = MarkerDBTestSupport::openRaw(databasePath);
    const std::string id = std::to_string(crashed);
    EXPECT_EQ(raw->executeInt64("SELECT COUNT(*) FROM app_sessions WHERE process_id = " + id + ";"), 0);
    EXPECT_EQ(raw->executeInt64("SELECT COUNT(*) FROM app_instances WHERE process_id = " + id + ";"), 0);
    EXPECT_TRUE(SessionRecordFile::find(storeFolders(*engine)).empty());
    for (FileSession* session : documents.opened)
        engine->closeFileSession(session);
}

} // namespace FileSessionCrashRestoreTests
