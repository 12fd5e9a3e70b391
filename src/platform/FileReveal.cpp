#include "platform/FileReveal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>
#include <QUrl>

#include <optional>

namespace FileReveal_detail {

using FileReveal::Result;

// Asks the file-manager service; no value when the bus or the service is not there.
std::optional<Result> askFileManager(const QString& absolutePath)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(FileReveal::serviceName),
                                                       QLatin1String(FileReveal::objectPath),
                                                       QLatin1String(FileReveal::interfaceName),
                                                       QStringLiteral("ShowItems"));
    const QString uri = QUrl::fromLocalFile(absolutePath).toString(QUrl::FullyEncoded);
    call << QStringList{uri} << QString(); // the items and an empty start-up id
    const QDBusMessage reply = bus.call(call, QDBus::Block, FileReveal::callTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return Result::ShownByFileManager;
    // A file manager that is slow to answer is still showing the file; opening the folder as
    // well would give the user a second window.
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply"))
        return Result::ShownByFileManager;
    return std::nullopt;
}

Result openFolder(const QString& absolutePath)
{
    // The desktop services need a GUI application (a console process has no platform plugin).
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return Result::Failed;
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(absolutePath).absolutePath());
    if (QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(app, [folder] { QDesktopServices::openUrl(folder); }, Qt::QueuedConnection);
        return Result::OpenedFolder;
    }
    return QDesktopServices::openUrl(folder) ? Result::OpenedFolder : Result::Failed;
}

} // namespace FileReveal_detail

namespace FileReveal {

Result showInFileManager(const QString& absolutePath)
{
    const QFileInfo fi(absolutePath);
    if (absolutePath.isEmpty() || (!fi.exists() && !fi.isSymLink()))
        return Result::NotFound;
    if (const auto shown = FileReveal_detail::askFileManager(fi.absoluteFilePath()))
        return *shown;
    return FileReveal_detail::openFolder(fi.absoluteFilePath());
}

} // namespace FileReveal
