#include "core/IOTempFiles.h"

#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/MTRand.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <QUuid>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace IOTempFilesDetail {

// True when `path` is a real folder (not a link) owned by this user with mode 0700 afterwards.
bool ensurePrivateFolder(const QByteArray& path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    if (::lstat(path.constData(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 07777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

// Whether only this user can create or remove entries in the folder.
bool isPrivateFolder(const QString& folder)
{
    struct stat st;
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Fresh private folders used in place of a fixed name that someone else holds, per temporary folder.
std::mutex fallbackMutex;
QHash<QString, QString> fallbackFolders;

QString fallbackPrivateFolder(const QString& base, uid_t uid)
{
    std::lock_guard<std::mutex> lock(fallbackMutex);
    const QString known = fallbackFolders.value(base);
    if (!known.isEmpty() && ensurePrivateFolder(QFile::encodeName(known)))
        return known;
    QByteArray pattern = QFile::encodeName(base + QStringLiteral("/lumarel-%1-XXXXXX").arg(uid));
    if (!::mkdtemp(pattern.data())) // creates the folder exclusively with mode 0700
        return QString();
    const QString folder = QFile::decodeName(pattern);
    fallbackFolders.insert(base, folder);
    return folder;
}

} // namespace IOTempFilesDetail

namespace IO {

QString tempPath()
{
    return withoutTrailingSlash(normalizeSlashes(QDir::tempPath()));
}

std::string tempPathStd()
{
    return withTrailingSlash(tempPath().toStdString());
}

QString privateTempPath()
{
    const QString base = tempPath();
    const uid_t uid = ::geteuid();
    const QString fixed = base + QStringLiteral("/lumarel-%1").arg(uid);
    if (IOTempFilesDetail::ensurePrivateFolder(QFile::encodeName(fixed)))
        return fixed;
    return IOTempFilesDetail::fallbackPrivateFolder(base, uid);
}

QString makeTempFile(const QString& templateName, QString* fileName)
{
    QString path;
    {
        QTemporaryFile file(templateName);
        // Creates the file exclusively (O_EXCL, mode 0600) under a name nobody holds.
        if (file.open()) {
            path = normalizeSlashes(QFileInfo(file.fileName()).absoluteFilePath());
            // Only in a folder nobody else can write to may the name be released again; elsewhere
            // the empty file keeps the name claimed for the caller.
            file.setAutoRemove(IOTempFilesDetail::isPrivateFolder(QFileInfo(path).absolutePath()));
        }
    } // closes the file, removing it when auto-remove is on
    if (fileName)
        *fileName = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    return path;
}

std::string makeTempFileName(const char* templateName)
{
    if (!templateName)
        return makeTempFileName().toStdString();
    return makeTempFile(QString::fromUtf8(templateName)).toStdString();
}

QString makeTempFileName()
{
    const QString folder = privateTempPath();
    if (folder.isEmpty())
        return QString();
    return makeTempFile(folder + QStringLiteral("/.XXXXXX"));
}

std::string makeUniqueFolder(const char* parentFolder)
{
    const std::string base = withTrailingSlash(std::string(parentFolder ? parentFolder : ""));
    createParentFolder(base.c_str()); // a path with a trailing slash: creates the parent itself
    std::string candidate = base + randomString(10);
    // mkdir fails on any existing entry (also a link), so a name someone else holds is never used.
    for (int attempt = 0; attempt < 1000 && ::mkdir(candidate.c_str(), 0777) != 0 && errno == EEXIST; ++attempt)
        candidate = base + randomString(10);
    return candidate + "/";
}

std::string randomString(int length)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    if (length <= 0)
        return std::string();
    MTRand generator; // a fresh generator seeded from the time, the clock and a call counter
    std::string result(static_cast<size_t>(length), ' ');
    for (char& c : result) {
        uint32_t index;
        do {
            index = generator.randInt() & 63u;
        } while (index > 61u);
        c = alphabet[index];
    }
    return result;
}

int64_t currentTimeMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace IO

std::string uuidString()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toStdString();
}

void uuidBytes(unsigned char out[16])
{
    const QByteArray bytes = QUuid::createUuid().toRfc4122(); // big-endian, in the order of the text
    std::memcpy(out, bytes.constData(), 16);
}

std::string uuidStringFromBytes(const unsigned char bytes[16])
{
    const QUuid uuid = QUuid::fromRfc4122(QByteArrayView(bytes, 16));
    return uuid.toString(QUuid::WithBraces).toStdString();
}
