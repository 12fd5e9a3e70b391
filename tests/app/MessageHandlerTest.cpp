// Qt's own messages reach the program log with their category, at the level of their type; the
// warning that the display connection broke ends the process.
#include "app/MessageHandler.h"
#include "core/Logger.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLoggingCategory>

#include <cstdlib>

namespace MessageHandlerTest_detail {

Q_LOGGING_CATEGORY(testCategory, "lumarel.test")

QByteArray logAfter(int level, void (*emitMessages)())
{
    const QString path = TestEnv::makeTempDir(QStringLiteral("log")) + QStringLiteral("/log.txt");
    Logger logger;
    logger.open(QFile::encodeName(path).constData(), level, true);
    QtMessageHandler previous = qInstallMessageHandler(messageHandler);
    emitMessages();
    qInstallMessageHandler(previous);
    logger.flush();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST(MessageHandler, RoutesByTypeWithCategory)
{
    const QByteArray log = logAfter(3, [] {
        qWarning("disk almost full");
        qCWarning(testCategory) << "categorised";
        qCritical("broken");
        qInfo("informative");
        qDebug("chatty");
    });
    EXPECT_TRUE(log.contains("[Qt:default] disk almost full")) << log.constData();
    EXPECT_TRUE(log.contains("[Qt:lumarel.test] categorised"));
    EXPECT_TRUE(log.contains("[Qt:default] broken"));
    EXPECT_TRUE(log.contains("[Qt:default] informative"));
    EXPECT_FALSE(log.contains("chatty")) << "debug messages need log level 4";
    EXPECT_TRUE(log.contains("(Warning)"));
    EXPECT_TRUE(log.contains("(Error)"));
}

TEST(MessageHandler, DebugMessagesAtLevelFour)
{
    const QByteArray log = logAfter(4, [] { qDebug("chatty"); });
    EXPECT_TRUE(log.contains("[Qt:default] chatty")) << log.constData();
}

// Qt calls exit() after either warning, on the thread that gave it and often on a second thread
// at the same moment; the handler ends the process first, with Qt's exit code.
TEST(MessageHandlerDeathTest, QtsWarningsOfALostDisplayEndTheProcessAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* warning : {"The X11 connection broke (error 1). Did the X11 server die?",
                                "The X11 connection broke: I/O error (code 1)"}) {
        SCOPED_TRACE(warning);
        EXPECT_EXIT(
            {
                qInstallMessageHandler(messageHandler);
                qWarning("%s", warning);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(1), "");
    }
}

} // namespace MessageHandlerTest_detail
