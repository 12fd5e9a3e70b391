// Session-restore records: a run that ends normally leaves no rows, a run that is killed leaves its
// instance, sessions and component files for the next run, and instance ids are never reused.
// The killed run is this test program started again as a child and killed with SIGKILL.
#include "MarkerDBOpenTestSupport.h"

#include "core/IO.h"
#include "common/ChildEntry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

using namespace MarkerDBTestSupport;

namespace MarkerDBSessionTests {

const char* const childDbVariable = "LUMAREL_MARKERDB_SESSION_CHILD_DB";

int restoreRowCount(SqliteConnection& c)
{
    return c.executeInt("SELECT (SELECT COUNT(*) FROM app_instances) + (SELECT COUNT(*) FROM app_sessions) + "
                        "(SELECT COUNT(*) FROM app_files);");
}

struct OpenDb
{
    std::string path = freshPath();
    MarkerDB db;
    OpenDb() { EXPECT_TRUE(db.openOrCreateFileMarkerDB(path.c_str())); }
    SqliteConnection& raw() { return MarkerDBTestAccess::connection(db); }
};

// What one run writes while it has a document open: its instance, a session with its state and
// two component files.
struct RunRecords
{
    int64_t instance = -1;
    int64_t session = 0;
    int64_t audioFile = 0;
    int64_t tempFile = 0;
};

RunRecords writeRun(MarkerDB& db)
{
    RunRecords r;
    r.instance = db.openNewAppInstance();
    r.session = db.openFileSession(r.instance);
    db.updateFileSession(r.session, true, "/music/take 1.wav", nullptr, 0, 0, 0);
    db.updateFileSession(r.session, true, nullptr, "<SessionData a=\"1\"/>", 1, 2, 4096);
    r.audioFile = db.openAppFile(r.session, 1, false, false, "/music/take 1.wav");
    r.tempFile = db.openAppFile(r.session, 2, true, true, "/tmp/rec'; DROP TABLE files;--.wav");
    return r;
}

} // namespace MarkerDBSessionTests

using namespace MarkerDBSessionTests;

TEST(MarkerDBSession, CleanExitLeavesNoRestoreRows)
{
    OpenDb o;
    const RunRecords r = writeRun(o.db);
    ASSERT_GT(r.instance, 0);
    ASSERT_GT(r.session, 0);
    ASSERT_GT(r.audioFile, 0);
    ASSERT_GT(r.tempFile, 0);
    EXPECT_EQ(restoreRowCount(o.raw()), 4);

    // The document closes its files and its session, then the run ends.
    o.db.closeAppFile(r.tempFile);
    EXPECT_EQ(o.raw().executeInt("SELECT COUNT(*) FROM app_files;"), 1);
    o.db.closeFileSession(r.session); // takes its remaining component file along
    EXPECT_EQ(o.raw().executeInt("SELECT COUNT(*) FROM app_files;"), 0);
    o.db.closeAppInstance(r.instance);
    EXPECT_EQ(restoreRowCount(o.raw()), 0);

    // A run that exits with a session still open: the instance row takes everything along.
    const RunRecords r2 = writeRun(o.db);
    o.db.closeAppInstance(r2.instance);
    EXPECT_EQ(restoreRowCount(o.raw()), 0);
    EXPECT_EQ(o.raw().executeInt("SELECT COUNT(*) FROM sqlite_master WHERE name='files';"), 1);
}

// Runs only in the child started by KilledRunLeavesItsRowsForTheNextRun: writes a run's records,
// reports its ids on standard output and waits to be killed.
CHILD_ENTRY(MarkerDBSession, KilledRunChild)
{
    const char* path = std::getenv(childDbVariable);
    ASSERT_NE(path, nullptr);
    MarkerDB db;
    ASSERT_TRUE(db.openOrCreateFileMarkerDB(path));
    const RunRecords r = writeRun(db);
    ASSERT_GT(r.tempFile, 0);
    std::printf("\nRUN %lld %lld\n", static_cast<long long>(r.instance), static_cast<long long>(r.session));
    std::fflush(stdout);
    for (;;)
        ::pause();
}

TEST(MarkerDBSession, KilledRunLeavesItsRowsForTheNextRun)
{
    const std::string path = freshPath();
    {
        // An earlier run that ended normally: its id must not come back either.
        MarkerDB earlier;
        ASSERT_TRUE(earlier.openOrCreateFileMarkerDB(path.c_str()));
        earlier.closeAppInstance(earlier.openNewAppInstance());
    }

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(childDbVariable), QString::fromStdString(path));
    // The killed child cannot remove its private folder; let it live inside ours.
    env.insert(QStringLiteral("TMPDIR"), TestEnv::makeTempDir(QStringLiteral("childtmp")));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                ChildEntry::arguments("MarkerDBSession", "KilledRunChild"));
    ASSERT_TRUE(child.waitForStarted(30000));
    QByteArray output;
    const QRegularExpression runLine(QStringLiteral("RUN (\\d+) (\\d+)\n"));
    QRegularExpressionMatch match;
    while (!(match = runLine.match(QString::fromUtf8(output))).hasMatch()) {
        if (!child.waitForReadyRead(60000))
            break;
        output += child.readAllStandardOutput();
    }
    ASSERT_TRUE(match.hasMatch()) << output.toStdString() << child.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), SIGKILL), 0);
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    const int64_t crashedInstance = match.captured(1).toLongLong();
    const int64_t crashedSession = match.captured(2).toLongLong();

    // The next run finds the crashed run's records.
    MarkerDB next;
    ASSERT_TRUE(next.openOrCreateFileMarkerDB(path.c_str()));
    const int64_t own = next.openNewAppInstance();
    EXPECT_GT(own, crashedInstance);
    std::vector<int64_t> instances;
    ASSERT_TRUE(next.getOpenAppInstanceIDs(instances));
    EXPECT_EQ(instances, (std::vector<int64_t>{crashedInstance, own}));
    std::string created;
    EXPECT_TRUE(next.hasOpenAppInstance(crashedInstance, created));
    std::vector<int64_t> sessions;
    ASSERT_TRUE(next.getSessionsForInstance(crashedInstance, sessions));
    EXPECT_EQ(sessions, (std::vector<int64_t>{crashedSession}));

    bool modified = false;
    std::string docPath, xml;
    std::vector<MarkerDB::SessionFile> files;
    int32_t loaded = 0, recorded = 0, recordedSize = 0;
    ASSERT_TRUE(next.getFileSessionData(crashedSession, modified, docPath, xml, files, loaded, recorded, recordedSize));
    EXPECT_TRUE(modified);
    EXPECT_EQ(docPath, "/music/take 1.wav");
    EXPECT_EQ(xml, "<SessionData a=\"1\"/>");
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(recorded, 2);
    EXPECT_EQ(recordedSize, 4096);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].fileNumber, 1);
    EXPECT_FALSE(files[0].isTemp);
    EXPECT_EQ(files[1].path, "/tmp/rec'; DROP TABLE files;--.wav");
    EXPECT_TRUE(files[1].isTemp);

    // The restore attempt is counted before it starts, so a restore that crashes is not retried.
    EXPECT_EQ(next.getSessionRestoreAttempts(crashedSession), 0);
    next.incrementSessionRestoreAttempts(crashedSession);
    next.incrementSessionRestoreAttempts(crashedSession);
    EXPECT_EQ(next.getSessionRestoreAttempts(crashedSession), 2);
    next.resetSessionRestoreAttempts(crashedSession);
    EXPECT_EQ(next.getSessionRestoreAttempts(crashedSession), 0);

    // After restoring, the crashed instance is closed; the own one stays until this run ends.
    next.closeAppInstance(crashedInstance);
    ASSERT_TRUE(next.getOpenAppInstanceIDs(instances));
    EXPECT_EQ(instances, (std::vector<int64_t>{own}));
    EXPECT_EQ(MarkerDBTestAccess::connection(next).executeInt("SELECT COUNT(*) FROM app_files;"), 0);
}

TEST(MarkerDBSession, InstanceIdsAreNeverReused)
{
    OpenDb o;
    int64_t last = 0;
    for (int i = 0; i < 3; ++i) {
        const int64_t id = o.db.openNewAppInstance();
        EXPECT_GT(id, last);
        o.db.closeAppInstance(id); // the newest row is deleted every time
        last = id;
    }
    // Also not after the file was closed and opened again.
    MarkerDB reopened;
    ASSERT_TRUE(reopened.openOrCreateFileMarkerDB(o.path.c_str()));
    EXPECT_GT(reopened.openNewAppInstance(), last);
}

TEST(MarkerDBSession, RecordsAndTheirEdgeCases)
{
    OpenDb o;
    const int64_t instance = o.db.openNewAppInstance();

    std::string created = "stale";
    ASSERT_TRUE(o.db.hasOpenAppInstance(instance, created));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}$"))
                    .match(QString::fromStdString(created))
                    .hasMatch())
        << created;
    EXPECT_FALSE(o.db.hasOpenAppInstance(instance + 100, created));
    EXPECT_EQ(created, "");

    // A session needs its instance row (foreign key).
    EXPECT_EQ(o.db.openFileSession(instance + 100), 0);
    EXPECT_EQ(o.db.openAppFile(12345, 1, true, false, "/x.wav"), 0);
    EXPECT_EQ(o.db.openAppFile(o.db.openFileSession(instance), 1, true, false, nullptr), 0);

    // A missing session: true, everything emptied, both numbers -1, the size left alone.
    bool modified = false;
    std::string path = "p", xml = "x";
    std::vector<MarkerDB::SessionFile> files(3);
    int32_t loaded = 7, recorded = 7, recordedSize = 99;
    EXPECT_TRUE(o.db.getFileSessionData(424242, modified, path, xml, files, loaded, recorded, recordedSize));
    EXPECT_EQ(path, "");
    EXPECT_EQ(xml, "");
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(loaded, -1);
    EXPECT_EQ(recorded, -1);
    EXPECT_EQ(recordedSize, 99);
    EXPECT_EQ(o.db.getSessionRestoreAttempts(424242), 0);

    // Path and XML together write only the XML, the numbers and the flag.
    const int64_t session = o.db.openFileSession(instance);
    ASSERT_GT(session, 0);
    o.db.updateFileSession(session, false, "/first.wav", nullptr, 0, 0, 0);
    o.db.updateFileSession(session, true, "/ignored.wav", "<SessionData/>", 3, 4, 5);
    o.db.updateFileSession(session, false, nullptr, nullptr, 9, 9, 9); // nothing written
    ASSERT_TRUE(o.db.getFileSessionData(session, modified, path, xml, files, loaded, recorded, recordedSize));
    EXPECT_EQ(path, "/first.wav");
    EXPECT_EQ(xml, "<SessionData/>");
    EXPECT_TRUE(modified);
    EXPECT_EQ(loaded, 3);
    EXPECT_EQ(recorded, 4);
    EXPECT_EQ(recordedSize, 5);

    std::vector<int64_t> ids;
    EXPECT_FALSE(o.db.getSessionsForInstance(instance + 100, ids));
    ASSERT_TRUE(o.db.getSessionsForInstance(instance, ids));
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
}

TEST(MarkerDBSession, WithoutDatabaseEveryOperationFails)
{
    MarkerDB db;
    std::vector<int64_t> ids{1};
    std::string text = "x";
    bool modified = false;
    std::vector<MarkerDB::SessionFile> files;
    int32_t a = 0, b = 0, c = 0;
    EXPECT_EQ(db.openNewAppInstance(), -1);
    EXPECT_FALSE(db.hasOpenAppInstance(1, text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(db.getOpenAppInstanceIDs(ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(db.getSessionsForInstance(1, ids));
    EXPECT_EQ(db.openFileSession(1), 0);
    EXPECT_EQ(db.getSessionRestoreAttempts(1), 0);
    EXPECT_FALSE(db.getFileSessionData(1, modified, text, text, files, a, b, c));
    EXPECT_EQ(db.openAppFile(1, 1, true, true, "/x"), 0);
    db.closeAppInstance(1);
    db.closeFileSession(1);
    db.closeAppFile(1);
    db.incrementSessionRestoreAttempts(1);
    db.resetSessionRestoreAttempts(1);
    db.updateFileSession(1, true, "/x", "<x/>", 1, 2, 3);
}
