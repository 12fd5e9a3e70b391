// A take that a crash would lose is announced when it starts. When the metadata database cannot
// hold the document's session record (another program holds it locked, it is read-only, or its
// disk is full), the document keeps the record as a file beside the take instead, and nothing is
// said; only when that file cannot be written either is the user told, once a run. The read-only
// and full databases are made in a private mount namespace of a child process (skipped where
// mounting is not allowed).
#include "HandRecording.h"
#include "MarkerDBOpenTestSupport.h"
#include "SessionTestSupport.h"
#include "common/ChildRun.h"
#include "common/ZeroFill.h"
#include "common/ChildEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <functional>

#include <sched.h>
#include <sys/mount.h>

using namespace SessionTestSupport;

namespace RecordingCrashProtectionTests {

const char* const childVariable = "LUMAREL_CRASH_PROTECTION_CHILD";
const QString warningLine = QStringLiteral(
    "Crash protection is off for this take: its session record could not be written to the metadata database.");
const QString toldLine = QStringLiteral(
    "The metadata database cannot be written (another program may hold it, or it is read-only or on a full disk). "
    "If the program ends unexpectedly, this recording cannot be restored: save it when you are done.");

class RecordingCrashProtection : public SessionFixture
{
protected:
    void SetUp() override {}

    // A run of the program on the database at `database`: two takes, as a user records them.
    // Answers the log's messages.
    // `beforeTakes` (may be empty) runs once the recording document exists.
    QStringList recordTwoTakes(const std::string& database, const std::function<void(AppEngine&)>& beforeTakes)
    {
        folder = TestEnv::makeTempDir(QStringLiteral("protection"));
        logPath = folder + QStringLiteral("/session.log");
        logger = std::make_unique<Logger>();
        logger->open(logPath.toUtf8().constData(), LogLevel::Message, true);
        auto* markers = new MarkerDB();
        markers->setBusyTimeout(300);
        markers->openOrCreateFileMarkerDB(database.c_str());
        engine = std::make_unique<AppEngine>(false, markers);
        engine->openAppInstance(-1); // as the program does, whether the database opened or not
        // The engine's player writes into the hand recording's journal: it goes after the engine.
        HandRecording hand(*engine);
        if (beforeTakes)
            beforeTakes(*engine);
        for (int take = 0; take < 2; ++take) {
            engine->startRecording();
            EXPECT_TRUE(hand.recording());
            for (int i = 0; i < 10; ++i)
                hand.feed();
            QCoreApplication::processEvents(); // the message waits for the start to be over
            engine->stopAll(0, false);
        }
        const QStringList lines = messages();
        TearDown();
        return lines;
    }
};

TEST_F(RecordingCrashProtection, ATakeACrashWouldLoseIsAnnouncedOnceARun)
{
    const ChildRun run = ChildRun::runCase(ChildEntry::filter("RecordingCrashProtection", "ChildProcess"),
                                           {{QString::fromLatin1(childVariable), QStringLiteral("1")}}, 240000);
    if (run.finished && run.exitCode == 0 && run.skipped())
        GTEST_SKIP() << "no mount namespace here:\n" << run.output;
    EXPECT_TRUE(run.passed()) << run.output;
}

CHILD_ENTRY_F(RecordingCrashProtection, ChildProcess)
{
    if (qEnvironmentVariableIsEmpty(childVariable))
        GTEST_SKIP() << "runs only as the child of another test of this file";
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace: " << std::strerror(errno);

    // Each case makes a database that the program once used (its schema is there) and then takes
    // it away as the case says; the returned object keeps it so while the run records.
    struct Case
    {
        const char* name;
        bool announced;
        std::function<std::shared_ptr<void>(const QString& folder)> spoil;
        bool recordFileBroken = false; // a folder takes the record file's name
    };
    const auto lockedByAnotherProgram = [](const QString& folder) {
        auto other = MarkerDBTestSupport::openRaw((folder + QStringLiteral("/hvMetaData.db")).toStdString());
        other->execute("BEGIN EXCLUSIVE;");
        other->execute("UPDATE app_instances SET createtime = createtime;");
        return std::shared_ptr<void>(std::move(other));
    };
    auto mountOver = [](const QString& folder, const char* type, const char* options, unsigned long flags) {
        return ::mount(type, QFile::encodeName(folder).constData(), type, flags, options) == 0;
    };
    const Case cases[] = {
        {"writable", false, [](const QString&) { return std::shared_ptr<void>(); }},
        {"locked by another program", false, lockedByAnotherProgram},
        {"locked, and the record file cannot be written", true, lockedByAnotherProgram, true},
        {"read-only", false,
         [](const QString& folder) {
             const QByteArray path = QFile::encodeName(folder);
             EXPECT_EQ(::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr), 0) << std::strerror(errno);
             EXPECT_EQ(::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
                 << std::strerror(errno);
             return std::shared_ptr<void>();
         }},
        {"on a full disk", false,
         [](const QString& folder) {
             ZeroFill::fill(folder + QStringLiteral("/filler"), -1);
             return std::shared_ptr<void>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dbFolder = TestEnv::makeTempDir(QStringLiteral("database"));
        if (QString(c.name) == QLatin1String("on a full disk")) {
            ASSERT_TRUE(mountOver(dbFolder, "tmpfs", "size=2m,mode=0700", MS_NOSUID | MS_NODEV)) << std::strerror(errno);
        }
        const std::string database = (dbFolder + QStringLiteral("/hvMetaData.db")).toStdString();
        {
            MarkerDB first;
            ASSERT_TRUE(first.openOrCreateFileMarkerDB(database.c_str()));
        }
        std::shared_ptr<void> spoiled = c.spoil(dbFolder);
        const auto breakRecordFile = [](AppEngine& engine) {
            FileSession* session = engine.getRecordingFileSession();
            ASSERT_NE(session, nullptr);
            const QString record = QString::fromStdString(session->getImplementation()->getSessionRecordFilePath());
            ASSERT_FALSE(record.isEmpty());
            ASSERT_TRUE(QFile::remove(record));
            ASSERT_TRUE(QDir().mkdir(record));
        };
        const QStringList lines =
            recordTwoTakes(database, c.recordFileBroken ? std::function<void(AppEngine&)>(breakRecordFile) : nullptr);
        EXPECT_EQ(lines.count(warningLine), c.announced ? 1 : 0) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(lines.count(toldLine), c.announced ? 1 : 0) << "the user is told once a run";
        EXPECT_EQ(lines.filter(QStringLiteral("Stopping recording")).size(), 2) << "both takes were recorded";
        const bool databaseWorks = QString(c.name) == QLatin1String("writable");
        EXPECT_EQ(lines.filter(QStringLiteral("The metadata database cannot hold the session record of this document; "
                                              "it is kept in '"))
                      .isEmpty(),
                  databaseWorks)
            << "the record moves to a file when the database does not take it";
    }
}

} // namespace RecordingCrashProtectionTests
