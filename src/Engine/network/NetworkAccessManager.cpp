#include "Engine/network/NetworkAccessManager.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

namespace NetworkAccessManager_detail {
QNetworkAccessManager* shared = nullptr; // owned
bool postRoutineAdded = false;
}

QNetworkAccessManager* sharedNetworkAccessManager()
{
    using namespace NetworkAccessManager_detail;
    if (shared == nullptr) {
        shared = new QNetworkAccessManager();
        // A program that ends without its exit hook still deletes the manager while Qt is alive.
        if (!postRoutineAdded && QCoreApplication::instance() != nullptr) {
            qAddPostRoutine(&releaseSharedNetworkAccessManager);
            postRoutineAdded = true;
        }
    }
    return shared;
}

void releaseSharedNetworkAccessManager()
{
    using NetworkAccessManager_detail::shared;
    delete shared;
    shared = nullptr;
}
