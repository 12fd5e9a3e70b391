#include "Engine/filestore/RecordingTempFolders.h"

#include "core/IOPaths.h"
#include "core/IOTempFiles.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace RecordingTempFoldersImpl {

std::string withoutSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool isSharedTempFolder(const std::string& folder)
{
    if (folder.empty())
        return true;
    const std::string shared = withoutSlash(IO::tempPath().toStdString());
    return withoutSlash(folder) == shared || withoutSlash(folder) == "/tmp" || withoutSlash(folder) == "/var/tmp";
}

// A real folder (not a link) owned by this user, closed to everybody else afterwards.
bool isOwnFolder(const std::string& path)
{
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return (st.st_mode & 077) == 0 || ::chmod(path.c_str(), 0700) == 0;
}

// The canonical path (links and ".." resolved); empty when it does not exist.
std::string canonical(const std::string& path)
{
    if (path.empty())
        return {};
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return {};
    std::string out(resolved);
    std::free(resolved);
    return out;
}

} // namespace RecordingTempFoldersImpl

namespace RecordingTempFolders {

std::string userBaseFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty()) {
        const std::string base = cache.toStdString() + "/lumarel/";
        if (ensurePrivateFolder(base))
            return base;
    }
    const QString fallback = IO::privateTempPath();
    return fallback.isEmpty() ? std::string() : fallback.toStdString() + "/";
}

std::string baseFolder(const std::string& configuredBase)
{
    std::string base = RecordingTempFoldersImpl::isSharedTempFolder(configuredBase) ? userBaseFolder()
                                                                                    : configuredBase;
    if (!base.empty() && base.back() != '/')
        base += '/';
    return base;
}

std::string recordingTempFolder(const std::string& configuredBase)
{
    const std::string base = baseFolder(configuredBase);
    return base.empty() ? std::string() : base + tempFolderName;
}

std::vector<std::string> storeParentFolders(const std::string& base)
{
    std::vector<std::string> folders;
    for (const std::string& folder : {safeTempFolder(base), recordingTempFolder(std::string())})
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    return folders;
}

std::string safeTempFolder(const std::string& base)
{
    std::string folder = RecordingTempFoldersImpl::withoutSlash(base);
    std::string_view name = tempFolderName;
    name.remove_suffix(1); // without its slash
    std::string parent;
    if (folder.size() >= name.size() && std::string_view(folder).substr(folder.size() - name.size()) == name) {
        parent = folder.substr(0, folder.size() - name.size());
    } else {
        // A folder of another name: the store folders go straight into it.
        if (RecordingTempFoldersImpl::isSharedTempFolder(folder))
            return recordingTempFolder(std::string());
        return folder + "/";
    }
    return recordingTempFolder(parent);
}

bool ensurePrivateFolder(const std::string& path)
{
    const std::string folder = RecordingTempFoldersImpl::withoutSlash(path);
    if (folder.empty())
        return false;
    struct stat st{};
    if (::lstat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return false;
        const auto slash = folder.rfind('/');
        if (slash != std::string::npos && slash > 0)
            QDir().mkpath(QString::fromStdString(folder.substr(0, slash)));
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return RecordingTempFoldersImpl::isOwnFolder(folder);
}

std::string createStoreFolder(const std::string& parent)
{
    if (parent.empty())
        return {};
    const std::string base = parent.back() == '/' ? parent : parent + "/";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = base + IO::randomString(10);
        // mkdir creates exclusively: an existing entry (folder, file or link) is never taken over.
        if (::mkdir(candidate.c_str(), 0700) == 0)
            return candidate + "/";
        if (errno != EEXIST)
            return {};
    }
    return {};
}

bool isOwnTemporaryFile(const std::string& path, const std::vector<std::string>& folders)
{
    struct stat st{};
    if (path.empty() || path.front() != '/' || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    const std::string file = RecordingTempFoldersImpl::canonical(path);
    if (file.empty())
        return false;
    for (const std::string& folder : folders) {
        const std::string base = RecordingTempFoldersImpl::canonical(RecordingTempFoldersImpl::withoutSlash(folder));
        // Never the root: every file would lie inside it.
        if (base.size() > 1 && file.size() > base.size() + 1 && file.compare(0, base.size(), base) == 0 &&
            file[base.size()] == '/')
            return true;
    }
    return false;
}

} // namespace RecordingTempFolders
