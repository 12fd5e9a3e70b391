// The process-wide network access manager.
#include "Engine/network/NetworkAccessManager.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QPointer>

TEST(NetworkAccessManagerShared, CreatedOnceReleasedAndCreatedAgain)
{
    QNetworkAccessManager* first = networkAccessManager();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(networkAccessManager(), first);

    QPointer<QNetworkAccessManager> watch(first);
    releaseNetworkAccessManager();
    EXPECT_TRUE(watch.isNull());
    releaseNetworkAccessManager(); // nothing left to delete

    QPointer<QNetworkAccessManager> second(networkAccessManager());
    ASSERT_FALSE(second.isNull());
    releaseNetworkAccessManager();
    EXPECT_TRUE(second.isNull());
}
