#pragma once
// A stand-in for the desktop's file manager on the session bus: owns the name
// org.freedesktop.FileManager1 on a connection of its own, answers ShowItems and records the URIs
// it was asked to show. Its object is served by a thread of its own, so a caller on the test's
// main thread may block on the call.
//
// Test processes may run in parallel on one bus; the name is taken in turn (start waits until it
// is free) and released when the fake is destroyed.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QUuid>

#include <memory>

class FakeFileManager
{
public:
    static constexpr const char* service = "org.freedesktop.FileManager1";
    static constexpr const char* path = "/org/freedesktop/FileManager1";

    FakeFileManager() : connection_(QStringLiteral("fake-file-manager-") + QUuid::createUuid().toString()) {}

    ~FakeFileManager()
    {
        QDBusConnection bus(connection_);
        if (bus.isConnected()) {
            bus.unregisterService(QLatin1String(service));
            bus.unregisterObject(QLatin1String(path));
        }
        QDBusConnection::disconnectFromBus(connection_);
        thread_.quit();
        thread_.wait();
    }

    // False when no session bus is reachable or the name could not be taken within a minute.
    // Without `serve` the fake only holds the name and answers every call with an error, as a
    // program that owns the name but offers no file-manager interface would.
    bool start(bool serve = true)
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection_);
        if (!bus.isConnected())
            return false;
        object_ = std::make_unique<Object>(this);
        thread_.start();
        object_->moveToThread(&thread_);
        if (serve && !bus.registerVirtualObject(QLatin1String(path), object_.get(), QDBusConnection::SingleNode))
            return false;
        const QDeadlineTimer deadline(60000);
        while (!bus.registerService(QLatin1String(service))) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    QStringList shownUris() const
    {
        QMutexLocker lock(&mutex_);
        return uris_;
    }
    int calls() const
    {
        QMutexLocker lock(&mutex_);
        return calls_;
    }

private:
    class Object : public QDBusVirtualObject
    {
    public:
        explicit Object(FakeFileManager* owner) : owner_(owner) {}
        QString introspect(const QString&) const override
        {
            return QStringLiteral("<interface name=\"org.freedesktop.FileManager1\">"
                                  "<method name=\"ShowItems\"><arg type=\"as\" name=\"URIs\" direction=\"in\"/>"
                                  "<arg type=\"s\" name=\"StartupId\" direction=\"in\"/></method></interface>");
        }
        bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
        {
            if (message.member() != QLatin1String("ShowItems"))
                return false;
            {
                QMutexLocker lock(&owner_->mutex_);
                ++owner_->calls_;
                owner_->uris_ += message.arguments().value(0).toStringList();
            }
            connection.send(message.createReply());
            return true;
        }

    private:
        FakeFileManager* owner_;
    };

    QString connection_;
    QThread thread_;
    std::unique_ptr<Object> object_;
    mutable QMutex mutex_;
    QStringList uris_;
    int calls_ = 0;
};
