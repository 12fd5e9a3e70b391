// SIGTERM and SIGINT reach the event loop as a request to quit; a second signal ends the process.
#include "core/QuitSignalHandler.h"

#include "common/TestMain.h"
#include "core/Logger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <csignal>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace QuitSignalHandlerTest_detail {

template <typename Predicate>
bool processEventsUntil(Predicate predicate, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!predicate() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return predicate();
}

void (*dispositionOf(int signalNumber))(int)
{
    struct sigaction current{};
    ::sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}

// A test started from a background job inherits SIGINT ignored; these tests start from the default.
void useDefaultDispositions()
{
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
}

TEST(QuitSignalHandler, TheFirstSignalBecomesOneQuitRequestOnTheEventLoop)
{
    useDefaultDispositions();
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        {
            QuitSignalHandler handler;
            ASSERT_TRUE(handler.isInstalled());
            std::vector<int> requests;
            QObject::connect(&handler, &QuitSignalHandler::quitRequested, [&](int s) { requests.push_back(s); });

            ASSERT_EQ(::raise(signalNumber), 0); // the process lives on
            EXPECT_EQ(QuitSignalHandler::receivedSignal(), signalNumber)
                << "code that runs before the event loop can see the request";
            EXPECT_TRUE(requests.empty()) << "the request is handled by the event loop, not in the handler";
            ASSERT_TRUE(processEventsUntil([&] { return !requests.empty(); }));
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            EXPECT_EQ(requests, std::vector<int>{signalNumber}) << "asked once";
        }
        EXPECT_EQ(dispositionOf(signalNumber), SIG_DFL) << "the previous disposition is back";
    }
}

// The start-up asks just before its event loop: a signal that came while the window was being
// shown ends the program without the loop, and the log still tells why, once.
TEST(QuitSignalHandler, ASignalBeforeTheEventLoopIsTakenAndLoggedOnce)
{
    useDefaultDispositions();
    const QString logPath = TestEnv::makeTempDir(QStringLiteral("quit")) + QStringLiteral("/quit.log");
    Logger::instance().open(logPath.toUtf8().constData(), LogLevel::Message, true);
    {
        QuitSignalHandler handler;
        std::vector<int> requests;
        QObject::connect(&handler, &QuitSignalHandler::quitRequested, [&](int s) { requests.push_back(s); });
        EXPECT_FALSE(handler.takeSignalBeforeEventLoop()) << "no signal yet: the loop runs";

        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_TRUE(handler.takeSignalBeforeEventLoop());
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        EXPECT_TRUE(requests.empty()) << "the taken signal is not requested again";
    }
    Logger::instance().flush();
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count("Received signal 15: quitting."), 1);
    Logger::instance().level = 0;
}

TEST(QuitSignalHandler, ASignalIgnoredAtStartStaysIgnored)
{
    // A program started in the background or under nohup inherits SIGINT (or SIGTERM) ignored.
    useDefaultDispositions();
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before{};
    ::sigaction(SIGINT, &ignore, &before);
    {
        QuitSignalHandler handler;
        EXPECT_EQ(dispositionOf(SIGINT), SIG_IGN);
        EXPECT_NE(dispositionOf(SIGTERM), SIG_IGN) << "the other signal is still handled";
    }
    EXPECT_EQ(dispositionOf(SIGINT), SIG_IGN);
    ::sigaction(SIGINT, &before, nullptr);
}

TEST(QuitSignalHandlerDeathTest, ASecondSignalEndsTheProcessAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first signal's request is never handled (no event loop runs): the program is "stuck in
    // its shutdown", and the second signal must still end it, by the signal.
    EXPECT_EXIT(
        {
            useDefaultDispositions();
            QuitSignalHandler handler;
            ::raise(SIGTERM);
            ::raise(SIGINT);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
}

} // namespace QuitSignalHandlerTest_detail
