#pragma once
// Writing zeros to fill a file system in tests of full disks.
#include <QFile>
#include <QString>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace ZeroFill {

/// Writes zeros to a new file until it holds `bytes`, or until the file system is full when
/// `bytes` is negative. Answers the bytes written (-1 when the file cannot be made).
inline qint64 fill(const QString& path, qint64 bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return -1;
    static const char zeros[4096] = {};
    qint64 written = 0;
    while (bytes < 0 || written < bytes) {
        const qint64 piece = bytes < 0 ? qint64(sizeof zeros) : std::min<qint64>(sizeof zeros, bytes - written);
        const ssize_t n = ::write(fd, zeros, size_t(piece));
        if (n <= 0)
            break;
        written += n;
    }
    ::close(fd);
    return written;
}

} // namespace ZeroFill
