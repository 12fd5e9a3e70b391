// The version service's reply: tags, pieces and build numbers.
#include "Engine/network/NewVersionChecker.h"

#include <gtest/gtest.h>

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
        {"6.9.9.6", "<version>7.0.0.5</version>", 1, "7.0.0.5"},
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
