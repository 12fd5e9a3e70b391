#pragma once
// FileDownloader: one download of a URL into a file, by the Qt network stack (an HTTP GET streamed
// into the file) or by /usr/bin/curl as a child process that writes the file itself. Progress,
// success and failure arrive as signals; connect to them before download().
//
// Outcomes: `finished` with the file in place; or `networkError` (the Qt carrier follows it with
// `finished`); or, after cancel() of a curl run, no signal. A failed or cancelled download leaves
// no file. HTTP error statuses fail with both carriers. Only http, https and file URLs are taken.
// The error text names the reason when the downloader stopped the transfer itself (size, stall,
// redirect); otherwise it is the network error's name (Qt) or curl's exit code.
//
// Bounds: a file longer than the size limit fails, and no more than the limit ever reaches the
// disk; a transfer that brings no data for NetworkServiceSettings::downloadStallSeconds() fails.
// Redirects are followed only to https addresses of the URL's own host (see
// allowRedirectsToOtherHosts). curl runs with an argument list and ends with the program.
//
// Threads: the downloader lives on the thread that uses it. The curl carrier runs a polling loop
// inside one queued call that keeps processing the thread's events, so cancel() is reached from
// within it.
#include <QFile>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>

class CurlMeter;
class QNetworkAccessManager;

class FileDownloader : public QObject
{
    Q_OBJECT
public:
    explicit FileDownloader(QObject* parent = nullptr, bool useCurl = true);
    ~FileDownloader() override;

    /// True when the download has started; false when refused (empty path or URL, a scheme other
    /// than http, https or file, parent folder not creatable, target not writable).
    bool download(const QUrl& url, const QString& targetPath);
    /// Stops the download and removes what arrived.
    void cancel();
    /// The most bytes the file may have, for the next download() (the size a catalogue gives);
    /// 0 or less: NetworkServiceSettings::downloadLimitBytes().
    void setSizeLimit(qint64 bytes);
    /// With `allow`, redirects may go to https addresses of other hosts too: for files that a
    /// service hands out from another host and whose digest is checked afterwards.
    void allowRedirectsToOtherHosts(bool allow);
    /// Whether a redirect from `from` to `to` is followed: `to` is https, and on the host of `from`
    /// unless `otherHosts`.
    static bool redirectAllowed(const QUrl& from, const QUrl& to, bool otherHosts);
    /// Deletes the open output file of the Qt carrier from disk.
    void discardPartialFile();

signals:
    /// Percent when the size is known; without a length (Qt carrier) the bytes received so far.
    void updateDownloadProgress(int percentCompleted);
    void finished();
    void networkError(QNetworkReply::NetworkError errorCode, const QString& errorString);

private:
    enum class CurlOutcome { Finished, Redirected, Failed, Cancelled };

    QString tooLargeText() const;
    QString redirectRefusedText(const QUrl& target) const;
    void runCurlDownload();
    /// One curl run of `url` into the target; a redirect's address goes to `redirect`, a
    /// failure's text to `failure`.
    CurlOutcome runCurl(const QString& url, QUrl& redirect, QString& failure);
    void onRedirected(const QUrl& target);
    void reportCurlProgress(CurlMeter& meter, const QString& text);
    void onReadyRead();
    void onDownloadProgress(qint64 received, qint64 total);
    void onNetworkError(QNetworkReply::NetworkError code);
    void onFinished();

    bool useCurl;
    std::atomic<bool> running{false};
    QPointer<QNetworkReply> reply;
    QPointer<QNetworkAccessManager> manager;
    std::unique_ptr<QFile> outputFile;
    QString urlText;
    QString targetPath;
    qint64 requestedSizeLimit = 0;
    bool otherHosts = false;
    qint64 limitBytes = 0;  ///< the size limit of the running download
    int stallSeconds = 0;   ///< the stall limit of the running download
    bool cancelled = false; ///< cancel() was called during the Qt carrier's transfer
    QString stopReason;     ///< why the Qt carrier's transfer was stopped, when it was stopped here
};
