// The version service's reply: tags, pieces, the comparison of whole versions, and what a reply
// without tags leaves in the log.
#include "Engine/network/NewVersionChecker.h"

#include <gtest/gtest.h>

#include <QString>

TEST(NewVersionCheckerReply, ResultsAsTabulated)
{
    struct Case {
        const char* running;
        QByteArray reply;
        int result;
        QByteArray release; // "-" when untouched
    };
    const Case cases[] = {
        {"6.1.0.200", "<x><version>6.1.0.200</version></x>", 1, "6.1.0.200"},
        {"6.1.0.199", "<version>6.1.0.200</version>", 0, "6.1.0.200"},
        {"6.1.0.201", "<version>6.1.0.200</version>", 1, "6.1.0.200"},
        // The four numbers count in their order, each as a whole number.
        {"6.9.9.6", "<version>7.0.0.5</version>", 0, "7.0.0.5"},
        {"6.0.1.10106", "<version>99.0.0.9999</version>", 0, "99.0.0.9999"},
        {"6.0.1.10106", "<version>6.0.1.10106</version>", 1, "6.0.1.10106"},
        {"6.1.0.0", "<version>6.0.9.9999</version>", 1, "6.0.9.9999"},
        {"6.0.10.1", "<version>6.0.9.2</version>", 1, "6.0.9.2"},
        {"6.0.1.10106", "<version>6.0.1.99999999999999999999</version>", 0, "6.0.1.99999999999999999999"},
        {"6.1.0.200", "<VERSION>6.1.0.300</VERSION>", 2, "-"},
        {"6.1.0.200", "<version>6.1.0.300", 2, "-"},
        {"6.1.0.200", "</version><version>6.1.0.300</version>", 2, "-"},
        {"6.1.0.200", "<version>6.1.0</version>", 2, "6.1.0"},
        {"6.1.0.200", "<version>6..1.0.300</version>", 0, "6..1.0.300"},
        {"6.1.0.200", "<version> 6.1.0.200 </version>", 1, " 6.1.0.200 "},
        {"6.1.0.1", "<version>6.1.0.2a</version>", 0, "6.1.0.2a"},
        {"6.1.0.1", "<version>6.1.0.a2</version>", 1, "6.1.0.a2"},
    };
    for (const Case& c : cases) {
        QByteArray reply = c.reply;
        QByteArray release = "-";
        EXPECT_EQ(NewVersionChecker::handleResult(c.running, reply, release), c.result) << c.reply.constData();
        EXPECT_EQ(release, c.release) << c.reply.constData();
        if (c.release != "-") {
            EXPECT_EQ(reply, c.release);
        }
    }
}

// A huge reply without tags (zero bytes, as a broken service sent) leaves a short excerpt in the
// log, not the reply written out byte by byte.
TEST(NewVersionCheckerReply, AReplyWithoutTagsIsLoggedAsAShortExcerpt)
{
    static qsizetype logged = 0;
    logged = 0;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { logged += message.size(); });
    QByteArray reply(20 * 1024 * 1024, '\0');
    QByteArray release = "-";
    EXPECT_EQ(NewVersionChecker::handleResult("6.0.1.10106", reply, release), 2);
    QByteArray between = "<version>" + QByteArray(5 * 1024 * 1024, 'x') + "</version>";
    EXPECT_EQ(NewVersionChecker::handleResult("6.0.1.10106", between, release), 2);
    qInstallMessageHandler(previous);
    EXPECT_GT(logged, 0);
    EXPECT_LT(logged, 2000);
}
