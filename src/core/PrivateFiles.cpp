#include "core/PrivateFiles.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFiles_detail {

constexpr mode_t folderMode = 0700;
constexpr mode_t fileMode = 0600;

// Tightens an open regular file of this user to 0600.
bool restrictOpenFile(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return (st.st_mode & 07777) == fileMode || ::fchmod(fd, fileMode) == 0;
}

} // namespace PrivateFiles_detail

using namespace PrivateFiles_detail;

namespace PrivateFiles {

bool makePrivateFolder(const QString& folder)
{
    QByteArray path = QFile::encodeName(folder);
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    if (path.isEmpty())
        return false;

    // Create the missing components from the top down; those that exist stay as they are.
    for (qsizetype slash = path.indexOf('/', 1); ; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (::mkdir(part.constData(), folderMode) != 0 && errno != EEXIST)
            return false;
        if (slash < 0)
            break;
    }

    struct stat st;
    if (::lstat(path.constData(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode)) {
        // A folder the user moved elsewhere and linked: used as it is.
        return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    if (!S_ISDIR(st.st_mode))
        return false;
    if (st.st_uid == ::geteuid() && (st.st_mode & 07777) != folderMode)
        ::chmod(path.constData(), folderMode);
    return true;
}

bool makePrivateFile(const std::string& path)
{
    if (path.empty())
        return false;
    // No O_TRUNC: an existing file keeps its content.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, fileMode);
    if (fd < 0)
        return false;
    const bool ok = restrictOpenFile(fd);
    ::close(fd);
    return ok;
}

bool makePrivateFile(const QString& path)
{
    return makePrivateFile(QFile::encodeName(path).toStdString());
}

bool restrictToOwner(const std::string& path)
{
    if (path.empty())
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool ok = restrictOpenFile(fd);
    ::close(fd);
    return ok;
}

bool restrictToOwner(const QString& path)
{
    return restrictToOwner(QFile::encodeName(path).toStdString());
}

} // namespace PrivateFiles
