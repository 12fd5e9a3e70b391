#include "core/IOFiles.h"

#include "core/IOPaths.h"
#include "core/Logger.h"
#include "core/SystemLocations.h"
#include "platform/FileReveal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace IOFiles_detail {

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
QString fromUtf8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// A real folder, not a link to one: the tree walks never step through links.
bool isRealDir(const QFileInfo& fi) { return fi.isDir() && !fi.isSymLink(); }

// Writes a copy of `from` under a temporary name beside `to`, then renames it over `to`. The
// old target stays untouched until the complete copy replaces it in one step.
bool replaceWithCopy(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo target(to);
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return false;
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const qint64 n = source.read(buffer.data(), qint64(buffer.size()));
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (temp.write(buffer.data(), n) != n)
            return false;
    }
    if (!temp.flush() || ::fsync(temp.handle()) != 0)
        return false;
    // The copy carries the source's permissions, as a plain copy would.
    temp.setPermissions(source.permissions());
    const QByteArray tempName = QFile::encodeName(temp.fileName());
    if (std::rename(tempName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return false; // the temporary file removes itself
    temp.setAutoRemove(false);
    return true;
}

// Whether `inner` is `outer` or lies below it (canonical forms, case-sensitive): copying a folder
// into itself would make the walk endless.
bool isSameOrBelowExactCase(const QString& outer, const QString& inner)
{
    const QString o = IO::canonicalFolderPath(outer);
    const QString i = IO::canonicalFolderPath(inner);
    return i == o || i.startsWith(o + QLatin1Char('/'));
}

bool copyFolderTree(const QString& fromFolder, const QString& toFolder, bool overwrite)
{
    const QString from = IO::withTrailingSlash(fromFolder);
    const QString to = IO::withTrailingSlash(toFolder);
    const QDir source(from);
    for (const QFileInfo& file : source.entryInfoList(QDir::Files, QDir::Unsorted)) {
        const QString target = to + file.fileName();
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
            if (overwrite && !IO::copyFile(file.absoluteFilePath(), target, true))
                return false;
            continue;
        }
        if (!QFile::copy(file.absoluteFilePath(), target))
            return false;
    }
    for (const QFileInfo& sub : source.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                     QDir::Unsorted)) {
        const QString target = to + sub.fileName();
        if (!IO::makePath(target))
            return false;
        if (!copyFolderTree(sub.absoluteFilePath(), target, overwrite))
            return false;
    }
    return true;
}

} // namespace IOFiles_detail

namespace IO {

bool fileExists(const QString& path) { return QFile::exists(path); }
bool fileExists(const char* path) { return fileExists(IOFiles_detail::fromUtf8(path)); }
bool fileExists(const std::string& path) { return fileExists(IOFiles_detail::fromUtf8(path)); }

bool isRegularFile(const std::string& path)
{
    struct stat status{};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}
bool isRegularFile(const QString& path) { return isRegularFile(std::string(QFile::encodeName(path).constData())); }

bool removeFile(const QString& path) { return QFile::remove(path); }
bool removeFile(const char* path) { return removeFile(IOFiles_detail::fromUtf8(path)); }
bool removeFile(const std::string& path) { return removeFile(IOFiles_detail::fromUtf8(path)); }

void removeEmptySubfolders(const QString& folder)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return;
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QString path = sub.absoluteFilePath();
        removeEmptySubfolders(path);
        if (QDir(path).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
            QDir().rmdir(path); // fails harmlessly when hidden entries remain
    }
}

bool createParentFolder(const char* filePath)
{
    return createParentFolder(IOFiles_detail::fromUtf8(filePath), false);
}

bool createParentFolder(const QString& filePath, bool checkWritable)
{
    const QString path = normalizeSlashes(filePath);
    if (path.isEmpty())
        return false;
    const QString folder = path.endsWith(QLatin1Char('/')) ? absoluteFilePath(path) : absolutePath(path);
    QDir().mkpath(folder);
    const QFileInfo fi(folder);
    if (!fi.isDir())
        return false;
    return !checkWritable || fi.isWritable();
}

bool makePath(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    QDir().mkpath(folder);
    return QFileInfo(folder).isDir();
}

bool copyFile(const QString& from, const QString& to, bool overwrite)
{
    const QFileInfo target(to);
    if (overwrite && (target.exists() || target.isSymLink())) {
        // A folder at the target is never replaced by a file.
        if (IOFiles_detail::isRealDir(target))
            return false;
        return IOFiles_detail::replaceWithCopy(from, to);
    }
    return QFile::copy(from, to);
}

bool copyFile(const std::string& from, const std::string& to, bool overwrite)
{
    return copyFile(IOFiles_detail::fromUtf8(from), IOFiles_detail::fromUtf8(to), overwrite);
}

bool renameFile(const std::string& fromUtf, const std::string& toUtf, bool removeTarget)
{
    const QString from = IOFiles_detail::fromUtf8(fromUtf);
    const QString to = IOFiles_detail::fromUtf8(toUtf);
    const QFileInfo target(to);
    if (!removeTarget || !(target.exists() || target.isSymLink()))
        return QFile::rename(from, to);
    if (IOFiles_detail::isRealDir(target) || !QFileInfo::exists(from))
        return false;
    // rename(2) replaces the target in one step, so the old file is never lost on failure.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    // Another volume: copy beside the target, replace it, then drop the source.
    if (!IOFiles_detail::replaceWithCopy(from, to))
        return false;
    return QFile::remove(from);
}

void copyIntoFolder(const QString& file, const QString& folder, bool overwrite)
{
    const QString target = withTrailingSlash(folder) + fileName(file);
    if (!overwrite && fileExists(target))
        return;
    makePath(folder);
    copyFile(file, target, overwrite);
}

bool copyFolder(const QString& from, const QString& to, bool overwrite)
{
    if (IOFiles_detail::isSameOrBelowExactCase(from, to))
        return false;
    return IOFiles_detail::copyFolderTree(from, to, overwrite);
}

bool moveFile(const QString& from, const QString& to)
{
    if (QFile::rename(from, to))
        return true;
    if (QFile::copy(from, to)) {
        if (QFile::remove(from))
            return true;
        QFile::remove(to);
    }
    logError(QStringLiteral("IO::moveFile '%1' to '%2' failed.").arg(from, to));
    return false;
}

int64_t folderSize(const QString& folder)
{
    int64_t total = 0;
    if (folder.isEmpty())
        return 0;
    std::vector<QString> stack{folder};
    while (!stack.empty()) {
        const QString current = stack.back();
        stack.pop_back();
        const QFileInfoList entries = QDir(current).entryInfoList(
            QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Unsorted);
        for (const QFileInfo& entry : entries) {
            if (entry.isDir())
                stack.push_back(entry.absoluteFilePath());
            else if (entry.isFile())
                total += entry.size();
        }
    }
    return total;
}

bool freeSpace(const char* path, uint64_t& bytesAvailable)
{
    bytesAvailable = 0;
    const QString p = IOFiles_detail::fromUtf8(path);
    if (p.isEmpty())
        return false;
    const QStorageInfo storage(p);
    if (!storage.isValid() || !storage.isReady())
        return false;
    bytesAvailable = uint64_t(storage.bytesAvailable());
    return true;
}

QString formatByteSize(int64_t bytes)
{
    static const char* const units[] = {"B", "KB", "MB", "GB"};
    double value = double(bytes);
    int unit = 0;
    if (bytes >= 1024) {
        while (value >= 1024.0 && unit < 3) {
            value /= 1024.0;
            ++unit;
        }
    }
    return QString::number(value, 'f', 0) + QLatin1String(units[unit]);
}

bool isUsableFolder(const QString& folder)
{
    if (folder.isEmpty() || isProtectedFolder(folder))
        return false;
    return isWritableLocation(folder);
}

bool isProtectedFolder(const QString& path)
{
    if (isSameOrInside(applicationsFolder(), path))
        return true;
    // Before the bundle path is recorded there is nothing to protect; an empty base would
    // otherwise stand for the working folder.
    const QString bundle = bundlePath();
    return !bundle.isEmpty() && isSameOrInside(bundle, path);
}

bool isSameOrInside(const QString& base, const QString& path)
{
    const QString b = canonicalFolderPath(base);
    const QString p = canonicalFolderPath(path);
    if (b.isEmpty() || p.isEmpty())
        return false;
    if (!p.startsWith(b, Qt::CaseInsensitive))
        return false;
    return p.size() == b.size() || p[b.size()] == QLatin1Char('/');
}

bool isWritableLocation(const QString& path)
{
    QStringList parts = absoluteFilePath(normalizeSlashes(path)).split(QLatin1Char('/'));
    while (!parts.isEmpty()) {
        const QFileInfo candidate(QLatin1Char('/') + parts.join(QLatin1Char('/')) + QLatin1Char('/'));
        if (candidate.isDir())
            return candidate.isWritable();
        parts.removeLast();
    }
    return false;
}

QString whyNotWritable(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    // A read-only mount says so even to root, whom the folder's mode does not stop.
    struct statvfs volume{};
    if (::statvfs(path.constData(), &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0)
        return qt_error_string(EROFS);
    if (::access(path.constData(), W_OK | X_OK) != 0)
        return qt_error_string(errno);
    return QString();
}

void revealInFinder(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString absolute = absoluteFilePath(path);
    if (!QFileInfo::exists(absolute))
        return;
    FileReveal::showInFileManager(absolute);
}
void revealInFinder(const char* path) { revealInFinder(IOFiles_detail::fromUtf8(path)); }
void revealInFinder(const std::string& path) { revealInFinder(IOFiles_detail::fromUtf8(path)); }

int runProgram(const std::string& program, bool wait)
{
    const QString executable = IOFiles_detail::fromUtf8(program);
    if (!wait)
        return QProcess::startDetached(executable, {}) ? 1 : 0;
    QProcess process;
    process.setProgram(executable);
    process.start();
    if (!process.waitForStarted(-1))
        return -2;
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::CrashExit)
        return -1;
    return process.exitCode();
}

} // namespace IO
