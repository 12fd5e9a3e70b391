// The table of running copies: registration, counting, which recorded instances are gone, real
// processes on one table (one of them killed, many of them starting at once), and the table's file
// going with its last holder. Each test uses a table key of its own so that test processes running
// side by side never meet.
#include "core/ProcessTable.h"

#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "common/ChildEntry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <set>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace ProcessTableTest_detail {

QString uniqueKey()
{
    return QStringLiteral("lumarel-test-processtable-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

const char* const keyVariable = "LUMAREL_PROCESSTABLE_CHILD_KEY";
// The table lives in the temporary folder, and every test process has one of its own: the other
// copies use the parent's.
const char* const folderVariable = "LUMAREL_PROCESSTABLE_CHILD_TMPDIR";
const char* const idVariable = "LUMAREL_PROCESSTABLE_CHILD_ID";
const char* const gateVariable = "LUMAREL_PROCESSTABLE_CHILD_GATE";
const qint64 childId = 4242;

// The environment of another copy of this test executable working on the table of `key`.
QProcessEnvironment otherCopyEnvironment(const QString& key)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(keyVariable), key);
    env.insert(QString::fromLatin1(folderVariable), QDir::tempPath());
    return env;
}

// In the other copy: the table key and temporary folder the parent named.
QString adoptParentsTable()
{
    qputenv("TMPDIR", qgetenv(folderVariable));
    return qEnvironmentVariable(keyVariable);
}

// Checks, when it goes (declare it first), that the table's file went with its last holder.
struct TableFileGoes {
    QString path;
    ~TableFileGoes() { EXPECT_FALSE(QFile::exists(path)) << "the table's file stayed: " << path.toStdString(); }
};

TEST(ProcessTable, RegisteredCopiesAreCountedUntilTheyExit)
{
    const QString key = uniqueKey();
    ProcessTable reader(0, false, false, key);
    EXPECT_EQ(reader.countEntries(), 0);
    EXPECT_EQ(reader.getIndex(), -1);
    EXPECT_EQ(reader.ownEntry(), nullptr);
    {
        ProcessTable first(11, false, true, key);
        auto second = std::make_unique<ProcessTable>(12, false, true, key);
        EXPECT_EQ(first.getIndex(), 0);
        EXPECT_EQ(second->getIndex(), 1);
        ASSERT_NE(second->ownEntry(), nullptr);
        EXPECT_EQ(second->ownEntry()->id, 12);
        EXPECT_GT(second->ownEntry()->lastPing, 0);
        EXPECT_EQ(reader.countEntries(), 2);
        second.reset();
        EXPECT_EQ(reader.countEntries(), 1);
        // The freed entry is taken again by the next copy.
        ProcessTable third(13, false, true, key);
        EXPECT_EQ(third.getIndex(), 1);
    }
    EXPECT_EQ(reader.countEntries(), 0);
}

// The program's copies meet under the built-in key unless the environment names another one (the
// test launcher does, for each test process).
TEST(ProcessTable, TheEnvironmentCanNameTheProgramsKey)
{
    const QByteArray launcherKey = qgetenv("LUMAREL_PROCESS_TABLE_KEY");
    EXPECT_FALSE(launcherKey.isEmpty()) << "the test launcher gives this process a table of its own";
    const QString key = uniqueKey();
    qputenv("LUMAREL_PROCESS_TABLE_KEY", key.toUtf8());
    EXPECT_EQ(ProcessTable::defaultKey(), key);
    {
        ProcessTable registered(21, false, true, key);
        EXPECT_EQ(ProcessTable(0, false, false).countEntries(), 1) << "the default table is the named one";
    }
    qputenv("LUMAREL_PROCESS_TABLE_KEY", QByteArray());
    EXPECT_EQ(ProcessTable::defaultKey(), QStringLiteral("Global\\F8816B2F-C092-4b2c-ACF1-162EA79359AF-processtable"));
    qputenv("LUMAREL_PROCESS_TABLE_KEY", launcherKey);
}

// What lies at the table's path is not a file of this user (a link planted in a shared temporary
// folder): the copy runs without a table, and says so once.
TEST(ProcessTable, ATableThatCannotBeOpenedAnswersAsEmpty)
{
    const QString key = uniqueKey();
    const QString target = TestEnv::makeTempDir() + QStringLiteral("/target");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(800, '\1'));
    }
    ASSERT_TRUE(QFile::link(target, ProcessTable::filePath(key)));
    LogCapture log;
    ProcessTable table(7, false, true, key);
    table.ping();
    EXPECT_EQ(table.getIndex(), -1);
    EXPECT_EQ(table.ownEntry(), nullptr);
    EXPECT_EQ(table.countEntries(), 0);
    EXPECT_EQ(table.addEntry(8), -1);
    std::vector<qint64> list{3, 5};
    EXPECT_TRUE(table.removeAlive(list));
    EXPECT_EQ(list, (std::vector<qint64>{3, 5}));
    std::vector<qint64> active{9};
    EXPECT_EQ(table.activeIds(active, 0), 0);
    EXPECT_TRUE(active.empty());
    const QStringList errors = log.lines(QStringLiteral("(Error)"));
    ASSERT_EQ(errors.size(), 1) << log.text().toStdString();
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("ProcessTable: could not open shared memory: "))) << errors.front().toStdString();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(800, '\1')) << "the link's target is left alone";
    QFile::remove(ProcessTable::filePath(key));
}

TEST(ProcessTable, IdFromClockGivesDistinctIds)
{
    const QString key = uniqueKey();
    ProcessTable a(0, true, true, key);
    ProcessTable b(0, true, true, key);
    EXPECT_GT(a.getOwnId(), 0);
    EXPECT_NE(a.getOwnId(), b.getOwnId());
}

TEST(ProcessTable, RemoveAliveKeepsOnlyTheGoneInstances)
{
    struct Case {
        const char* name;
        std::vector<qint64> registered; // copies refreshing their entries
        std::vector<qint64> list;
        std::vector<qint64> expected;
        bool expectedResult;
    };
    const Case cases[] = {
        {"one of three alive", {7}, {3, 7, 9}, {3, 9}, true},
        {"all alive", {3, 7, 9}, {3, 7, 9}, {}, false},
        {"none alive", {}, {3, 7, 9}, {3, 7, 9}, true},
        {"empty list", {7}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = uniqueKey();
        std::vector<std::unique_ptr<ProcessTable>> copies;
        for (qint64 id : c.registered)
            copies.push_back(std::make_unique<ProcessTable>(id, false, true, key));
        ProcessTable reader(0, false, false, key);
        std::vector<qint64> list = c.list;
        EXPECT_EQ(reader.removeAlive(list), c.expectedResult);
        EXPECT_EQ(list, c.expected);
    }
}

TEST(ProcessTable, OwnIdCountsAsAliveEvenWithoutARecentRefresh)
{
    const QString key = uniqueKey();
    ProcessTable own(21, false, false, key);
    // An entry with the own id but a time stamp of 0 (never refreshed), and a stranger's likewise.
    EXPECT_EQ(own.addEntry(21), 0);
    EXPECT_EQ(own.addEntry(22), 1);
    EXPECT_EQ(own.getIndex(), -1); // addEntry does not make the entry the own one
    std::vector<qint64> list{21, 22};
    EXPECT_TRUE(own.removeAlive(list));
    EXPECT_EQ(list, std::vector<qint64>{22});
    EXPECT_EQ(own.countEntries(), 2);

    std::vector<qint64> active{99};
    EXPECT_EQ(own.activeIds(active, 0), 0); // stale entries are not active
    EXPECT_TRUE(active.empty());
}

TEST(ProcessTable, FullTableLeavesTheCopyWithoutAnEntry)
{
    const QString key = uniqueKey();
    ProcessTable reader(0, false, false, key);
    for (int i = 0; i < ProcessTable::entryCount; ++i)
        ASSERT_EQ(reader.addEntry(100 + i), i);
    EXPECT_EQ(reader.addEntry(1000), -1);
    ProcessTable late(2000, false, true, key);
    EXPECT_EQ(late.getIndex(), -1);
    EXPECT_EQ(late.ownEntry(), nullptr);
    late.ping(); // nothing to refresh, nothing written
    EXPECT_EQ(reader.countEntries(), ProcessTable::entryCount);
}

TEST(ProcessTable, ActiveIdsListsFreshEntriesInTableOrder)
{
    const QString key = uniqueKey();
    ProcessTable a(31, false, true, key);
    ProcessTable b(32, false, true, key);
    std::vector<qint64> ids;
    EXPECT_EQ(a.activeIds(ids, 0), 2);
    EXPECT_EQ(ids, (std::vector<qint64>{31, 32}));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    b.ping();
    EXPECT_EQ(a.activeIds(ids, 1000), 1); // only the entry refreshed within the last second
    EXPECT_EQ(ids, std::vector<qint64>{32});
}

// The other copy: registers on the parent's table and refreshes its entry until it is killed.
CHILD_ENTRY(ProcessTableTest, OtherCopyRefreshesUntilKilled)
{
    const QString key = adoptParentsTable();
    ASSERT_FALSE(key.isEmpty());
    ProcessTable table(childId, false, true, key);
    ASSERT_GE(table.getIndex(), 0);
    for (int i = 0; i < 600; ++i) { // bounded: 60 s
        table.ping();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

template <typename Condition>
bool waitFor(Condition condition, int seconds)
{
    for (int i = 0; i < seconds * 20; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Starts the other copy on the table of `key` and waits until its entry is there.
void startOtherCopy(QProcess& child, const QString& key, ProcessTable& watcher, int entriesWhenRegistered)
{
    child.setProcessEnvironment(otherCopyEnvironment(key));
    child.start(QCoreApplication::applicationFilePath(),
                ChildEntry::arguments("ProcessTableTest", "OtherCopyRefreshesUntilKilled"));
    ASSERT_TRUE(child.waitForStarted(30000));
    ASSERT_TRUE(waitFor([&] { return watcher.countEntries() == entriesWhenRegistered; }, 30))
        << "the other copy never registered";
}

TEST(ProcessTable, AKilledCopyDropsOutOfTheAliveSetButStillCounts)
{
    const QString key = uniqueKey();
    TableFileGoes fileGoes{ProcessTable::filePath(key)};
    ProcessTable parent(1, false, true, key);

    QProcess child;
    ASSERT_NO_FATAL_FAILURE(startOtherCopy(child, key, parent, 2));
    std::vector<qint64> list{childId};
    EXPECT_FALSE(parent.removeAlive(list)) << "a refreshing copy is alive";

    child.kill(); // SIGKILL: no destructor clears the entry
    ASSERT_TRUE(child.waitForFinished(10000));

    const bool dropped = waitFor([&] {
        std::vector<qint64> l{childId};
        return parent.removeAlive(l) && l == std::vector<qint64>{childId};
    }, 10);
    EXPECT_TRUE(dropped) << "the killed copy still counted as alive after 10 s";
    EXPECT_EQ(parent.countEntries(), 2) << "its entry stays while the segment is held";
}

// A copy killed while it was the table's last holder leaves the table behind; the next copy to open
// it finds only itself there, and the table goes with the last of the copies after it.
TEST(ProcessTable, ATableLeftByAKilledLastHolderStartsEmpty)
{
    const QString key = uniqueKey();
    TableFileGoes fileGoes{ProcessTable::filePath(key)};
    QProcess child;
    {
        ProcessTable watcher(0, false, false, key);
        ASSERT_NO_FATAL_FAILURE(startOtherCopy(child, key, watcher, 1));
    }
    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));

    ProcessTable next(7, false, true, key);
    EXPECT_EQ(next.countEntries(), 1);
    EXPECT_EQ(next.getIndex(), 0) << "the gone copy's entry is free again";
    ProcessTable another(8, false, true, key);
    EXPECT_EQ(another.countEntries(), 2) << "a table a running copy holds keeps its entries";
}

struct StartingCopy {
    QProcess process;
    QByteArray output;

    // The number after `word` on a line of the copy's output, once it is there.
    std::optional<int> waitForLine(const char* word)
    {
        const QRegularExpression line(QStringLiteral("\n%1 ?(-?\\d*)\n").arg(QLatin1String(word)));
        for (int i = 0; i < 600; ++i) { // bounded: 60 s
            const QRegularExpressionMatch match = line.match(QString::fromLatin1(output));
            if (match.hasMatch())
                return match.captured(1).toInt();
            if (!process.waitForReadyRead(100) && process.state() == QProcess::NotRunning)
                break;
            output += process.readAllStandardOutput();
        }
        return std::nullopt;
    }
};

// Copies starting at one moment each take an entry of their own under the table's one lock, while
// the copies of the round before close; and no table is left once the last of them is gone.
TEST(ProcessTable, CopiesStartingTogetherAreEachListedOnce)
{
    constexpr int copies = 16;
    constexpr int rounds = 50;
    const QString key = uniqueKey();
    TableFileGoes fileGoes{ProcessTable::filePath(key)};
    const QString gatePath = QDir::tempPath() + QStringLiteral("/gate");
    const int gate = ::open(QFile::encodeName(gatePath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(gate, 0);
    QProcessEnvironment env = otherCopyEnvironment(key);
    env.insert(QString::fromLatin1(gateVariable), gatePath);

    std::vector<std::unique_ptr<StartingCopy>> closing; // the round before, told to close
    auto finishClosing = [&] {
        for (auto& copy : closing) {
            ASSERT_TRUE(copy->process.waitForFinished(60000));
            EXPECT_EQ(copy->process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(copy->process.exitCode(), 0) << copy->output.toStdString();
        }
        closing.clear();
    };
    // The small program is built beside the test executable.
    const QString copyProgram =
        QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/lumarel_process_table_copy");
    ASSERT_TRUE(QFileInfo(copyProgram).isExecutable()) << copyProgram.toStdString();
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(::flock(gate, LOCK_EX), 0);
        std::vector<std::unique_ptr<StartingCopy>> started;
        std::vector<qint64> ids;
        for (int i = 0; i < copies; ++i) {
            ids.push_back(1000 * (round + 1) + i);
            auto& copy = *started.emplace_back(std::make_unique<StartingCopy>());
            env.insert(QString::fromLatin1(idVariable), QString::number(ids.back()));
            copy.process.setProcessEnvironment(env);
            copy.process.start(copyProgram);
        }
        for (auto& copy : started)
            ASSERT_TRUE(copy->waitForLine("WAITING").has_value()) << copy->output.toStdString();
        // The copies of the round before leave while these arrive.
        for (auto& copy : closing)
            copy->process.closeWriteChannel();
        ASSERT_EQ(::flock(gate, LOCK_UN), 0);

        std::vector<int> indexes;
        for (auto& copy : started) {
            const std::optional<int> index = copy->waitForLine("INDEX");
            ASSERT_TRUE(index.has_value()) << copy->output.toStdString();
            indexes.push_back(*index);
        }
        ASSERT_NO_FATAL_FAILURE(finishClosing());

        const std::set<int> distinct(indexes.begin(), indexes.end());
        EXPECT_EQ(distinct.size(), indexes.size()) << "two copies took one entry: " << testing::PrintToString(indexes);
        EXPECT_GE(*distinct.begin(), 0);
        ProcessTable reader(0, false, false, key);
        std::vector<qint64> listed;
        EXPECT_EQ(reader.activeIds(listed, 0), copies);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, ids) << "every copy of this round, each once, and none of the round before";
        EXPECT_EQ(reader.countEntries(), copies);
        closing = std::move(started);
        if (HasFailure())
            break;
    }
    for (auto& copy : closing)
        copy->process.closeWriteChannel();
    finishClosing();
    ::close(gate);
}

} // namespace ProcessTableTest_detail
