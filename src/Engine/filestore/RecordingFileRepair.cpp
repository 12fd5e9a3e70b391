#include "Engine/filestore/RecordingFileRepair.h"

#include "core/Logger.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RecordingFileRepairDetail {

uint32_t readLE32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void writeLE32(unsigned char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

bool readAt(int fd, void* buffer, size_t size, off_t offset)
{
    return ::pread(fd, buffer, size, offset) == static_cast<ssize_t>(size);
}

bool writeAt(int fd, const void* buffer, size_t size, off_t offset)
{
    return ::pwrite(fd, buffer, size, offset) == static_cast<ssize_t>(size);
}

bool isChunkIdByte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
}

struct FdCloser
{
    int fd;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace RecordingFileRepairDetail

int64_t RecordingFileRepair::extendToWholeFrames(const std::string& path)
{
    using namespace RecordingFileRepairDetail;
    // O_NONBLOCK: whatever the path names, opening it never waits.
    const int fd = ::open(QFile::encodeName(QString::fromStdString(path)).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    FdCloser closer{fd};
    struct stat st{};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode))
        return 0;
    const int64_t fileSize = st.st_size;

    unsigned char riff[12];
    if (!readAt(fd, riff, sizeof riff, 0) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return 0;
    int64_t offset = 12;
    uint32_t blockAlign = 0;
    while (offset + 8 <= fileSize) {
        unsigned char chunk[8];
        if (!readAt(fd, chunk, sizeof chunk, offset))
            return -1;
        const uint32_t size = readLE32(chunk + 4);
        const int64_t body = offset + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 14) {
            unsigned char fmt[14];
            if (!readAt(fd, fmt, sizeof fmt, body))
                return -1;
            blockAlign = uint32_t(fmt[12]) | uint32_t(fmt[13]) << 8;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (blockAlign == 0)
                return 0;
            // A chunk after the data (a file that was closed with its strings, say): the header
            // is complete, and the bytes past the data are no audio.
            const int64_t declaredEnd = body + size + (size & 1);
            if (unsigned char next[8]; declaredEnd + 8 <= fileSize && readAt(fd, next, sizeof next, declaredEnd) &&
                                       std::all_of(next, next + 4, isChunkIdByte) &&
                                       declaredEnd + 8 + int64_t{readLE32(next + 4)} <= fileSize)
                return 0;
            // The chunk and the RIFF size are 32-bit: the data keeps to what they can name.
            const int64_t limit = (int64_t{0xFFFFFFFF} - (body - 8)) / blockAlign * blockAlign;
            const int64_t whole = std::min((fileSize - body) / blockAlign * blockAlign, limit);
            if (whole <= static_cast<int64_t>(size))
                return 0;
            unsigned char value[4];
            writeLE32(value, static_cast<uint32_t>(whole));
            if (!writeAt(fd, value, 4, offset + 4))
                return -1;
            writeLE32(value, static_cast<uint32_t>(body + whole - 8));
            if (!writeAt(fd, value, 4, 4))
                return -1;
            const int64_t added = (whole - size) / blockAlign;
            logf(LogLevel::Message, "Recording file %s holds %lli frames past its header; they are kept.",
                 path.c_str(), static_cast<long long>(added));
            return added;
        }
        offset = body + size + (size & 1);
    }
    return 0;
}
