// The summary's peak file in the media cache: its layout is in WaveViewData.h.
#include "Engine/session/WaveViewData.h"

#include "Engine/filestore/MediaCacheEntry.h"
#include "core/AtomicFileReplace.h"
#include "core/Logger.h"

#include <QFile>

#include <bit>
#include <exception>
#include <fstream>
#include <string>

static_assert(std::endian::native == std::endian::little,
              "the peak file is little-endian; this platform needs byte swapping in its reader and writer");

namespace WaveViewDataFileDetail {

template <typename T>
bool readValue(std::istream& in, T& value)
{
    in.read(reinterpret_cast<char*>(&value), sizeof value);
    return static_cast<bool>(in);
}

template <typename T>
void writeValue(std::ostream& out, const T& value)
{
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace WaveViewDataFileDetail

using namespace WaveViewDataFileDetail;

bool WaveViewData::loadCacheFile(const QString& path)
{
    std::ifstream in(localPath(path), std::ios::binary);
    if (!in)
        return false;
    try {
        int32_t magic = 0;
        int32_t version = 0;
        int32_t fileChannels = 0;
        int32_t fileFrames = 0;
        float filePeak = 0.0f;
        if (!readValue(in, magic) || !readValue(in, version) || !readValue(in, fileChannels) ||
            !readValue(in, fileFrames) || !readValue(in, filePeak))
            return false;
        if (magic != peakFileMagic || version != peakFileVersion || fileChannels < 1 || fileChannels > maxFileChannels)
            return false;
        // A summary of other audio, or of another channel layout, would draw a wrong waveform: such
        // a file is built again rather than trusted.
        if (fileFrames < 0 || fileChannels != getNumLanes() || (source && fileFrames != sourceFrames()))
            return false;

        // Read into fresh channels and take them over only when every level arrived whole and has
        // the size its frame count asks for.
        std::vector<WaveSummaryChannel> fresh(static_cast<size_t>(fileChannels));
        for (WaveSummaryChannel& ch : fresh)
            for (int level = 0; level < numLevels; ++level) {
                WaveSummaryLevel& l = ch.levels[static_cast<size_t>(level)];
                if (!l.read(in, static_cast<unsigned>(peakFileVersion)))
                    return false;
                if (l.size() != fileFrames / levelBlockFrames(level))
                    return false;
            }
        channels.swap(fresh);
        frameCount = fileFrames;
        peak = filePeak;
        peakValid = false;
        // The partial blocks are not stored: they are rebuilt before the summary grows.
        tailsStale = true;
        return true;
    } catch (const std::exception& e) {
        logf(1, "Error reading peak cache file %s: %s", localPath(path).c_str(), e.what());
        return false;
    }
}

void WaveViewData::saveCacheFile(const QString& path)
{
    AtomicFileReplace file(path);
    if (!file.open())
        return;
    {
        std::ofstream out(file.tempPathStd(), std::ios::binary | std::ios::trunc);
        if (!out)
            return;
        writeValue(out, peakFileMagic);
        writeValue(out, peakFileVersion);
        writeValue(out, static_cast<int32_t>(channels.size()));
        writeValue(out, frameCount);
        writeValue(out, peak);
        for (const WaveSummaryChannel& ch : channels)
            for (const WaveSummaryLevel& level : ch.levels)
                level.write(out);
        out.close();
        if (out.fail())
            return; // a short write: the destructor discards the temporary file
    }
    file.commit();
}

QString WaveViewData::cacheFilePath(const MediaCacheEntry& entry) const
{
    return entry.peakFilePath();
}

bool WaveViewData::isCacheFileValid(const MediaCacheEntry& entry) const
{
    return entry.hasPeakFile();
}

void WaveViewData::setCacheFilePresent(MediaCacheEntry& entry, bool present)
{
    entry.present[1] = present;
}
