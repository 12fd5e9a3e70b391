#include "Engine/network/NetworkAccessManager.h"

#include <QNetworkAccessManager>

namespace NetworkAccessManager_detail {
QNetworkAccessManager* shared = nullptr; // owned
}

QNetworkAccessManager* networkAccessManager()
{
    using NetworkAccessManager_detail::shared;
    if (shared == nullptr)
        shared = new QNetworkAccessManager();
    return shared;
}

void releaseNetworkAccessManager()
{
    using NetworkAccessManager_detail::shared;
    delete shared;
    shared = nullptr;
}
