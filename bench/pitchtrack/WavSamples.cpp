#include "WavSamples.h"

#include <sndfile.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

uint32_t le32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t le16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

} // namespace

WavSamples::~WavSamples()
{
    if (file)
        sf_close(file);
    if (mapping)
        munmap(mapping, mappingBytes);
}

bool WavSamples::mapPcm16(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    struct stat st{};
    if (fstat(fd, &st) != 0 || st.st_size < 44) {
        ::close(fd);
        return false;
    }
    // Mapped in one go: the whole file is read anyway, and page by page costs a fault each.
    void* m = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (m == MAP_FAILED)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(m);
    const size_t size = static_cast<size_t>(st.st_size);
    bool ok = std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0;
    bool formatOk = false;
    size_t pos = 12;
    while (ok && pos + 8 <= size) {
        const uint32_t chunk = le32(bytes + pos + 4);
        const unsigned char* body = bytes + pos + 8;
        if (std::memcmp(bytes + pos, "fmt ", 4) == 0 && chunk >= 16 && pos + 8 + 16 <= size) {
            channels = le16(body + 2);
            rate = static_cast<int>(le32(body + 4));
            formatOk = le16(body) == 1 && le16(body + 14) == 16 && channels >= 1;
        } else if (std::memcmp(bytes + pos, "data", 4) == 0 && formatOk) {
            const size_t available = std::min<size_t>(chunk, size - pos - 8);
            mapping = m;
            mappingBytes = size;
            pcm = reinterpret_cast<const int16_t*>(body);
            frames = static_cast<int>(std::min<size_t>(available / 2 / static_cast<size_t>(channels), INT_MAX));
            return true;
        }
        pos += 8 + chunk + (chunk & 1);
    }
    munmap(m, size);
    return false;
}

bool WavSamples::open(const std::string& path)
{
    if (mapPcm16(path))
        return true;
    SF_INFO info{};
    file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    frames = static_cast<int>(std::min<sf_count_t>(info.frames, INT_MAX));
    rate = info.samplerate;
    channels = std::max(info.channels, 1);
    return true;
}

void WavSamples::readFrames(float* destination, int startFrame, int frameCount, bool, bool)
{
    // Zeros outside the file.
    const int64_t first = std::max<int64_t>(startFrame, 0);
    const int64_t end = std::min<int64_t>(int64_t(startFrame) + frameCount, frames);
    if (first >= end) {
        std::fill(destination, destination + frameCount, 0.0f);
        return;
    }
    std::fill(destination, destination + (first - startFrame), 0.0f);
    std::fill(destination + (end - startFrame), destination + frameCount, 0.0f);
    float* out = destination + (first - startFrame);
    const int64_t count = end - first;
    if (pcm) {
        // The scaling libsndfile uses for 16-bit samples read as floats.
        constexpr float scale = 1.0f / 32768.0f;
        if (channels == 1) {
            const int16_t* in = pcm + first;
            // Blocks of a fixed length, which the compiler turns into vector code at -O2 too.
            int64_t i = 0;
            for (; i + 16 <= count; i += 16) {
                for (int k = 0; k < 16; ++k)
                    out[i + k] = in[i + k] * scale;
            }
            for (; i < count; ++i)
                out[i] = in[i] * scale;
        } else {
            for (int64_t i = 0; i < count; ++i) {
                int sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += pcm[(first + i) * channels + c];
                out[i] = sum * scale / channels;
            }
        }
        return;
    }
    std::lock_guard<std::mutex> lock(mutex);
    sf_seek(file, first, SEEK_SET);
    if (channels == 1) {
        sf_readf_float(file, out, count);
        return;
    }
    interleaved.resize(static_cast<size_t>(count) * static_cast<size_t>(channels));
    const sf_count_t got = sf_readf_float(file, interleaved.data(), count);
    for (sf_count_t f = 0; f < got; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c)
            sum += interleaved[static_cast<size_t>(f * channels + c)];
        out[f] = sum / channels;
    }
}
