#include "Engine/filestore/SoundFile.h"

#include "Engine/filestore/IntegerSamples.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace SoundFileDetail {

constexpr sf_count_t kChunkFrames = 100000; // frames moved per step by removeRanges
constexpr int kLogBufferBytes = 16384;
constexpr sf_count_t kConvertFrames = 16384; // frames converted per step by writef_float

// Writes float frames into an integer file in steps, converted with IntegerSamples; answers the
// frames written (fewer after a short write).
template <typename T, typename Writer>
sf_count_t writeConverted(const float* ptr, sf_count_t frames, int channels, double unit, int shift, Writer write)
{
    const auto perFrame = static_cast<size_t>(std::max(channels, 1));
    std::vector<T> converted(static_cast<size_t>(std::min(frames, kConvertFrames)) * perFrame);
    sf_count_t done = 0;
    while (done < frames) {
        const sf_count_t k = std::min(frames - done, kConvertFrames);
        const float* in = ptr + static_cast<size_t>(done) * perFrame;
        for (size_t i = 0; i < static_cast<size_t>(k) * perFrame; ++i)
            converted[i] = static_cast<T>(IntegerSamples::fromFloat<T>(in[i], unit) * (T(1) << shift));
        const sf_count_t n = write(converted.data(), k);
        done += std::max<sf_count_t>(n, 0);
        if (n < k)
            break;
    }
    return done;
}

// Zeroes the samples of the frames [done, wanted) after a short read.
template <typename T>
void zeroTail(T* ptr, sf_count_t done, sf_count_t wanted, int channels)
{
    if (!ptr || channels <= 0 || done >= wanted)
        return;
    const sf_count_t from = std::max<sf_count_t>(done, 0);
    std::fill(ptr + from * channels, ptr + wanted * channels, T(0));
}

} // namespace SoundFileDetail

SoundFile::~SoundFile()
{
    close(true);
}

namespace SoundFileDetail {

// Of the calling thread: opens on other threads do not change what a caller reads here.
std::string& openError()
{
    thread_local std::string text;
    return text;
}

} // namespace SoundFileDetail

bool SoundFile::open(const char* path, int mode)
{
    if (handle)
        close(true);
    if (!path)
        return false;
    if (mode != SFM_READ) {
        // Writing creates or replaces a regular file; a pipe, socket or device under the name
        // would block the open or take the data somewhere else.
        struct stat status{};
        if (::stat(path, &status) == 0 && !S_ISREG(status.st_mode)) {
            SoundFileDetail::openError() = "It is not a regular file.";
            errno = EINVAL;
            return false;
        }
        handle = sf_open(path, mode, &info);
        if (handle == nullptr)
            SoundFileDetail::openError() = sf_strerror(nullptr);
        return handle != nullptr;
    }
    // Only a regular file is opened, and without waiting: a named pipe without a writer would
    // otherwise hold the calling thread in open() for good, and a device would be read without end.
    RegularFile::Status status = RegularFile::Status::Ok;
    int error = 0;
    const int fd = RegularFile::openForReading(path, status, error);
    if (fd < 0) {
        SoundFileDetail::openError() = status == RegularFile::Status::NotRegular ? std::string("It is not a regular file.")
                                                                                 : std::string(std::strerror(error));
        errno = status == RegularFile::Status::NotRegular ? EINVAL : error;
        return false;
    }
    // libsndfile owns the descriptor from here on, also when the open fails.
    handle = sf_open_fd(fd, mode, &info, SF_TRUE);
    if (handle == nullptr)
        SoundFileDetail::openError() = sf_strerror(nullptr);
    return handle != nullptr;
}

const char* SoundFile::lastOpenError()
{
    return SoundFileDetail::openError().c_str();
}

bool SoundFile::open(const std::string& path, int mode)
{
    return open(path.c_str(), mode);
}

bool SoundFile::open(const QString& path, int mode)
{
    return open(QFile::encodeName(path).constData(), mode);
}

bool SoundFile::openVirtual(SF_VIRTUAL_IO* io, int mode, void* userData)
{
    if (handle)
        close(true);
    handle = sf_open_virtual(io, mode, &info, userData);
    if (handle == nullptr)
        SoundFileDetail::openError() = sf_strerror(nullptr);
    return handle != nullptr;
}

int SoundFile::close(bool clearInfo)
{
    if (!handle)
        return 0;
    const int result = sf_close(handle);
    handle = nullptr;
    if (clearInfo)
        resetInfo();
    return result;
}

void SoundFile::resetInfo()
{
    info = SF_INFO{};
}

void SoundFile::truncate(int32_t frames)
{
    sf_count_t count = frames;
    sf_command(handle, SFC_FILE_TRUNCATE, &count, sizeof(count));
    info.frames = frames;
}

std::string SoundFile::getLogInfo() const
{
    std::string buffer(SoundFileDetail::kLogBufferBytes, '\0');
    sf_command(handle, SFC_GET_LOG_INFO, buffer.data(), SoundFileDetail::kLogBufferBytes);
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}

void SoundFile::setScaleFloatToIntRead(bool scale)
{
    if (handle && (info.format & 0x1FFFF) == (SF_FORMAT_WAV | SF_FORMAT_FLOAT))
        sf_command(handle, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, scale ? SF_TRUE : SF_FALSE);
}

bool SoundFile::getWavBitDepth(int& bits, bool& isFloat) const
{
    return ::getWavBitDepth(info, bits, isFloat);
}

void SoundFile::removeRanges(const std::vector<FrameRange>& ranges)
{
    using SoundFileDetail::kChunkFrames;
    if (ranges.empty() || !handle)
        return;

    const int channels = std::max(info.channels, 1);
    std::vector<float> buffer(static_cast<size_t>(channels) * kChunkFrames, 0.0f);

    const sf_count_t fileEnd = sf_seek(handle, 0, SEEK_END);
    if (fileEnd < 0)
        return;
    sf_count_t length = fileEnd;
    // Ranges are clipped to the file, so a range reaching past the end cannot shrink the length
    // below what is really left (which would cut off frames that were kept).
    auto clip = [&](sf_count_t frame) { return std::clamp<sf_count_t>(frame, 0, fileEnd); };
    sf_count_t writePos = clip(ranges.front().start);

    // Frames move as raw values: with libsndfile's normalisation an integer file would be read
    // with a scale of 1/32768 and written back with 32767, changing large samples by one step.
    const int oldNorm = sf_command(handle, SFC_GET_NORM_FLOAT, nullptr, 0);
    sf_command(handle, SFC_SET_NORM_FLOAT, nullptr, SF_FALSE);

    for (size_t i = 0; i < ranges.size(); ++i) {
        const sf_count_t start = clip(ranges[i].start);
        const sf_count_t end = std::max(clip(ranges[i].end), start);
        const sf_count_t copyEnd = (i + 1 < ranges.size()) ? std::max(clip(ranges[i + 1].start), end) : fileEnd;

        sf_seek(handle, end, SEEK_SET | SFM_READ);
        sf_seek(handle, writePos, SEEK_SET | SFM_WRITE);
        sf_count_t pos = end;
        while (pos < copyEnd) {
            const sf_count_t want = std::min(kChunkFrames, copyEnd - pos);
            const sf_count_t got = sf_readf_float(handle, buffer.data(), want);
            if (got <= 0)
                break; // a read failure ends the copy rather than looping forever
            sf_writef_float(handle, buffer.data(), got);
            pos += got;
            writePos += got;
        }
        length -= end - start;
    }
    sf_command(handle, SFC_SET_NORM_FLOAT, nullptr, oldNorm);

    sf_count_t newLength = length;
    sf_command(handle, SFC_FILE_TRUNCATE, &newLength, sizeof(newLength));
    if (length == 0)
        close(true);
}

sf_count_t SoundFile::readf_float(float* ptr, sf_count_t frames)
{
    const sf_count_t got = handle ? sf_readf_float(handle, ptr, frames) : 0;
    SoundFileDetail::zeroTail(ptr, got, frames, info.channels);
    return got;
}

sf_count_t SoundFile::writef_float(const float* ptr, sf_count_t frames)
{
    using namespace SoundFileDetail;
    if (!handle)
        return 0;
    // Integer files take the exact inverse of how they are read (a 16-bit step is 1/32768, a
    // 24-bit step 1/8388608): libsndfile's own conversion would write 32767 per unit and lower
    // every sample that was read from such a file, so that a save would change the audio.
    switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_16:
        return writeConverted<short>(ptr, frames, info.channels, 32768.0, 0,
                                     [&](const short* p, sf_count_t k) { return sf_writef_short(handle, p, k); });
    case SF_FORMAT_PCM_24:
        // libsndfile keeps the top 24 bits of an int sample.
        return writeConverted<int>(ptr, frames, info.channels, 8388608.0, 8,
                                   [&](const int* p, sf_count_t k) { return sf_writef_int(handle, p, k); });
    default:
        return sf_writef_float(handle, ptr, frames);
    }
}

sf_count_t SoundFile::readf_short(short* ptr, sf_count_t frames)
{
    const sf_count_t got = handle ? sf_readf_short(handle, ptr, frames) : 0;
    SoundFileDetail::zeroTail(ptr, got, frames, info.channels);
    return got;
}

sf_count_t SoundFile::writef_short(const short* ptr, sf_count_t frames)
{
    return handle ? sf_writef_short(handle, ptr, frames) : 0;
}

bool getWavBitDepth(const SF_INFO& info, int& bits, bool& isFloat)
{
    if ((info.format & 0x10000) == 0)
        return false;
    isFloat = false;
    switch (info.format & 0xFFFF) {
    case SF_FORMAT_PCM_16: bits = 16; return true;
    case SF_FORMAT_PCM_24: bits = 24; return true;
    case SF_FORMAT_PCM_32: bits = 32; return true;
    case SF_FORMAT_FLOAT:
        bits = 32;
        isFloat = true;
        return true;
    default: return false;
    }
}
