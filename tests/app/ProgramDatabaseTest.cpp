// Reading the program's database while it writes: a statement that meets the writer's lock tells
// "not yet" instead of ending the test with "database is locked", and reads the row once the
// writer is through. Other errors still reach the test.
#include "ProgramDatabase.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

namespace {

/// The rows of app_sessions named `file`, read through the helper; -1 for "not yet".
int countOf(const std::string& path, const std::string& file)
{
    int count = -1;
    const bool read = ProgramDatabase::read(path, [&](SqliteConnection& db) {
        SqliteStatement query(db, "SELECT COUNT(*) FROM app_sessions WHERE fullpath = ?;");
        query.bindText(1, file);
        if (!query.step())
            return false;
        count = query.getInt(0);
        return true;
    });
    return read ? count : -1;
}

} // namespace

TEST(ReadingTheProgramsDatabase, AReadDuringTheWritersCommitIsNotYetAndTheRowComesAfter)
{
    const std::string path = (TestEnv::makeTempDir(QStringLiteral("program-database")) + QStringLiteral("/hvMetaData.db")).toStdString();
    EXPECT_EQ(countOf(path, "take.wav"), -1) << "no database yet, and none made by the reader";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));

    SqliteConnection writer(path);
    writer.execute("CREATE TABLE app_sessions (session_id INTEGER PRIMARY KEY, fullpath TEXT);");
    // The program's commit holds the database's exclusive lock for a moment.
    writer.execute("BEGIN EXCLUSIVE;");
    writer.execute("INSERT INTO app_sessions (fullpath) VALUES ('take.wav');");
    {
        // A plain read in that moment throws: what the polls did before.
        SqliteConnection plain(path);
        EXPECT_THROW(SqliteStatement(plain, "SELECT COUNT(*) FROM app_sessions;").step(), SqliteError);
    }
    EXPECT_EQ(countOf(path, "take.wav"), -1) << "busy is not yet";
    writer.execute("COMMIT;");
    EXPECT_EQ(countOf(path, "take.wav"), 1);

    // A fault is not a moment: a statement on a table that is not there reaches the caller.
    EXPECT_THROW(ProgramDatabase::read(path, [](SqliteConnection& db) { return SqliteStatement(db, "SELECT * FROM nothing;").step(); }),
                 SqliteError);
}
