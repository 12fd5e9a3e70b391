#include "Engine/network/SampleCatalog.h"

#include "Engine/network/FileDownloader.h"
#include "core/IOFileContents.h"
#include "core/IOPaths.h"

#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>

bool SampleCatalog::loadFromFile(const QString& path, const QString& language)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "SampleCatalog: cannot open catalog resource" << path;
        return false;
    }
    return loadFromJson(file.readAll(), language);
}

bool SampleCatalog::loadFromJson(const QByteArray& json, const QString& language)
{
    samples.clear();
    baseUrl.clear();
    catalogVersion = 0;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (document.isNull() || !document.isObject()) {
        qWarning() << "SampleCatalog: JSON parse error:" << error.errorString();
        return false;
    }
    const QJsonObject root = document.object();
    catalogVersion = root["catalogVersion"].toInt(0);
    if (catalogVersion > newestSupportedVersion) {
        qWarning() << "SampleCatalog: catalogVersion" << catalogVersion << "is newer than supported"
                   << newestSupportedVersion;
        return false;
    }
    baseUrl = root["baseUrl"].toString();
    const QJsonArray entries = root["samples"].toArray();
    samples.reserve(entries.size());
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        const QJsonObject media = entry["media"].toObject();
        Sample s;
        s.id = entry["id"].toString();
        s.category = entry["category"].toString();
        s.title = localizedText(entry["title"].toObject(), language);
        s.description = localizedText(entry["description"].toObject(), language);
        s.url = media["url"].toString();
        s.bytes = qint64(media["bytes"].toDouble());
        s.sha256 = media["sha256"].toString();
        s.format = entry["format"].toString();
        s.durationSec = entry["durationSec"].toDouble();
        s.minAppVersion = entry["minAppVersion"].toString();
        if (entry["audioSibling"].isObject())
            s.audioSiblingUrl = entry["audioSibling"].toObject()["url"].toString();
        if (s.id.isEmpty() || s.url.isEmpty())
            continue;
        if (s.title.isEmpty())
            s.title = s.url;
        samples.append(s);
    }
    return !samples.isEmpty();
}

QString SampleCatalog::localizedText(const QJsonObject& texts, const QString& language)
{
    if (texts.isEmpty())
        return QString();
    if (texts.contains(language))
        return texts[language].toString();
    if (texts.contains("en"))
        return texts["en"].toString();
    return texts.begin().value().toString();
}

bool SampleCatalog::downloadFile(const QUrl& url, const QString& path, int limitMs, qint64 maxBytes)
{
    FileDownloader downloader(nullptr, false);
    downloader.setSizeLimit(maxBytes);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    int outcome = 0;
    auto decide = [&](int value) {
        if (outcome == 0)
            outcome = value;
        loop.quit();
    };
    QObject::connect(&downloader, &FileDownloader::finished, &loop, [&] { decide(1); });
    QObject::connect(&downloader, &FileDownloader::networkError, &loop, [&] { decide(2); });
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] { decide(3); });
    timer.start(limitMs);
    if (!downloader.download(url, path))
        return false;
    loop.exec();
    if (outcome == 3)
        downloader.cancel();
    return outcome == 1 && QFileInfo::exists(path);
}

bool SampleCatalog::loadFromUrl(const QUrl& url, const QString& language, int limitMs)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return false;
    const QString path = folder.path() + "/catalog.json";
    if (!downloadFile(url, path, limitMs))
        return false;
    return loadFromFile(path, language);
}

SampleStore::SampleStore(const QString& baseUrl, const QString& folder) : baseUrl(baseUrl), folder(folder) {}

QUrl SampleStore::mediaUrl(const SampleCatalog::Sample& sample) const
{
    return QUrl(baseUrl, QUrl::TolerantMode).resolved(QUrl(sample.url, QUrl::TolerantMode));
}

QString SampleStore::localPath(const SampleCatalog::Sample& sample) const
{
    // Only the file name: a url such as "../../.config/x" must not place a file outside the folder.
    const QString name = QFileInfo(QUrl(sample.url, QUrl::TolerantMode).path()).fileName();
    if (name.isEmpty() || name == "." || name == "..")
        return QString();
    return IO::withTrailingSlash(folder) + name;
}

bool SampleStore::isPresent(const SampleCatalog::Sample& sample) const
{
    const QString path = localPath(sample);
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.size() == sample.bytes && IO::fileSha256Hex(path) == sample.sha256;
}

int SampleStore::ensurePresent(const SampleCatalog::Sample& sample, QString* localPathOut) const
{
    const QString path = localPath(sample);
    if (localPathOut != nullptr)
        *localPathOut = path;
    if (path.isEmpty())
        return 2;
    if (isPresent(sample))
        return 0;
    QFile::remove(path); // a copy that does not match is no sample
    const QString download = downloadPath(sample);
    if (!SampleCatalog::downloadFile(mediaUrl(sample), download, 30000, sample.bytes)) {
        QFile::remove(download);
        return 2;
    }
    QString why;
    if (adoptDownload(sample, &why))
        return 1;
    qWarning().noquote() << "The download of" << path << "was removed:" << why;
    return 2;
}

QString SampleStore::downloadPath(const SampleCatalog::Sample& sample) const
{
    const QString path = localPath(sample);
    return path.isEmpty() ? QString() : path + QStringLiteral(".download");
}

bool SampleStore::adoptDownload(const SampleCatalog::Sample& sample, QString* why) const
{
    const QString path = localPath(sample);
    const QString download = downloadPath(sample);
    const QFileInfo info(download);
    QString problem;
    if (path.isEmpty())
        problem = QStringLiteral("the catalogue names no file");
    else if (!info.isFile())
        problem = QStringLiteral("nothing arrived");
    else if (info.size() != sample.bytes)
        problem = QStringLiteral("it has %1 bytes where the catalogue gives %2").arg(info.size()).arg(sample.bytes);
    else if (IO::fileSha256Hex(download) != sample.sha256)
        problem = QStringLiteral("its SHA-256 digest is not the catalogue's");
    // rename() replaces a file already under the name (an older, broken copy) in one step.
    else if (::rename(QFile::encodeName(download).constData(), QFile::encodeName(path).constData()) != 0)
        problem = QStringLiteral("it could not be renamed to '%1' (%2)").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (problem.isEmpty())
        return true;
    if (!download.isEmpty())
        QFile::remove(download);
    if (why != nullptr)
        *why = problem;
    return false;
}
