#pragma once
// FileDownloader: one download of a URL into a file, by the Qt network stack (an HTTP GET streamed
// into the file) or by /usr/bin/curl as a child process that writes the file itself. Progress,
// success and failure arrive as signals; connect to them before download().
//
// Outcomes: `finished` with the file in place; or `networkError` (the Qt carrier follows it with
// `finished`); or, after cancel() of a curl run, no signal. A failed or cancelled download leaves
// no file. HTTP error statuses fail with both carriers. Only http, https and file URLs are taken.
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
    /// Deletes the open output file of the Qt carrier from disk.
    void discardPartialFile();

signals:
    /// Percent when the size is known; without a length (Qt carrier) the bytes received so far.
    void updateDownloadProgress(int percentCompleted);
    void finished();
    void networkError(QNetworkReply::NetworkError errorCode, const QString& errorString);

private:
    void runCurlDownload();
    void reportCurlProgress(const QString& text);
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
};
