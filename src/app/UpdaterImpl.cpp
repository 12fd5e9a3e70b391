#include "app/UpdaterImpl.h"

#include "core/AppVersion.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace UpdaterImplErrors {
// Codes of the "Updater" error domain.
enum : long long {
    NoFeedURL = 1,      // no feed set, or the text did not form a URL
    RefusedFeedURL = 2, // an address the updater does not fetch
    MalformedFeed = 3,  // the feed was loaded but could not be read
};
const QString domain = QStringLiteral("Updater");

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
}

UpdaterImpl::UpdaterImpl(QObject* parent)
    : QObject(parent),
      network(new QNetworkAccessManager(this)),
      currentVersion(AppVersion::text())
{
}

UpdaterImpl::~UpdaterImpl()
{
    if (reply) {
        // The reply is a child of the network manager; silence it before it goes with it.
        reply->disconnect(this);
        reply->abort();
    }
}

bool UpdaterImpl::isAcceptableFeedURL(const QUrl& url)
{
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("http"))
        return UpdaterImplErrors::isLoopbackHost(url.host());
    if (scheme == QLatin1String("file"))
        return url.host().isEmpty() || UpdaterImplErrors::isLoopbackHost(url.host());
    return false;
}

void UpdaterImpl::setFeedURL(const char* url)
{
    feedText = url ? QString::fromUtf8(url) : QString();
    feed = QUrl(feedText, QUrl::StrictMode);
}

void UpdaterImpl::setCurrentVersion(const QString& version)
{
    currentVersion = version;
}

void UpdaterImpl::setTimeoutMs(int ms)
{
    if (ms > 0)
        timeout = ms;
}

void UpdaterImpl::checkForUpdates()
{
    if (reply)
        return;
    if (feedText.isEmpty() || !feed.isValid()) {
        finishWithFailure({UpdaterImplErrors::domain, UpdaterImplErrors::NoFeedURL,
                           QStringLiteral("No valid feed URL is set: \"%1\"").arg(feedText)},
                          false);
        return;
    }
    if (!isAcceptableFeedURL(feed)) {
        finishWithFailure({UpdaterImplErrors::domain, UpdaterImplErrors::RefusedFeedURL,
                           QStringLiteral("Refused feed URL %1: only https feeds are checked")
                               .arg(feed.toString())},
                          false);
        return;
    }

    result = Result();
    result.status = Status::Checking;
    updaterDelegate.updaterWillCheckForUpdates(feed);

    QNetworkRequest request(feed);
    request.setTransferTimeout(timeout);
    // Follow redirects, but never from https to a less safe scheme.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    reply = network->get(request);
    connect(reply, &QNetworkReply::finished, this, &UpdaterImpl::onReplyFinished);
}

void UpdaterImpl::onReplyFinished()
{
    QNetworkReply* finished = reply;
    reply = nullptr;
    if (!finished)
        return;
    finished->deleteLater();
    if (finished->error() != QNetworkReply::NoError) {
        finishWithFailure({QStringLiteral("QNetworkReply"), static_cast<long long>(finished->error()),
                           finished->errorString()},
                          false);
        return;
    }
    // A redirect that ends on an address the updater would refuse is not read.
    if (!isAcceptableFeedURL(finished->url())) {
        finishWithFailure({UpdaterImplErrors::domain, UpdaterImplErrors::RefusedFeedURL,
                           QStringLiteral("Refused feed URL %1: only https feeds are checked")
                               .arg(finished->url().toString())},
                          false);
        return;
    }
    evaluate(finished->readAll());
}

void UpdaterImpl::evaluate(const QByteArray& data)
{
    QString parseError;
    const std::optional<Appcast> appcast = Appcast::parse(data, &parseError);
    if (!appcast) {
        finishWithFailure({UpdaterImplErrors::domain, UpdaterImplErrors::MalformedFeed, parseError}, true);
        return;
    }
    updaterDelegate.updaterDidFinishLoadingAppcast(*appcast);
    const AppcastItem* newer = appcast->newestItemAbove(currentVersion);
    result = Result();
    if (newer) {
        updaterDelegate.updaterDidFindValidUpdate(*newer);
        result.status = Status::UpdateAvailable;
        result.title = newer->title;
        result.displayVersion = newer->displayVersion;
        result.fileURL = newer->fileURL;
    } else {
        updaterDelegate.updaterDidNotFindUpdate(currentVersion);
        result.status = Status::UpToDate;
    }
    emit checkFinished();
}

void UpdaterImpl::finishWithFailure(const UpdaterError& error, bool aborted)
{
    if (aborted)
        updaterDelegate.updaterDidAbortWithError(error);
    else
        updaterDelegate.updaterDidFailToCheckForUpdatesWithError(error);
    result = Result();
    result.status = Status::Failed;
    result.errorText = error.description;
    emit checkFinished();
}
