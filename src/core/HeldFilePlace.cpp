#include "core/HeldFilePlace.h"

#include <QString>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace

bool HeldFilePlace::remember(const std::string& path)
{
    struct stat status{};
    m_watching = !path.empty() && ::stat(path.c_str(), &status) == 0;
    m_path = m_watching ? path : std::string();
    m_device = status.st_dev;
    m_inode = status.st_ino;
    return m_watching;
}

void HeldFilePlace::forget()
{
    m_watching = false;
    m_path.clear();
}

std::string HeldFilePlace::problem() const
{
    if (!m_watching)
        return std::string();
    const std::string folder = folderOf(m_path);
    struct stat status{};
    if (::stat(m_path.c_str(), &status) != 0 || status.st_dev != m_device || status.st_ino != m_inode) {
        struct stat folderStatus{};
        if (::stat(folder.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode))
            return "the folder '" + folder + "' was removed";
        return "the file '" + m_path + "' was removed";
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        const int error = errno;
        return "the folder '" + folder + "' cannot be written to any more (" + qt_error_string(error).toStdString() + ")";
    }
    return std::string();
}
