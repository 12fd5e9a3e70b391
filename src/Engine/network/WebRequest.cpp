#include "Engine/network/WebRequest.h"

#include "Engine/network/NetworkAccessManager.h"
#include "Engine/network/RequestControl.h"
#include "core/Logger.h"
#include "platform/process/ChildProcessDeath.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QProcess>
#include <QSslError>
#include <QThread>
#include <QThreadStorage>
#include <QTimer>

#include <memory>

namespace WebRequest_detail {

constexpr const char* curlProgram = "/usr/bin/curl";
constexpr int curlWaitMs = 30000;

// Managers of threads other than the main one; each is deleted when its thread ends.
QThreadStorage<QNetworkAccessManager*>& threadManagers()
{
    static QThreadStorage<QNetworkAccessManager*> managers;
    return managers;
}

QJsonObject topLevelObject(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    return document.isObject() ? document.object() : QJsonObject();
}

// The signals every Qt POST logs while it runs.
void logReplySignals(QNetworkReply* reply)
{
    QObject::connect(reply, &QNetworkReply::finished, reply, [] { logMessage("Received finished signal"); });
    QObject::connect(reply, &QNetworkReply::errorOccurred, reply, [](QNetworkReply::NetworkError code) {
        logError(QString("Network error: %1").arg(int(code)));
    });
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [](const QList<QSslError>& errors) {
        for (const QSslError& error : errors)
            logError(QString("SSL error: %1").arg(error.errorString()));
    });
}

// The network layer ends a reply whose transfer time-out struck as cancelled (or, in later Qt
// versions, as timed out); nothing else cancels these replies.
bool endedByTransferTimeout(const QNetworkReply* reply)
{
    return reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError;
}

// The text for an answer whose status is not a success, or an empty text for a success (2xx) or
// an answer without an HTTP status.
QString statusFailure(const QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return QString();
    const int code = status.toInt();
    if (code >= 200 && code <= 299)
        return QString();
    if (code >= 300 && code <= 399) {
        const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        return QString("The service redirected the request (HTTP %1) to '%2'; the request was not sent there")
            .arg(code)
            .arg(reply->url().resolved(target).toString());
    }
    return QString("The service answered with HTTP status %1").arg(code);
}

// Waits for a POST's reply and turns the outcome into the result, "errMsg" and the raw reply.
bool finishPost(QNetworkReply* reply, const QString& url, QJsonObject& replyObject, QByteArray* rawReply, int limitMs,
                bool logEmptyBody, RequestControl* control = nullptr)
{
    WebRequest::limitReplySize(reply, WebRequest::maxReplyBytes);
    const bool ended = WebRequest::waitForReply(reply, limitMs, control);
    if (control != nullptr && (control->cancelled() || control->overran())) {
        const QString message = control->cancelled() ? RequestControl::cancelledMessage()
                                                     : RequestControl::overrunMessage(control->totalLimitMs(), url);
        logError(message);
        replyObject["errMsg"] = message;
        return false;
    }
    if (ended && WebRequest::replyTooLarge(reply)) {
        const QString message = WebRequest::tooLargeMessage(WebRequest::maxReplyBytes, url);
        logError(message);
        replyObject["errMsg"] = message;
        return false;
    }
    if (!ended || endedByTransferTimeout(reply)) {
        const QString message = WebRequest::timeoutMessage(limitMs, url);
        qWarning("%s", qPrintable(message));
        logError(message);
        replyObject["errMsg"] = message;
        return false;
    }
    if (reply->error() != QNetworkReply::NoError) {
        replyObject["errMsg"] = reply->errorString();
        logError(QString("Network Error: %1").arg(reply->errorString()));
        return false;
    }
    if (const QString failure = statusFailure(reply); !failure.isEmpty()) {
        replyObject["errMsg"] = failure;
        logError(failure);
        return false;
    }
    const QByteArray body = reply->readAll();
    if (body.isEmpty() && logEmptyBody)
        logError("Network reply is empty!");
    if (rawReply != nullptr)
        *rawReply = body;
    replyObject = topLevelObject(body);
    return true;
}

QNetworkRequest postRequest(const QString& url, int limitMs)
{
    QNetworkRequest request(QUrl::fromEncoded(url.toLocal8Bit()));
    request.setTransferTimeout(limitMs);
    // A redirect ends the exchange with its own status, which finishPost refuses.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

constexpr const char* tooLargeProperty = "lumarelReplyTooLarge";

} // namespace WebRequest_detail

namespace WebRequest {

using namespace WebRequest_detail;

QNetworkAccessManager* networkAccessManager()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread())
        return sharedNetworkAccessManager();
    QThreadStorage<QNetworkAccessManager*>& managers = threadManagers();
    if (!managers.hasLocalData())
        managers.setLocalData(new QNetworkAccessManager());
    return managers.localData();
}

bool waitForReply(QNetworkReply* reply, int limitMs, RequestControl* control)
{
    if (control != nullptr && control->cancelled() && !reply->isFinished())
        reply->abort();
    if (reply->isFinished())
        return control == nullptr || !control->cancelled();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(limitMs + 2000);
    bool finished = false;
    bool timedOut = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
        loop.quit();
    });
    // The limit counts inactivity: every sign of life starts it again.
    auto restart = [&timer] { timer.start(); };
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, restart);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, restart);
    QObject::connect(reply, &QNetworkReply::redirected, &loop, restart);
    timer.start();
    // The whole exchange, however steadily it shows signs of life.
    QTimer total;
    total.setSingleShot(true);
    if (control != nullptr) {
        control->attach(reply);
        if (control->totalLimitMs() > 0) {
            QObject::connect(&total, &QTimer::timeout, &loop, [&] {
                timedOut = true;
                control->markOverrun();
                reply->abort();
                loop.quit();
            });
            total.start(control->totalLimitMs());
        }
    }
    if (!reply->isFinished())
        loop.exec();
    else
        finished = true;
    if (control != nullptr)
        control->attach(nullptr);
    return finished && !timedOut && (control == nullptr || !control->cancelled());
}

QString timeoutMessage(int limitMs, const QString& url)
{
    return QString("Network timeout after %1 ms of inactivity: %2").arg(limitMs).arg(url);
}

void limitReplySize(QNetworkReply* reply, qint64 maxBytes)
{
    auto check = [reply, maxBytes](qint64 received, qint64 announced) {
        if (reply->property(tooLargeProperty).toBool() || (received <= maxBytes && announced <= maxBytes))
            return;
        reply->setProperty(tooLargeProperty, true);
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, check] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        check(0, length.isValid() ? length.toLongLong() : 0);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, check);
    // The network thread reads ahead of this thread and queues what it read; downloadProgress
    // comes at most every 100 ms and only after the queue is drained, so a busy moment here let a
    // fast sender queue hundreds of megabytes. A read buffer makes the network thread wait for
    // this one once a little more than the limit is queued (the margin lets a compressed answer
    // that is within the limit arrive whole), and readyRead, which follows each delivery, sees
    // the bytes that wait unread: never more than were received, so it cannot cut a good answer.
    reply->setReadBufferSize(maxBytes + maxBytes / 16 + 4096);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, check] { check(reply->bytesAvailable(), 0); });
}

bool replyTooLarge(const QNetworkReply* reply)
{
    return reply->property(tooLargeProperty).toBool();
}

QString tooLargeMessage(qint64 maxBytes, const QString& url)
{
    return QString("The answer of %2 is longer than %1 bytes").arg(maxBytes).arg(url);
}

QString logExcerpt(const QByteArray& body)
{
    QString text;
    for (const char c : body.left(logExcerptBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f)
            text += QLatin1Char(c);
        else
            text += QString("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    if (body.size() > logExcerptBytes)
        text += QString("... (%1 bytes)").arg(body.size());
    return text;
}

bool get(const QUrl& url, QByteArray& body, int limitMs)
{
    QNetworkAccessManager* manager = networkAccessManager();
    manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest request(url);
    request.setTransferTimeout(limitMs);
    std::unique_ptr<QNetworkReply> reply(manager->get(request));
    if (!waitForReply(reply.get(), limitMs) || endedByTransferTimeout(reply.get())) {
        const QString message = timeoutMessage(limitMs, url.toString());
        qWarning("%s", qPrintable(message));
        logError(message);
        return false;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qWarning("Network error: %s", qPrintable(reply->errorString()));
        logError(QString("Network Error: %1").arg(reply->errorString()));
        return false;
    }
    body = reply->readAll();
    return true;
}

bool getFromHost(const QByteArray& host, const QByteArray& path, QByteArray& body)
{
    QUrl url;
    url.setScheme("http");
    url.setHost(QString::fromLatin1(host));
    url.setPath(QString::fromLatin1(path));
    return get(url, body, 30000);
}

QByteArray encodeForm(const Fields& fields)
{
    QByteArray body;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (it != fields.cbegin())
            body += '&';
        body += it.key().toUtf8() + '=' + it.value().toUtf8().toPercentEncoding();
    }
    return body;
}

bool postForm(const QString& url, const Fields& fields, QJsonObject& reply, QByteArray* rawReply, int limitMs)
{
    reply["errMsg"] = QStringLiteral("waiting for network reply");
    logMessage("Starting network request");
    QNetworkRequest request = postRequest(url, limitMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> running(manager.post(request, encodeForm(fields)));
    logReplySignals(running.get());
    return finishPost(running.get(), url, reply, rawReply, limitMs, true);
}

bool postMultipart(const QString& url, const Fields& textFields, const Fields& fileFields, QJsonObject& reply,
                   QByteArray* rawReply, int limitMs, RequestControl* control)
{
    reply["errMsg"] = QStringLiteral("waiting for network reply");
    logMessage("Starting multipart network request");
    const QNetworkRequest request = postRequest(url, limitMs);
    QNetworkAccessManager manager;
    auto multiPart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (auto it = fileFields.cbegin(); it != fileFields.cend(); ++it) {
        if (it.value().isEmpty() || !QFileInfo::exists(it.value()))
            continue;
        auto* file = new QFile(it.value(), multiPart.get());
        if (!file->open(QIODevice::ReadOnly)) {
            logError(QString("Could not open file for upload: %1").arg(it.value()));
            delete file;
            continue;
        }
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QString("form-data; name=\"%1\"; filename=\"%2\"")
                           .arg(it.key(), QFileInfo(it.value()).fileName())
                           .toUtf8());
        part.setBodyDevice(file);
        multiPart->append(part);
    }
    for (auto it = textFields.cbegin(); it != textFields.cend(); ++it) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QString("form-data; name=\"%1\"").arg(it.key()).toUtf8());
        part.setBody(it.value().toUtf8());
        multiPart->append(part);
    }
    std::unique_ptr<QNetworkReply> running(manager.post(request, multiPart.get()));
    logReplySignals(running.get());
    // Certificate errors are not ignored here either: the upload carries personal data.
    return finishPost(running.get(), url, reply, rawReply, limitMs, false, control);
}

bool isAcceptableCurlUrl(const QString& url)
{
    if (url.isEmpty() || url.startsWith('-'))
        return false;
    const QString scheme = QUrl(url).scheme().toLower();
    return scheme == "http" || scheme == "https" || scheme == "file";
}

bool requestWithCurl(const QString& url, const Fields& fields, QJsonObject& reply, QByteArray* rawReply, bool post,
                     const QString& extraHeader)
{
    if (!isAcceptableCurlUrl(url)) {
        logError(QString("curl refused the address '%1'").arg(url));
        return false;
    }
    const QByteArray body = encodeForm(fields);
    // The body (which may hold an access token) goes on standard input: a command line is
    // visible to every user of the machine.
    QStringList arguments{"-X", post ? "POST" : "GET", "--silent", "--show-error", "--proto", "=http,https,file",
                          "--proto-redir", "=http,https"};
    if (!body.isEmpty())
        arguments << "--data-binary" << "@-";
    arguments << "--url" << url;
    if (!extraHeader.isEmpty())
        arguments << "--header" << extraHeader;
    logMessage(QString("Running curl:\n%1").arg(curlProgram));
    QProcess curl;
    ChildProcessDeath::endWithProgram(curl);
    curl.start(QString::fromLatin1(curlProgram), arguments);
    if (!curl.waitForStarted(curlWaitMs)) {
        logError("curl failed to start");
        return false;
    }
    if (!body.isEmpty())
        curl.write(body);
    curl.closeWriteChannel();
    if (!curl.waitForFinished(curlWaitMs)) {
        logError("curl failed to finish");
        curl.kill();
        curl.waitForFinished(5000);
        return false;
    }
    const QByteArray output = curl.readAllStandardOutput();
    const QByteArray errors = curl.readAllStandardError();
    if (!errors.isEmpty()) {
        logError(QString("curl error:\n%1").arg(QString::fromUtf8(errors)));
        return false;
    }
    if (output.isEmpty()) {
        logError("curl result empty");
        return false;
    }
    if (rawReply != nullptr)
        *rawReply = output;
    reply = topLevelObject(output);
    return true;
}

bool post(const QString& url, const Fields& fields, QJsonObject& reply, QByteArray* rawReply, Route route)
{
    switch (route) {
    case Route::CurlOnly:
        return requestWithCurl(url, fields, reply, rawReply, true, QString());
    case Route::QtOnly:
        return postForm(url, fields, reply, rawReply, 30000);
    case Route::QtWithCurlFallback:
        break;
    }
    QByteArray localRaw;
    QByteArray* raw = rawReply != nullptr ? rawReply : &localRaw;
    if (postForm(url, fields, reply, raw, 30000) && !raw->isEmpty())
        return true;
    logMessage("Request through Qt failed, trying curl");
    return requestWithCurl(url, fields, reply, rawReply, true, QString());
}

QByteArray concatValues(const Fields& fields)
{
    QByteArray bytes;
    for (const QString& value : fields)
        bytes += value.toUtf8();
    return bytes;
}

QByteArray hmacSha256(const QByteArray& key, const QByteArray& message)
{
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

QByteArray signFields(const QByteArray& key, const Fields& fields)
{
    return hmacSha256(key, concatValues(fields));
}

} // namespace WebRequest
