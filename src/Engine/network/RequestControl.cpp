#include "Engine/network/RequestControl.h"

#include <QNetworkReply>

void RequestControl::cancel()
{
    wasCancelled = true;
    if (running != nullptr && !running->isFinished())
        running->abort();
}

QString RequestControl::cancelledMessage()
{
    return QStringLiteral("The request was cancelled");
}

QString RequestControl::overrunMessage(int limitMs, const QString& url)
{
    return QStringLiteral("The request did not end within %1 s: %2").arg(limitMs / 1000).arg(url);
}
