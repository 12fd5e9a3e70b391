#include "LoggerTestSupport.h"

#include <QSet>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

using LoggerTestSupport::LoggerFixture;

namespace LoggerConcurrencyTestDetail {

// A standard-output stand-in whose write logs again: the nested call happens while the same thread
// is inside Logger::write and holds the logger's mutex.
struct NestingSink
{
    std::string received;
    int writes = 0;
};

ssize_t nestingWrite(void* cookie, const char* data, size_t size)
{
    auto* sink = static_cast<NestingSink*>(cookie);
    sink->received.append(data, size);
    ++sink->writes;
    logError("nested call from inside the write");
    return static_cast<ssize_t>(size);
}

// Runs `work` on its own thread; a deadlock ends the test process with a message instead of
// hanging until the test runner's timeout.
void runOrAbort(const std::function<void()>& work)
{
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread worker([&] {
        work();
        done.set_value();
    });
    if (finished.wait_for(std::chrono::minutes(2)) != std::future_status::ready) {
        std::fprintf(stderr, "logger deadlocked on a nested log call\n");
        std::_Exit(3);
    }
    worker.join();
}

} // namespace LoggerConcurrencyTestDetail

using LoggerReentrance = LoggerFixture;

TEST_F(LoggerReentrance, NestedCallOfTheWritingThreadIsDroppedWithoutDeadlock)
{
    openLog(3);
    logger->level = 4; // echo on, so the nested call comes from the standard-output write

    LoggerConcurrencyTestDetail::NestingSink sink;
    cookie_io_functions_t functions{nullptr, LoggerConcurrencyTestDetail::nestingWrite, nullptr, nullptr};
    FILE* nesting = fopencookie(&sink, "w", functions);
    ASSERT_NE(nesting, nullptr);

    LoggerConcurrencyTestDetail::runOrAbort([&] {
        FILE* saved = stdout;
        stdout = nesting;
        logMessage("outer message");
        stdout = saved;
    });
    std::fclose(nesting);

    EXPECT_EQ(sink.writes, 1);
    EXPECT_NE(sink.received.find("(Message) outer message\n"), std::string::npos);
    logger->level = 3;
    logWarning("after the nesting"); // the thread's flag was cleared again
    EXPECT_EQ(bodies(), (QStringList{"(Message) Program started", "(Message) outer message",
                                     "(Warning) after the nesting"}));
}

using LoggerThreads = LoggerFixture;

TEST_F(LoggerThreads, LinesOfManyThreadsNeverInterleaveAndNoneIsLost)
{
    openLog(3);
    constexpr int threads = 6;
    constexpr int perThread = 300;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i) {
                if (i % 2)
                    logf(LogLevel::Message, "thread %d line %d", t, i);
                else
                    logWarning("thread " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    for (std::thread& w : workers)
        w.join();

    const QStringList lines = LoggerTestSupport::fileLines(logPath);
    ASSERT_EQ(lines.size(), 1 + threads * perThread);
    QSet<QString> seen;
    for (const QString& line : lines) {
        ASSERT_TRUE(LoggerTestSupport::linePattern().match(line).hasMatch()) << line.toStdString();
        seen.insert(line.mid(LoggerTestSupport::stampLength + 10));
    }
    for (int t = 0; t < threads; ++t) {
        for (int i = 0; i < perThread; ++i)
            EXPECT_TRUE(seen.contains(QStringLiteral("thread %1 line %2").arg(t).arg(i)));
    }
}

TEST_F(LoggerThreads, LevelMayBeChangedWhileOtherThreadsLog)
{
    openLog(3);
    std::atomic<bool> stop{false};
    std::thread changer([&] {
        for (int i = 0; !stop; ++i)
            logger->level = (i % 2) ? 3 : 2;
    });
    for (int i = 0; i < 2000; ++i)
        logf(LogLevel::Warning, "warning %d", i); // passes at both levels
    stop = true;
    changer.join();
    EXPECT_EQ(LoggerTestSupport::fileLines(logPath).size(), 2001);
}

// Two running copies write one log: the first started it (its open truncates), the second
// continues it. Each copy's lines arrive whole and none is written over by the other's, long lines
// (past the stream's buffer) included.
TEST(LoggerTwoCopies, EachLineOfEachCopyArrivesWhole)
{
    const QString logPath = TestEnv::makeTempDir("two-copies") + QStringLiteral("/Lumarel.log");
    const std::string path = logPath.toStdString();
    Logger first;
    first.open(path.c_str(), LogLevel::Message, true);
    Logger second;
    second.open(path.c_str(), LogLevel::Message, false);
    constexpr int linesEach = 2000;
    const auto text = [](char copy, int i) {
        // Every tenth line is longer than the stream's buffer.
        return std::string(1, copy) + std::to_string(i) + std::string(i % 10 == 0 ? 9000 : 100, copy);
    };
    std::thread a([&] {
        for (int i = 0; i < linesEach; ++i)
            first.write(LogLevel::Message, text('a', i));
    });
    std::thread b([&] {
        for (int i = 0; i < linesEach; ++i)
            second.write(LogLevel::Message, text('b', i));
    });
    a.join();
    b.join();

    QSet<QString> expected;
    for (int i = 0; i < linesEach; ++i)
        for (const char copy : {'a', 'b'})
            expected.insert(QStringLiteral("(Message) ") + QString::fromStdString(text(copy, i)));
    int started = 0;
    int found = 0;
    for (const QString& body : LoggerTestSupport::fileBodies(logPath)) {
        if (body == QStringLiteral("(Message) Program started"))
            ++started;
        else if (expected.remove(body))
            ++found;
        else
            ADD_FAILURE() << "a line that neither copy wrote: " << body.left(80).toStdString();
    }
    EXPECT_EQ(started, 2);
    EXPECT_EQ(found, 2 * linesEach) << expected.size() << " lines missing";
}
