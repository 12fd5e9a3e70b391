#include "platform/DesktopUrlOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace DesktopUrlOpener_detail {

/// The last line the opener wrote to its error output; only a little is kept, however much a
/// browser started by it writes.
class ErrorTail
{
public:
    void append(const QByteArray& bytes)
    {
        text += bytes;
        if (text.size() > keep)
            text = text.right(keep);
    }
    QString lastLine() const
    {
        const QList<QByteArray> lines = text.trimmed().split('\n');
        return lines.isEmpty() ? QString() : QString::fromLocal8Bit(lines.back().trimmed());
    }

private:
    static constexpr qsizetype keep = 2048;
    QByteArray text;
};

} // namespace DesktopUrlOpener_detail

namespace DesktopUrlOpener {

bool open(const QUrl& url, QObject* context, const std::function<void(const QString& reason)>& failed)
{
    using DesktopUrlOpener_detail::ErrorTail;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        // The desktop services need a GUI application (a console process has no platform plugin).
        const bool desktop = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        if (desktop && QDesktopServices::openUrl(url))
            return true;
        if (failed)
            failed(QStringLiteral("no web browser was found"));
        return false;
    }

    // No parent: a program that ends while the opener still waits for its browser leaves both be.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    auto tail = std::make_shared<ErrorTail>();
    QObject::connect(process, &QProcess::readyReadStandardError, process,
                     [process, tail] { tail->append(process->readAllStandardError()); });
    const QPointer<QObject> guard(context);
    auto report = std::make_shared<std::function<void(const QString&)>>(failed);
    const auto tell = [guard, report](const QString& reason) {
        // Once: an opener that fails to start also reports its end.
        if (!*report || guard.isNull())
            return;
        const std::function<void(const QString&)> once = std::move(*report);
        *report = nullptr;
        once(reason);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, tail, tell, opener](int exitCode, QProcess::ExitStatus status) {
                         tail->append(process->readAllStandardError());
                         if (status != QProcess::NormalExit)
                             tell(QStringLiteral("%1 ended abnormally").arg(opener));
                         else if (exitCode != 0) {
                             const QString said = tail->lastLine();
                             tell(QStringLiteral("%1 ended with status %2%3")
                                      .arg(opener)
                                      .arg(exitCode)
                                      .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said));
                         }
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, tell, opener](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        tell(QStringLiteral("%1 could not be started: %2").arg(opener, process->errorString()));
        process->deleteLater();
    });
    process->start();
    return true;
}

} // namespace DesktopUrlOpener
