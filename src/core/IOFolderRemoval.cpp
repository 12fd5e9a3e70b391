// IO::removeFolder and IO::clearFolder: removal of folder trees that never follows a symbolic link.
//
// The given folder is examined with lstat on its path without trailing slashes, so "link/" is seen
// as the link it is (a stat of "link/" would report the folder it points at). Its contents are
// removed only when it is a real folder owned by the effective user. Below it, every folder is
// opened relative to its parent's descriptor with O_NOFOLLOW | O_DIRECTORY and every entry is
// removed with unlinkat, so a link met anywhere inside, also one swapped in while the walk runs, is
// removed as the link and what it points at is never touched. Each level of the walk holds one
// descriptor while it works on its entries.
#include "core/IOFiles.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace IOFolderRemoval_detail {

std::string withoutTrailingSlashes(const QString& path)
{
    std::string p = QFile::encodeName(path).toStdString();
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

// The names in the folder open as `fd` ("." and ".." left out); false when it cannot be read whole.
bool listNames(int fd, std::vector<std::string>& names)
{
    const int listFd = ::dup(fd); // closedir closes this copy; `fd` stays open for the removals
    if (listFd < 0)
        return false;
    DIR* dir = ::fdopendir(listFd);
    if (dir == nullptr) {
        ::close(listFd);
        return false;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr)
            break;
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    const bool complete = errno == 0;
    ::closedir(dir);
    return complete;
}

bool removeEntryAt(int parentFd, const char* name);

// Removes everything inside the folder open as `fd`; goes on after a failing entry.
bool removeContents(int fd)
{
    std::vector<std::string> names;
    bool ok = listNames(fd, names);
    for (const std::string& name : names)
        ok = removeEntryAt(fd, name.c_str()) && ok;
    return ok;
}

bool unlinkedOrGone(int parentFd, const char* name, int flags)
{
    return ::unlinkat(parentFd, name, flags) == 0 || errno == ENOENT;
}

// Removes the entry `name` of the folder open as `parentFd`: a folder with its contents, anything
// else (a link included) as itself.
bool removeEntryAt(int parentFd, const char* name)
{
    struct stat st{};
    if (::fstatat(parentFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return unlinkedOrGone(parentFd, name, 0);
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Replaced by a link or a file since the stat: that entry itself goes.
        if (errno == ELOOP || errno == ENOTDIR)
            return unlinkedOrGone(parentFd, name, 0);
        // Unreadable: it can still go when it is empty.
        return unlinkedOrGone(parentFd, name, AT_REMOVEDIR);
    }
    const bool ok = removeContents(fd);
    ::close(fd);
    return unlinkedOrGone(parentFd, name, AT_REMOVEDIR) && ok;
}

enum class Found { Nothing, Link, OwnFolder, Other };

// What lies at `path` itself, links not followed.
Found examine(const std::string& path, struct stat& st)
{
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Found::Nothing : Found::Other;
    if (S_ISLNK(st.st_mode))
        return Found::Link;
    if (S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
        return Found::OwnFolder;
    return Found::Other;
}

// Opens the own folder examined as `st`; -1 when something else has taken its place meanwhile.
int openExamined(const std::string& path, const struct stat& st)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat opened{};
    if (::fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino ||
        opened.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace IOFolderRemoval_detail

namespace IO {

bool removeFolder(const QString& path)
{
    using namespace IOFolderRemoval_detail;
    const std::string folder = withoutTrailingSlashes(path);
    struct stat st{};
    switch (examine(folder, st)) {
    case Found::Nothing:
        return true;
    case Found::Link:
        return ::unlink(folder.c_str()) == 0; // the link itself; what it points at stays
    case Found::Other:
        return false; // a file, or a folder of another user: left alone
    case Found::OwnFolder:
        break;
    }
    const int fd = openExamined(folder, st);
    if (fd < 0)
        return ::rmdir(folder.c_str()) == 0; // unreadable (or swapped): goes only when empty
    const bool contentsGone = removeContents(fd);
    ::close(fd);
    return ::rmdir(folder.c_str()) == 0 && contentsGone;
}
bool removeFolder(const char* path) { return removeFolder(path ? QString::fromUtf8(path) : QString()); }
bool removeFolder(const std::string& path)
{
    return removeFolder(QString::fromUtf8(path.data(), qsizetype(path.size())));
}

bool clearFolder(const QString& folderPath)
{
    using namespace IOFolderRemoval_detail;
    if (folderPath.isEmpty())
        return false;
    const std::string folder = withoutTrailingSlashes(folderPath);
    struct stat st{};
    if (examine(folder, st) != Found::OwnFolder)
        return false; // missing, a link, a file, or a folder of another user
    const int fd = openExamined(folder, st);
    if (fd < 0)
        return false;
    const bool ok = removeContents(fd);
    ::close(fd);
    return ok;
}

} // namespace IO
