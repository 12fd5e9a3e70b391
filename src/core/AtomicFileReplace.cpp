#include "core/AtomicFileReplace.h"

#include "core/IOTempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFileReplace_detail {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Makes a directory entry change (the rename) durable; a failure here does not undo the rename.
void syncFolder(const QString& folder)
{
    const int dirFd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    (void)::fsync(dirFd);
    ::close(dirFd);
}

} // namespace AtomicFileReplace_detail

using namespace AtomicFileReplace_detail;

AtomicFileReplace::AtomicFileReplace(const QString& targetPath)
    : target(targetPath.isEmpty() ? QString() : QFileInfo(targetPath).absoluteFilePath())
{
}

AtomicFileReplace::AtomicFileReplace(const std::string& targetPath)
    : AtomicFileReplace(QString::fromUtf8(targetPath.data(), qsizetype(targetPath.size())))
{
}

AtomicFileReplace::~AtomicFileReplace()
{
    discard();
}

std::string AtomicFileReplace::targetPathStd() const
{
    return encoded(target).toStdString();
}

std::string AtomicFileReplace::tempPathStd() const
{
    return encoded(temp).toStdString();
}

bool AtomicFileReplace::open()
{
    if (fd >= 0)
        return true;
    if (target.isEmpty() || QFileInfo(target).isDir())
        return false;
    // A link is kept as a link: the file it leads to gets the new content.
    const QFileInfo linkInfo(target);
    if (linkInfo.isSymLink() && linkInfo.exists())
        target = linkInfo.canonicalFilePath();
    const QFileInfo info(target);
    const QString prefix = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.');
    // What an interrupted save to this folder left is removed before another partial copy joins it.
    PartialCopyRecord::sweep(info.absolutePath());
    // A few tries cover the rare collision with a name another writer holds right now.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString candidate = prefix + QString::fromStdString(IO::randomString(6));
        const int opened = ::open(encoded(candidate).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (opened >= 0) {
            fd = opened;
            temp = candidate;
            record.note(target, temp, fd);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

FILE* AtomicFileReplace::openStream(const char* mode) const
{
    if (fd < 0 || mode == nullptr)
        return nullptr;
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return nullptr;
    if (::lseek(copy, 0, SEEK_SET) < 0) {
        ::close(copy);
        return nullptr;
    }
    FILE* stream = ::fdopen(copy, mode);
    if (stream == nullptr)
        ::close(copy);
    return stream;
}

bool AtomicFileReplace::commit()
{
    if (fd < 0)
        return false;
    bool ok = syncData(fd);
    struct stat old {};
    if (ok && ::stat(encoded(target).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    fd = -1;
    if (ok && std::rename(encoded(temp).constData(), encoded(target).constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        if (!keepTemp)
            (void)::unlink(encoded(temp).constData());
        record.release(); // removed, or the caller's to remove
        temp.clear();
        errno = error; // the caller reports why, not the clean-up's result
        return false;
    }
    record.release();
    temp.clear();
    syncFolder(QFileInfo(target).absolutePath());
    return true;
}

bool AtomicFileReplace::syncData(int descriptor)
{
    while (::fsync(descriptor) != 0) {
        if (errno == EINTR)
            continue;
        return errno == EINVAL;
    }
    return true;
}

void AtomicFileReplace::discard()
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    if (!temp.isEmpty()) {
        if (!keepTemp)
            (void)::unlink(encoded(temp).constData());
        record.release();
        temp.clear();
    }
}

bool AtomicFileReplace::writeWhole(const std::string& targetPath, const void* bytes, std::size_t size)
{
    AtomicFileReplace out(targetPath);
    if (!out.open())
        return false;
    FILE* stream = out.openStream("wb");
    if (stream == nullptr)
        return false;
    const bool written = std::fwrite(bytes, 1, size, stream) == size;
    const int savedErrno = errno;
    if (std::fclose(stream) != 0 || !written) {
        if (!written)
            errno = savedErrno;
        return false;
    }
    return out.commit();
}
