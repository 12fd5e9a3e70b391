// The process-wide network access manager.
#include "Engine/network/NetworkAccessManager.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QPointer>

TEST(NetworkAccessManagerShared, CreatedOnceReleasedAndCreatedAgain)
{
    QNetworkAccessManager* first = sharedNetworkAccessManager();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sharedNetworkAccessManager(), first);

    QPointer<QNetworkAccessManager> watch(first);
    releaseSharedNetworkAccessManager();
    EXPECT_TRUE(watch.isNull());
    releaseSharedNetworkAccessManager(); // nothing left to delete

    QPointer<QNetworkAccessManager> second(sharedNetworkAccessManager());
    ASSERT_FALSE(second.isNull());
    releaseSharedNetworkAccessManager();
    EXPECT_TRUE(second.isNull());
}
