#include "Engine/filestore/TempFileWriter.h"

#include "Engine/filestore/SoundFile.h"

#include <algorithm>
#include <vector>

namespace TempFileWriterDetail {
constexpr int chunkFrames = 10000;
} // namespace TempFileWriterDetail

void TempFileWriter::restart(SoundFile& file)
{
    file.truncate(0);
    if (file.handle)
        sf_seek(file.handle, 0, SEEK_SET);
}

int TempFileWriter::append(SoundFile& file, const float* samples, int frames)
{
    if (!file.handle || frames <= 0)
        return 0;
    // SoundFile writes integer files at the scale they are read with.
    const sf_count_t written = file.writef_float(samples, frames);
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
