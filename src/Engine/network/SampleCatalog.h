#pragma once
// SampleCatalog: the built-in catalogue of example recordings (the JSON resource
// ":/sampleLibrary/catalog.json"), parsed into entries with texts in the user's language.
// SampleStore: pairs the catalogue's base URL with the local sample folder: where a sample's media
// lives on the host and on disk, whether the local copy is intact (size and SHA-256), and fetching
// a missing copy.
//
// A sample's local file is the file name of its catalogue url inside the sample folder; nothing
// of the url's folders reaches the path.
//
// Threads: GUI thread. downloadFile, ensurePresent and loadFromUrl wait in a local event loop.
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

class SampleCatalog
{
public:
    struct Sample
    {
        QString id;
        QString category;
        QString title;
        QString description;
        QString url; ///< relative to baseUrl, or absolute
        qint64 bytes = 0;
        QString sha256;
        QString audioSiblingUrl;
        QString format;
        double durationSec = 0.0;
        QString minAppVersion;
    };

    static constexpr int newestSupportedVersion = 1;

    int catalogVersion = 0;
    QString baseUrl;
    QList<Sample> samples;

    bool loadFromFile(const QString& path, const QString& language);
    /// Replaces the content; true when at least one sample was accepted.
    bool loadFromJson(const QByteArray& json, const QString& language);
    bool loadFromUrl(const QUrl& url, const QString& language, int limitMs);
    static QString localizedText(const QJsonObject& texts, const QString& language);
    /// Fetches one URL into one file (Qt carrier); the limit covers the whole transfer. A file
    /// longer than `maxBytes` fails (0: the downloader's own bound).
    static bool downloadFile(const QUrl& url, const QString& path, int limitMs, qint64 maxBytes = 0);
};

class SampleStore
{
public:
    SampleStore(const QString& baseUrl, const QString& folder);

    QUrl mediaUrl(const SampleCatalog::Sample& sample) const;
    /// The folder followed by the file name of the sample's url; empty when the url names no file.
    QString localPath(const SampleCatalog::Sample& sample) const;
    bool isPresent(const SampleCatalog::Sample& sample) const;
    /// Where a download of the sample is written until it is checked: beside the sample's file as
    /// "<name>.download" (no sample's name), so that a download that breaks off, or ends with the
    /// program, never leaves a file under the sample's own name. Empty when localPath is.
    QString downloadPath(const SampleCatalog::Sample& sample) const;
    /// Checks the file at downloadPath: when its size and SHA-256 digest are the catalogue's, it
    /// takes the sample's name (replacing what was there) and the result is true. Otherwise it is
    /// removed and `why` (when given) says what did not match.
    bool adoptDownload(const SampleCatalog::Sample& sample, QString* why = nullptr) const;
    /// 0: already present; 1: fetched now and intact; 2: could not be made present.
    int ensurePresent(const SampleCatalog::Sample& sample, QString* localPathOut = nullptr) const;

    QString baseUrl;
    QString folder;
};
