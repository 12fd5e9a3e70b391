// Two running copies of the program on one database file: a copy that meets the other's write
// lock waits for it (busy timeout), and a lock that outlasts the wait never makes it move the
// file aside. The second copy is this test program run again as a child process.
#include "MarkerDBOpenTestSupport.h"

#include "common/LogCapture.h"

#include "core/IO.h"
#include "platform/sqlite/SqliteError.h"
#include "platform/sqlite/SqliteTransaction.h"
#include "common/ChildEntry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace MarkerDBOpenTwoProcessesTest_detail {

using namespace MarkerDBTestSupport;

const char* const dbVariable = "LUMAREL_MARKERDB_CHILD_DB";

// Waits (bounded) until a file exists; the other process creates it.
bool waitForFile(const std::string& path, int seconds = 60)
{
    for (int i = 0; i < seconds * 50; ++i) {
        if (IO::fileExists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The other copy: opens the database, writes a row inside an exclusive transaction and holds
// the lock until the parent creates "<db>.release"; "<db>.ready" tells the parent it holds it.
class OtherCopy
{
public:
    explicit OtherCopy(const std::string& dbPath) : db(dbPath)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(dbVariable), QString::fromStdString(dbPath));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationFilePath(),
                      ChildEntry::arguments("MarkerDBOpenTwoProcessesTest", "OtherCopyHoldsWriteLock"));
    }
    ~OtherCopy()
    {
        release();
        if (!process.waitForFinished(60000))
            process.kill();
    }
    bool holdsLock() { return process.waitForStarted(30000) && waitForFile(db + ".ready"); }
    void release() { writeFile(db + ".release", "go"); }
    bool finishedWell()
    {
        release();
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }
    QByteArray output() { return process.readAll(); }

private:
    std::string db;
    QProcess process;
};

int rowsWrittenByOtherCopy(MarkerDB& db)
{
    return MarkerDBTestAccess::connection(db).executeInt(
        "SELECT COUNT(*) FROM app_sessions WHERE fullpath='written by the other copy';");
}

QStringList folderEntries(const std::string& path)
{
    return QDir(QString::fromStdString(IO::absolutePath(path))).entryList({QStringLiteral("hvMetaData*.db")});
}


// Runs only in the child started above.
CHILD_ENTRY(MarkerDBOpenTwoProcessesTest, OtherCopyHoldsWriteLock)
{
    const char* path = std::getenv(dbVariable);
    ASSERT_NE(path, nullptr);
    MarkerDB db;
    ASSERT_TRUE(db.openOrCreateFileMarkerDB(path));
    SqliteConnection& c = MarkerDBTestAccess::connection(db);
    {
        SqliteTransaction lock(c, SqliteTransaction::Mode::Exclusive);
        c.execute("INSERT INTO app_instances (process_id) VALUES (900);"
                  "INSERT INTO app_sessions (session_id, process_id, fullpath) "
                  "VALUES (901, 900, 'written by the other copy');");
        ASSERT_TRUE(writeFile(std::string(path) + ".ready", "locked"));
        ASSERT_TRUE(waitForFile(std::string(path) + ".release"));
        lock.commit();
    }
    // This copy goes on working after the other one opened the file.
    EXPECT_EQ(c.executeInt("SELECT COUNT(*) FROM app_sessions WHERE session_id=901;"), 1);
}

TEST(MarkerDBOpenTwoProcessesTest, OpenWaitsForTheOtherCopysLock)
{
    const std::string path = freshPath();
    OtherCopy other(path);
    ASSERT_TRUE(other.holdsLock()) << other.output().toStdString();
    {
        // The lock is really held: a connection that does not wait fails at once.
        SqliteConnection probe(path);
        EXPECT_THROW(probe.executeInt("SELECT COUNT(*) FROM meta;"), SqliteError);
    }
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.release();
    });
    MarkerDB db;
    const bool opened = db.openOrCreateFileMarkerDB(path.c_str());
    releaser.join();
    ASSERT_TRUE(opened);
    EXPECT_EQ(rowsWrittenByOtherCopy(db), 1) << "opened after the other copy's commit";
    // Both copies keep working on the same file.
    MarkerDBTestAccess::connection(db).execute(
        "INSERT INTO app_instances (process_id) VALUES (1000);");
    EXPECT_TRUE(other.finishedWell()) << other.output().toStdString();
    EXPECT_EQ(folderEntries(path), QStringList{QStringLiteral("hvMetaData.db")}) << "nothing moved aside";
}

TEST(MarkerDBOpenTwoProcessesTest, LockOutlastingTheWaitMovesNothingAside)
{
    const std::string path = freshPath();
    OtherCopy other(path);
    ASSERT_TRUE(other.holdsLock()) << other.output().toStdString();

    LogCapture log;
    MarkerDB db;
    db.setBusyTimeout(50);
    EXPECT_FALSE(db.openOrCreateFileMarkerDB(path.c_str()));
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(db.openFailedOnLock());
    EXPECT_EQ(folderEntries(path), QStringList{QStringLiteral("hvMetaData.db")}) << "the user's markers stay";
    // The wait is announced before it begins, and its end says why the database is missing.
    const QStringList lines = log.lines();
    ASSERT_GE(lines.size(), 2) << log.text().toStdString();
    EXPECT_EQ(lines.at(0),
              QStringLiteral("MarkerDB file '%1' is locked by another program: waiting up to 0.05 s for it.")
                  .arg(QString::fromStdString(path)));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Error opening database file "))) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral("database is locked"))) << lines.at(1).toStdString();

    ASSERT_TRUE(other.finishedWell()) << other.output().toStdString();
    ASSERT_TRUE(db.openOrCreateFileMarkerDB(path.c_str()));
    EXPECT_FALSE(db.openFailedOnLock());
    EXPECT_EQ(rowsWrittenByOtherCopy(db), 1);
}

} // namespace MarkerDBOpenTwoProcessesTest_detail
