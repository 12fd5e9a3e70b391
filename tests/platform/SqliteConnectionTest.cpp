// The SQLite layer: bound values stay data, failures carry SQLite's message and code, transactions
// roll back unless committed, and a busy timeout waits for another connection's lock.
#include "common/TestMain.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteError.h"
#include "platform/sqlite/SqliteStatement.h"
#include "platform/sqlite/SqliteTransaction.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace SqliteConnectionTest_detail {

std::string tempDb(const char* name)
{
    return (TestEnv::makeTempDir(QStringLiteral("sqlite")) + QLatin1Char('/') + QLatin1String(name)).toStdString();
}

// The SqliteError a callable raises (a default one when it raises nothing).
template <typename F>
SqliteError errorOf(F&& f)
{
    try {
        f();
    } catch (const SqliteError& e) {
        return e;
    }
    return SqliteError("no error", SQLITE_OK);
}


TEST(SqliteConnectionTest, BoundValuesRoundTripAndStayData)
{
    SqliteConnection db(tempDb("bind.db"));
    db.execute("CREATE TABLE t (i INTEGER, j INTEGER, d REAL, s TEXT, b BLOB, n TEXT);");

    const std::vector<std::string> texts = {
        "plain",
        "it's \"quoted\"",
        "x'); DROP TABLE t; --",
        "'; DROP TABLE t; SELECT '",
        std::string("nul\0inside", 10),
        "\xC3\x9C" "ber \xE2\x82\xAC",
        "",
    };
    const std::vector<std::uint8_t> blob = {0, 1, 2, 0xff, 0, 39, 59};
    SqliteStatement insert(db, "INSERT INTO t (i, j, d, s, b, n) VALUES (?,?,?,?,?,?);");
    for (const std::string& text : texts) {
        insert.bindInt(1, std::numeric_limits<int32_t>::min())
            .bindInt64(2, std::numeric_limits<int64_t>::max())
            .bindDouble(3, -0.125)
            .bindText(4, text)
            .bindBlob(5, blob.data(), blob.size())
            .bindNull(6);
        insert.execute();
    }

    EXPECT_EQ(db.executeInt("SELECT COUNT(*) FROM sqlite_master WHERE name='t';"), 1) << "the table survived";
    SqliteStatement select(db, "SELECT i, j, d, s, b, n FROM t ORDER BY rowid;");
    size_t row = 0;
    while (select.step()) {
        ASSERT_LT(row, texts.size());
        EXPECT_EQ(select.getInt(0), std::numeric_limits<int32_t>::min());
        EXPECT_EQ(select.getInt64(1), std::numeric_limits<int64_t>::max());
        EXPECT_EQ(select.getDouble(2), -0.125);
        EXPECT_EQ(select.getText(3), texts[row]);
        EXPECT_FALSE(select.isNull(3)) << "an empty text is not NULL";
        EXPECT_EQ(select.getBlob(4), blob);
        EXPECT_TRUE(select.isNull(5));
        EXPECT_EQ(select.getText(5), "");
        ++row;
    }
    EXPECT_EQ(row, texts.size());

    // A bound search value is compared as text, never parsed as SQL.
    SqliteStatement find(db, "SELECT COUNT(*) FROM t WHERE s = ?;");
    find.bindText(1, "x'); DROP TABLE t; --");
    EXPECT_EQ(find.executeInt(), 1);
    find.bindText(1, "x' OR '1'='1");
    EXPECT_EQ(find.executeInt(), 0);
}

TEST(SqliteConnectionTest, FailuresCarrySqliteMessageAndCode)
{
    SqliteConnection db(tempDb("errors.db"));
    db.execute("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT NOT NULL);");

    struct Case {
        const char* name;
        std::function<void()> run;
        std::string messagePart;
        int primaryCode;
    };
    const std::vector<Case> cases = {
        {"syntax", [&] { SqliteStatement(db, "SELEC 1"); }, "syntax error", SQLITE_ERROR},
        {"missing table", [&] { db.execute("SELECT * FROM nope;"); }, "no such table: nope", SQLITE_ERROR},
        {"no row", [&] { db.executeInt("SELECT k FROM t WHERE k = 42;"); }, "nothing to read", SQLITE_DONE},
        {"two statements", [&] { SqliteStatement(db, "SELECT 1; DROP TABLE t;"); }, "more than one statement", SQLITE_MISUSE},
        {"bad index", [&] { SqliteStatement(db, "SELECT ?;").bindInt(2, 1); }, "column index out of range", SQLITE_RANGE},
        {"constraint", [&] { SqliteStatement s(db, "INSERT INTO t (k, v) VALUES (1, NULL);"); s.execute(); },
         "NOT NULL constraint failed: t.v", SQLITE_CONSTRAINT},
    };
    for (const Case& c : cases) {
        const SqliteError e = errorOf(c.run);
        EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << c.name << ": " << e.what();
        EXPECT_EQ(e.primaryCode(), c.primaryCode) << c.name;
    }
    EXPECT_EQ(db.executeInt("SELECT COUNT(*) FROM sqlite_master WHERE name='t';"), 1);

    SqliteConnection closed;
    EXPECT_STREQ(errorOf([&] { closed.execute("SELECT 1;"); }).what(), "database is not open");

    // A folder that cannot exist: the message names the path.
    const std::string bad = tempDb("file") + "/below-a-file/x.db";
    QFile(QString::fromStdString(bad.substr(0, bad.find("/below-a-file")))).open(QIODevice::WriteOnly);
    const SqliteError openError = errorOf([&] { SqliteConnection c(bad); });
    EXPECT_EQ(std::string(openError.what()).rfind("unable to open database " + bad, 0), 0u) << openError.what();
}

TEST(SqliteConnectionTest, FileThatIsNotADatabaseIsReportedAsUnusable)
{
    const std::string path = tempDb("garbage.db");
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    SqliteConnection db(path); // SQLite reads the file only at the first statement
    const SqliteError e = errorOf([&] { db.execute("CREATE TABLE IF NOT EXISTS a (x);"); });
    EXPECT_TRUE(e.isUnusableFile()) << e.what();
    EXPECT_FALSE(e.isBusy());
}

TEST(SqliteConnectionTest, TransactionRollsBackUnlessCommitted)
{
    SqliteConnection db(tempDb("tx.db"));
    db.execute("CREATE TABLE t (v INTEGER);");
    {
        SqliteTransaction tx(db);
        db.execute("INSERT INTO t VALUES (1);");
    }
    EXPECT_EQ(db.executeInt("SELECT COUNT(*) FROM t;"), 0) << "destroyed uncommitted";
    try {
        SqliteTransaction tx(db);
        db.execute("INSERT INTO t VALUES (2);");
        db.execute("INSERT INTO nope VALUES (3);");
        tx.commit();
    } catch (const SqliteError&) {
    }
    EXPECT_EQ(db.executeInt("SELECT COUNT(*) FROM t;"), 0) << "a failure inside rolls everything back";
    {
        SqliteTransaction tx(db);
        db.execute("INSERT INTO t VALUES (4);");
        tx.commit();
        EXPECT_FALSE(tx.isActive());
    }
    EXPECT_EQ(db.executeInt("SELECT COUNT(*) FROM t;"), 1);
    EXPECT_EQ(db.executeInt64("SELECT v FROM t;"), 4);
    SqliteStatement insert(db, "INSERT INTO t VALUES (5);");
    insert.execute();
    EXPECT_EQ(db.lastInsertRowId(), 2);
    EXPECT_EQ(db.changes(), 1);
}

TEST(SqliteConnectionTest, BusyTimeoutWaitsForAnotherConnectionsLock)
{
    const std::string path = tempDb("busy.db");
    SqliteConnection holder(path);
    holder.execute("CREATE TABLE t (v INTEGER);");
    holder.execute("BEGIN EXCLUSIVE;");
    holder.execute("INSERT INTO t VALUES (7);");

    SqliteConnection other(path);
    const SqliteError e = errorOf([&] { other.executeInt("SELECT COUNT(*) FROM t;"); });
    EXPECT_TRUE(e.isBusy()) << "without a timeout the lock fails at once: " << e.what();

    other.setBusyTimeout(60000);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        holder.execute("COMMIT;");
    });
    // Waits for the commit instead of failing, then sees the committed row.
    EXPECT_EQ(other.executeInt("SELECT COUNT(*) FROM t;"), 1);
    release.join();
}

} // namespace SqliteConnectionTest_detail
