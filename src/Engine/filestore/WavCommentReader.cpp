#include "Engine/filestore/WavCommentReader.h"

#include "core/Logger.h"

#include <QFile>

#include <cstring>

namespace WavCommentReaderImpl {

// Chunks looked at before giving up: a file of tiny chunks is not worth walking to its end.
constexpr int maxChunks = 100000;

struct ChunkHeader
{
    char id[4] = {};
    uint32_t size = 0;
};

bool readHeader(QFile& file, int64_t offset, ChunkHeader& header)
{
    unsigned char bytes[8];
    if (!file.seek(offset) || file.read(reinterpret_cast<char*>(bytes), 8) != 8)
        return false;
    std::memcpy(header.id, bytes, 4);
    header.size = uint32_t(bytes[4]) | uint32_t(bytes[5]) << 8 | uint32_t(bytes[6]) << 16 | uint32_t(bytes[7]) << 24;
    return true;
}

bool is(const ChunkHeader& header, const char* id)
{
    return std::memcmp(header.id, id, 4) == 0;
}

// The ICMT entry inside the INFO list that occupies [begin, end) of the file.
bool readInfoComment(QFile& file, int64_t begin, int64_t end, std::string& comment)
{
    int chunks = 0;
    for (int64_t offset = begin; offset + 8 <= end && chunks < maxChunks; ++chunks) {
        ChunkHeader entry;
        if (!readHeader(file, offset, entry))
            return false;
        const int64_t data = offset + 8;
        if (is(entry, "ICMT")) {
            const int64_t length = std::min<int64_t>(entry.size, end - data);
            if (length > maxWavCommentBytes()) {
                logWarning(QStringLiteral("The comment of '%1' is too large (%2 bytes) and is ignored.")
                               .arg(file.fileName())
                               .arg(length));
                return false;
            }
            comment.resize(static_cast<size_t>(length));
            if (length > 0 && (!file.seek(data) || file.read(comment.data(), length) != length)) {
                comment.clear();
                return false;
            }
            comment.resize(std::strlen(comment.c_str())); // the text ends at its first zero byte
            return true;
        }
        offset = data + int64_t(entry.size) + (entry.size & 1);
    }
    return false;
}

} // namespace WavCommentReaderImpl

int64_t maxWavCommentBytes()
{
    return int64_t{1} << 20;
}

bool readWavComment(const QString& path, std::string& comment)
{
    using namespace WavCommentReaderImpl;
    comment.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const int64_t fileSize = file.size();
    ChunkHeader riff;
    char wave[4];
    if (!readHeader(file, 0, riff) || !is(riff, "RIFF") || file.read(wave, 4) != 4 ||
        std::memcmp(wave, "WAVE", 4) != 0)
        return false;
    int chunks = 0;
    for (int64_t offset = 12; offset + 8 <= fileSize && chunks < maxChunks; ++chunks) {
        ChunkHeader chunk;
        if (!readHeader(file, offset, chunk))
            return false;
        const int64_t data = offset + 8;
        const int64_t end = std::min<int64_t>(data + int64_t(chunk.size), fileSize);
        char type[4];
        if (is(chunk, "LIST") && chunk.size >= 4 && file.seek(data) && file.read(type, 4) == 4 &&
            std::memcmp(type, "INFO", 4) == 0 && readInfoComment(file, data + 4, end, comment))
            return true;
        offset = data + int64_t(chunk.size) + (chunk.size & 1);
    }
    return false;
}
