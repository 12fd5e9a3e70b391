#pragma once
// The check-only updater: it fetches the appcast feed over Qt Network, compares the releases it
// lists with the running program's version, and reports the outcome to the log (through its
// AppUpdaterDelegate) and to its own listeners (checkFinished, lastResult). It never downloads or
// installs a release and never runs anything a feed names.
//
// Accepted feeds: https addresses; for local testing also http to a loopback host and file URLs.
// Any other address is refused: the check then fails with a log line and makes no request.
// A check that gets no complete answer within timeoutMs() fails (default 30000 ms).
//
// Objects and threads: main thread only; the network reply's signals arrive on it through the
// event loop. Destroying the updater aborts a check in flight (no event is reported for it).
#include "app/AppUpdaterDelegate.h"
#include "app/Updater.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

class UpdaterImpl : public QObject, public Updater
{
    Q_OBJECT
public:
    enum class Status {
        NotChecked,      // no check has finished yet
        Checking,        // a check is in flight
        UpdateAvailable, // the feed lists a newer release (see the result's fields)
        UpToDate,        // the feed lists nothing newer than the running program
        Failed,          // refused or unusable address, network error, or unreadable feed
    };
    struct Result {
        Status status = Status::NotChecked;
        QString title;          // of the newer release
        QString displayVersion; // of the newer release
        QUrl fileURL;           // of the newer release, for showing to the user only
        QString errorText;      // when Failed
    };

    explicit UpdaterImpl(QObject* parent = nullptr);
    ~UpdaterImpl() override;

    void setFeedURL(const char* url) override;
    // Starts a check; while one is in flight a further request is ignored.
    void checkForUpdates() override;

    // The running program's version that the feed is compared with (AppVersion::text() by default).
    void setCurrentVersion(const QString& version);
    // Upper bound of one check's wait for the feed, in milliseconds (> 0).
    void setTimeoutMs(int ms);
    int timeoutMs() const { return timeout; }

    QUrl feedURL() const { return feed; }
    const Result& lastResult() const { return result; }
    AppUpdaterDelegate& delegate() { return updaterDelegate; }

    // Whether a feed address is one the updater may fetch (see the class comment).
    static bool isAcceptableFeedURL(const QUrl& url);

signals:
    // A check has ended (lastResult() tells how); also after a refused or failed start.
    void checkFinished();

private:
    void onReplyFinished();
    void finishWithFailure(const UpdaterError& error, bool aborted);
    void evaluate(const QByteArray& data);

    AppUpdaterDelegate updaterDelegate;
    QNetworkAccessManager* network = nullptr; // child of this object
    QPointer<QNetworkReply> reply;            // the check in flight
    QUrl feed;                                // empty when no acceptable feed is set
    QString feedText;                         // as last given, for the log
    QString currentVersion;
    int timeout = 30000;
    Result result;
};
