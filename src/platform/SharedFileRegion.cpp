#include "platform/SharedFileRegion.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The two locked bytes lie past the data (a lock may reach beyond the end of a file): the first
// one guards every access, the second one is shared by all holders.
int accessByte(int bytes)
{
    return bytes;
}
int holdersByte(int bytes)
{
    return bytes + 1;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A last holder removes the file while another process may have it open and wait for the access
// lock; that one must start again on the file the path names now. Each round of this needs
// another holder to come and go within it, so a few rounds always do.
constexpr int openAttempts = 100;

} // namespace

SharedFileRegion::~SharedFileRegion()
{
    close();
}

bool SharedFileRegion::setLock(short type, int byte, bool wait)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    for (;;) {
        if (::fcntl(m_fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

bool SharedFileRegion::failOpen(const QString& what, int error)
{
    m_error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
    closeFile();
    return false;
}

void SharedFileRegion::closeFile()
{
    if (m_fd < 0)
        return;
    // Unlocked explicitly: a copy of this process forked meanwhile shares the descriptor and would
    // keep the locks past the close.
    struct flock all {};
    all.l_type = F_UNLCK;
    all.l_whence = SEEK_SET;
    ::fcntl(m_fd, F_OFD_SETLK, &all);
    ::close(m_fd);
    m_fd = -1;
}

bool SharedFileRegion::open(const QString& path, int bytes)
{
    close();
    m_error.clear();
    m_clearedLeftovers = false;
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < openAttempts; ++attempt) {
        m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0)
            return failOpen(QStringLiteral("cannot open ") + path, errno);
        struct stat opened {};
        if (::fstat(m_fd, &opened) != 0)
            return failOpen(QStringLiteral("cannot read the state of ") + path, errno);
        if (!S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid())
            return failOpen(path + QStringLiteral(" is not a file of this user"), EPERM);
        if (!setLock(F_WRLCK, accessByte(bytes), true))
            return failOpen(QStringLiteral("cannot lock ") + path, errno);
        struct stat named {};
        if (::stat(name.constData(), &named) != 0 || !sameFile(opened, named)) {
            closeFile(); // removed by its last holder meanwhile
            continue;
        }
        // Nobody else holds the region when this handle can lock all holders out for a moment.
        const bool alone = setLock(F_WRLCK, holdersByte(bytes), false);
        if (opened.st_size < bytes && ::ftruncate(m_fd, bytes) != 0)
            return failOpen(QStringLiteral("cannot size ") + path, errno);
        void* mapped = ::mmap(nullptr, static_cast<size_t>(bytes), PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
        if (mapped == MAP_FAILED)
            return failOpen(QStringLiteral("cannot map ") + path, errno);
        // Becomes (or joins) the holders; nobody else tries a write lock on that byte without
        // the access lock, which this handle has.
        if (!setLock(F_RDLCK, holdersByte(bytes), false)) {
            const int error = errno;
            ::munmap(mapped, static_cast<size_t>(bytes));
            return failOpen(QStringLiteral("cannot hold ") + path, error);
        }
        if (alone) {
            auto* first = static_cast<const char*>(mapped);
            m_clearedLeftovers = std::any_of(first, first + bytes, [](char c) { return c != 0; });
            std::memset(mapped, 0, static_cast<size_t>(bytes));
        }
        m_path = path;
        m_bytes = bytes;
        m_data = mapped;
        unlock();
        return true;
    }
    return failOpen(QStringLiteral("cannot open ") + path + QStringLiteral(", removed again and again"), EAGAIN);
}

void SharedFileRegion::close()
{
    if (m_fd < 0)
        return;
    const bool locked = setLock(F_WRLCK, accessByte(m_bytes), true);
    setLock(F_UNLCK, holdersByte(m_bytes), false);
    if (locked && setLock(F_WRLCK, holdersByte(m_bytes), false)) {
        setLock(F_UNLCK, holdersByte(m_bytes), false);
        // The last holder. Openers check under the access lock that the path still names the file
        // they opened, so none of them keeps using the removed one.
        const QByteArray name = QFile::encodeName(m_path);
        struct stat opened {};
        struct stat named {};
        if (::fstat(m_fd, &opened) == 0 && ::stat(name.constData(), &named) == 0 && sameFile(opened, named))
            ::unlink(name.constData());
    }
    if (m_data != nullptr)
        ::munmap(m_data, static_cast<size_t>(m_bytes));
    m_data = nullptr;
    closeFile();
    m_path.clear();
    m_bytes = 0;
}

bool SharedFileRegion::lock()
{
    return m_fd >= 0 && m_data != nullptr && setLock(F_WRLCK, accessByte(m_bytes), true);
}

void SharedFileRegion::unlock()
{
    if (m_fd >= 0)
        setLock(F_UNLCK, accessByte(m_bytes), false);
}
