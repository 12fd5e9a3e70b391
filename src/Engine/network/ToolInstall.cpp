#include "Engine/network/ToolInstall.h"

#include "Engine/network/WebRequest.h"
#include "core/IOFiles.h"
#include "core/Logger.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <QtGui/private/qzipreader_p.h>

namespace ToolInstall_detail {

void setError(QString* error, const QString& text)
{
    if (error != nullptr)
        *error = text;
}

void clearError(QString* error)
{
    if (error != nullptr)
        error->clear();
}

const QRegularExpression& digestWord()
{
    static const QRegularExpression re("\\b([0-9a-fA-F]{64})\\b");
    return re;
}

} // namespace ToolInstall_detail

using namespace ToolInstall_detail;

QString downloadFileName(const ReleaseInfo& release)
{
    const QString name = QUrl(release.downloadUrl).fileName(QUrl::FullyDecoded);
    return name.isEmpty() ? QStringLiteral("download.tmp") : name;
}

QString fileSha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

QString extractSha256(const QByteArray& checksumFile, const QString& assetName)
{
    const QString text = QString::fromUtf8(checksumFile);
    if (!assetName.isEmpty()) {
        // "digest  name" or "digest *name" (binary mode), as sha256sum writes them.
        for (const QString& line : text.split('\n')) {
            const QStringList words = line.simplified().split(' ', Qt::SkipEmptyParts);
            if (words.size() == 2 && digestWord().match(words[0]).hasMatch() && words[0].size() == 64 &&
                (words[1] == assetName || words[1] == '*' + assetName))
                return words[0].toLower();
        }
    }
    QRegularExpressionMatchIterator it = digestWord().globalMatch(text);
    QString only;
    int count = 0;
    while (it.hasNext()) {
        only = it.next().captured(1);
        ++count;
    }
    // A list of several digests without a line for the asset says nothing about it.
    return count == 1 ? only.toLower() : QString();
}

bool verifyChecksum(const QString& path, const QString& checksumUrl, const QString& assetName, QString* error)
{
    clearError(error);
    if (checksumUrl.isEmpty()) {
        const QString text = QString("No checksum is published for '%1'; it is not installed.").arg(path);
        setError(error, text);
        logError(text);
        return false;
    }
    QByteArray published;
    if (!WebRequest::get(QUrl(checksumUrl), published, 30000)) {
        const QString text = QString("Could not fetch the checksum from %1; the download is not installed.").arg(checksumUrl);
        setError(error, text);
        logError(text);
        return false;
    }
    const QString expected = extractSha256(published, assetName);
    if (expected.isEmpty()) {
        const QString text = QString("No SHA256 found in the checksum published at %1; the download is not installed.")
                                 .arg(checksumUrl);
        setError(error, text);
        logError(text);
        return false;
    }
    const QString actual = fileSha256(path);
    if (actual.isEmpty()) {
        setError(error, QString("Could not read '%1' to verify it.").arg(path));
        return false;
    }
    if (actual == expected) {
        logMessage(QString("Checksum verified for %1.").arg(path));
        return true;
    }
    const QString text = QString("The downloaded file does not match its published checksum (expected %1, got %2).")
                             .arg(expected, actual);
    setError(error, text);
    logError(text);
    return false;
}

bool extractFromZip(const QString& archivePath, const QString& wantedName, const QString& destination, QString* error)
{
    clearError(error);
    // The reader takes any file for an archive without entries; a zip begins with a local file
    // header or, when empty, with the end record.
    QFile probe(archivePath);
    const QByteArray magic = probe.open(QIODevice::ReadOnly) ? probe.read(4) : QByteArray();
    probe.close();
    QZipReader zip(archivePath);
    if ((magic != QByteArray("PK\x03\x04", 4) && magic != QByteArray("PK\x05\x06", 4)) || !zip.isReadable() ||
        zip.status() != QZipReader::NoError) {
        setError(error, QString("'%1' is not a readable archive.").arg(archivePath));
        return false;
    }
    const QList<QZipReader::FileInfo> entries = zip.fileInfoList();
    QString chosen;
    QString last;
    int files = 0;
    for (const QZipReader::FileInfo& entry : entries) {
        if (!entry.isFile || entry.isDir || entry.isSymLink || entry.filePath.endsWith('/'))
            continue;
        ++files;
        last = entry.filePath;
        if (QFileInfo(entry.filePath).fileName().compare(wantedName, Qt::CaseInsensitive) == 0)
            chosen = entry.filePath;
    }
    if (chosen.isEmpty() && files == 1)
        chosen = last;
    if (chosen.isEmpty()) {
        setError(error, QString("'%1' does not contain '%2' (%3 file(s) inside).").arg(archivePath, wantedName).arg(files));
        return false;
    }
    const QByteArray data = zip.fileData(chosen);
    if (data.isEmpty()) {
        setError(error, QString("'%1' in '%2' is empty or could not be unpacked.").arg(chosen, archivePath));
        return false;
    }
    IO::createParentFolder(destination, false);
    QFile::remove(destination);
    QFile out(destination);
    if (!out.open(QIODevice::WriteOnly)) {
        setError(error, QString("Could not write '%1': %2").arg(destination, out.errorString()));
        return false;
    }
    if (out.write(data) != data.size()) {
        out.close();
        out.remove();
        setError(error, QString("Could not write all of '%1' (disk full?).").arg(destination));
        return false;
    }
    out.close();
    logMessage(QString("Extracted '%1' from %2").arg(chosen, QFileInfo(archivePath).fileName()));
    return true;
}

bool installDownloadedAsset(const OutsideTool& tool, const ReleaseInfo& release, const QString& downloadedPath,
                            const QString& targetPath, QString* error)
{
    clearError(error);
    if (!QFileInfo::exists(downloadedPath)) {
        setError(error, QString("Nothing was downloaded to '%1'.").arg(downloadedPath));
        return false;
    }
    if (!verifyChecksum(downloadedPath, release.checksumUrl, downloadFileName(release), error)) {
        QFile::remove(downloadedPath);
        return false;
    }
    if (tool.isZipArchive) {
        if (!extractFromZip(downloadedPath, toolExecutableName(tool), targetPath, error))
            return false;
        QFile::remove(downloadedPath);
    } else if (QFileInfo(downloadedPath).absoluteFilePath() != QFileInfo(targetPath).absoluteFilePath()) {
        QFile::remove(targetPath);
        if (!QFile::rename(downloadedPath, targetPath)) {
            setError(error, QString("Could not move '%1' to '%2'.").arg(downloadedPath, targetPath));
            return false;
        }
    }
    QFile::setPermissions(targetPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);
    return QFileInfo::exists(targetPath);
}
