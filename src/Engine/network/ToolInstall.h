#pragma once
// Turns a downloaded release asset of an outside tool into an installed executable in the tool
// download folder: checks it against the digest its release publishes, takes the executable out
// of a zip archive or moves the downloaded executable into place, and makes it executable (0755).
//
// Nothing is installed without a published digest that matches: a missing checksum address, a
// checksum that cannot be fetched or holds no digest for the asset refuses the installation, and
// the downloaded file is deleted then.
//
// Every operation that can fail empties its optional error text first and puts the failure there.
// Threads: any (the checksum fetch waits in a local event loop of the calling thread).
#include "Engine/network/OutsideTool.h"

#include <QByteArray>
#include <QString>

/// The decoded file-name part of the release's download URL; "download.tmp" when it has none.
QString downloadFileName(const ReleaseInfo& release);
/// SHA-256 of the whole file as 64 lowercase hex digits; empty when unreadable.
QString fileSha256(const QString& path);
/// The digest in a checksum file, lowercase: the one on the line that names `assetName` (a
/// checksum list), else the only 64-digit word in the text; empty otherwise.
QString extractSha256(const QByteArray& checksumFile, const QString& assetName = QString());
/// True only when the published digest was fetched and the file matches it.
bool verifyChecksum(const QString& path, const QString& checksumUrl, const QString& assetName,
                    QString* error = nullptr);
/// Writes the archive member named `wantedName` (bare name, any case; or the only file) to
/// `destination`.
bool extractFromZip(const QString& archivePath, const QString& wantedName, const QString& destination,
                    QString* error = nullptr);
/// True when the verified executable stands at `targetPath` at the end.
bool installDownloadedAsset(const OutsideTool& tool, const ReleaseInfo& release, const QString& downloadedPath,
                            const QString& targetPath, QString* error = nullptr);
