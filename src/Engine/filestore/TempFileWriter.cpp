#include "Engine/filestore/TempFileWriter.h"

#include "Engine/filestore/SoundFile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace TempFileWriterDetail {
constexpr int chunkFrames = 10000;

template <class T>
T scaled(float x, double scale, double lowest, double highest)
{
    if (!std::isfinite(x))
        return 0;
    return static_cast<T>(std::clamp(std::nearbyint(static_cast<double>(x) * scale), lowest, highest));
}
} // namespace TempFileWriterDetail

void TempFileWriter::restart(SoundFile& file)
{
    file.truncate(0);
    if (file.handle)
        sf_seek(file.handle, 0, SEEK_SET);
}

int TempFileWriter::append(SoundFile& file, const float* samples, int frames)
{
    using namespace TempFileWriterDetail;
    if (!file.handle || frames <= 0)
        return 0;
    const int channels = std::max(file.info.channels, 1);
    const int subtype = file.info.format & SF_FORMAT_SUBMASK;
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    sf_count_t written = 0;
    if (subtype == SF_FORMAT_PCM_16) {
        std::vector<short> out(count);
        for (size_t i = 0; i < count; ++i)
            out[i] = scaled<short>(samples[i], 32768.0, -32768.0, 32767.0);
        written = file.writef_short(out.data(), frames);
    } else if (subtype == SF_FORMAT_PCM_24) {
        // libsndfile keeps the top 24 bits of an int sample.
        std::vector<int> out(count);
        for (size_t i = 0; i < count; ++i)
            out[i] = scaled<int>(samples[i], 8388608.0, -8388608.0, 8388607.0) * 256;
        written = sf_writef_int(file.handle, out.data(), frames);
    } else {
        written = file.writef_float(samples, frames);
    }
    if (written > 0)
        file.info.frames += written;
    return static_cast<int>(written);
}

int TempFileWriter::appendSilence(SoundFile& file, int frames)
{
    using namespace TempFileWriterDetail;
    if (!file.handle || frames <= 0)
        return 0;
    const int channels = std::max(file.info.channels, 1);
    const std::vector<short> zeros(static_cast<size_t>(channels) * chunkFrames, 0);
    int total = 0;
    while (total < frames) {
        const int k = std::min(chunkFrames, frames - total);
        const sf_count_t n = file.writef_short(zeros.data(), k);
        if (n > 0) {
            total += static_cast<int>(n);
            file.info.frames += n;
        }
        if (n < k)
            break;
    }
    return total;
}
