#pragma once
// WebRequest: synchronous HTTP requests for the program's web services. Every call returns when
// the exchange has ended; the Qt calls wait in a local event loop on the calling thread (so the
// interface stays alive and other events of that thread may re-enter the caller), the curl call
// blocks the thread for at most 30 s to start and 30 s to finish.
//
// Time limits are milliseconds of inactivity, not of total duration.
// Failures are reported by the result, by log lines and, for the POSTs, by the reply object's
// "errMsg". Certificate errors are never ignored.
//
// The Qt POSTs count an exchange as done only when the answer has a success status (2xx). They
// follow no redirect: a redirected POST is re-sent as a GET without its body, or to a place the
// answer names, so its content would not arrive where it was meant to go. Their answers are kept
// up to maxReplyBytes; a longer one is cut off and fails.
//
// Threads: any. Each thread uses a network access manager of its own (networkAccessManager);
// every POST makes a manager for the call.
#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class RequestControl;

namespace WebRequest {

/// The longest answer body a POST keeps (1 MiB): the services answer with a short text.
constexpr qint64 maxReplyBytes = 1024 * 1024;
/// How many bytes of an answer a log line shows at most.
constexpr int logExcerptBytes = 200;

/// Field name to value (or, for the files of a multipart upload, to a path). Walked in ascending
/// order of the names (UTF-16 code units, case-sensitive), which QMap gives.
using Fields = QMap<QString, QString>;

enum class Route { QtWithCurlFallback = 0, QtOnly = 1, CurlOnly = 2 };

/// The manager of the calling thread: on the application's main thread (or without an application
/// object) the process-wide shared one, on any other thread one that lives as long as the thread.
QNetworkAccessManager* networkAccessManager();

/// GET: true when a reply without error arrived; its body goes into `body`.
bool get(const QUrl& url, QByteArray& body, int limitMs);
/// get of "http://" + host + path with 30000 ms.
bool getFromHost(const QByteArray& host, const QByteArray& path, QByteArray& body);
/// Waits for a running reply; true when it finished before `limitMs` of inactivity (+2 s) passed.
/// With a `control`, its cancel() ends the wait (and the reply) at once, and the whole wait
/// lasts no longer than its total limit; either way the result is false.
bool waitForReply(QNetworkReply* reply, int limitMs, RequestControl* control = nullptr);
/// "Network timeout after %1 ms of inactivity: %2".
QString timeoutMessage(int limitMs, const QString& url);
/// Aborts `reply` as soon as its announced length or the bytes received pass `maxBytes`, so that
/// no more than that (and a small margin) is ever held, however busy the calling thread is;
/// replyTooLarge() tells afterwards. The reply's read buffer is set for this.
/// Connect before the calling thread's event loop runs again.
void limitReplySize(QNetworkReply* reply, qint64 maxBytes);
bool replyTooLarge(const QNetworkReply* reply);
/// "The answer of %2 is longer than %1 bytes".
QString tooLargeMessage(qint64 maxBytes, const QString& url);
/// At most logExcerptBytes of `body` for a log line: printable ASCII as it is, every other byte
/// as \xNN, and the whole size when the body was longer.
QString logExcerpt(const QByteArray& body);
/// name=value pairs joined by "&"; names as they are, values percent-encoded (RFC 3986
/// unreserved characters kept, a space as %20).
QByteArray encodeForm(const Fields& fields);

bool postForm(const QString& url, const Fields& fields, QJsonObject& reply, QByteArray* rawReply, int limitMs);
/// Multipart form: the file parts (existing, readable files only) first, then the text parts,
/// each group in name order. A `control` can cancel it and bounds its whole duration (the
/// "errMsg" then says which).
bool postMultipart(const QString& url, const Fields& textFields, const Fields& fileFields, QJsonObject& reply,
                   QByteArray* rawReply, int limitMs, RequestControl* control = nullptr);
/// The same exchange through /usr/bin/curl. The body goes to curl on its standard input, never on
/// its command line. Only http, https and file URLs are accepted.
bool requestWithCurl(const QString& url, const Fields& fields, QJsonObject& reply, QByteArray* rawReply, bool post,
                     const QString& extraHeader);
bool post(const QString& url, const Fields& fields, QJsonObject& reply, QByteArray* rawReply, Route route);

/// The UTF-8 bytes of all values in name order, nothing between them.
QByteArray concatValues(const Fields& fields);
/// HMAC (RFC 2104) with SHA-256; the raw 32 bytes.
QByteArray hmacSha256(const QByteArray& key, const QByteArray& message);
QByteArray signFields(const QByteArray& key, const Fields& fields);

/// Whether a URL may be handed to curl: http, https or file, and not looking like an option.
bool isAcceptableCurlUrl(const QString& url);

} // namespace WebRequest
