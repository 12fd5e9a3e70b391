#include "platform/RegularFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFileDetail {

// Bytes asked of the system at a time while the size is not known to be right.
constexpr std::size_t piece = std::size_t(1) << 16;

RegularFile::Status statusOfMissing(int error)
{
    return error == ENOENT || error == ENOTDIR ? RegularFile::Status::Missing : RegularFile::Status::Refused;
}

// Closes the descriptor whatever happens to the reads before it.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace RegularFileDetail

RegularFile::Status RegularFile::check(const char* path, int* error)
{
    int ignored = 0;
    int& code = error ? *error : ignored;
    code = 0;
    struct stat status{};
    if (!path || ::stat(path, &status) != 0) {
        code = path ? errno : ENOENT;
        return RegularFileDetail::statusOfMissing(code);
    }
    if (!S_ISREG(status.st_mode))
        return Status::NotRegular;
    if (::access(path, R_OK) != 0) {
        code = errno;
        return Status::Refused;
    }
    return Status::Ok;
}

int RegularFile::openForReading(const char* path, Status& status, int& error)
{
    status = check(path, &error);
    if (status != Status::Ok)
        return -1;
    // The name may have been given to something else since the check: the handle is opened
    // without waiting and is what decides.
    int fd = -1;
    do {
        fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = errno;
        status = RegularFileDetail::statusOfMissing(error);
        return -1;
    }
    struct stat opened{};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        error = errno;
        ::close(fd);
        status = Status::NotRegular;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    status = Status::Ok;
    error = 0;
    return fd;
}

RegularFile::Status RegularFile::read(const char* path, std::size_t maxBytes, std::string& bytes, int& error)
{
    using namespace RegularFileDetail;
    bytes.clear();
    Status status = Status::Ok;
    const Descriptor file(openForReading(path, status, error));
    if (file.get() < 0)
        return status;
    struct stat opened{};
    if (::fstat(file.get(), &opened) == 0 && opened.st_size > 0) {
        if (static_cast<unsigned long long>(opened.st_size) > maxBytes)
            return Status::TooLarge;
        bytes.reserve(static_cast<std::size_t>(opened.st_size));
    }
    // Read until the end, stopping once past the limit: the size above is only a hint. Pieces go
    // through a buffer of their own, so the end of a file of the reported size costs no growth.
    std::string buffer(piece, '\0');
    while (bytes.size() <= maxBytes) {
        const ssize_t n = ::read(file.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            bytes.clear();
            return Status::ReadFailed;
        }
        if (n == 0)
            break;
        bytes.append(buffer.data(), std::size_t(n));
    }
    if (bytes.size() > maxBytes) {
        bytes.clear();
        bytes.shrink_to_fit();
        return Status::TooLarge;
    }
    return Status::Ok;
}
