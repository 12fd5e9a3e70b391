// PitchCache: the pitch file (N.pc.bin) and the media cache's generator interface.
#include "Engine/analysis/PitchCache.h"
#include "Engine/audio/WaveViewModelDataSource.h"
#include "Engine/filestore/MediaCacheEntry.h"
#include "core/Logger.h"
#include "platform/xml/XmlParseError.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <string>
#include <vector>

namespace PitchCacheFileImpl {

constexpr qint64 headerBytes = 4 * 4 + 8; // version, rate, W, H, settings length
constexpr qint64 countBytes = 8;

template <typename T>
bool readValue(QFile& file, T& value)
{
    char bytes[sizeof(T)];
    if (file.read(bytes, sizeof(T)) != static_cast<qint64>(sizeof(T)))
        return false;
    std::memcpy(&value, bytes, sizeof(T));
    return true;
}

template <typename T>
void writeValue(QSaveFile& file, const T& value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    file.write(bytes, sizeof(T));
}

} // namespace PitchCacheFileImpl

bool PitchCache::readFromFile(const char* path)
{
    using namespace PitchCacheFileImpl;
    QFile file(QString::fromUtf8(path ? path : ""));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Every length in the file is checked against the file's own length: only a file whose size
    // is known (a regular file) can be read.
    if (file.isSequential())
        return false;
    const qint64 length = file.size();
    try {
        int32_t version = 0;
        int32_t rate = 0;
        int32_t windowFrames = 0;
        int32_t hopFrames = 0;
        int64_t textLength = 0;
        if (!readValue(file, version) || !readValue(file, rate) || !readValue(file, windowFrames)
            || !readValue(file, hopFrames) || !readValue(file, textLength))
            return false;
        const int sourceRate = source ? source->getSampleRate() : 0;
        if (version != kFileVersion || rate != sourceRate || windowFrames != windowLength || hopFrames != hop)
            return false;
        if (textLength < 0 || textLength > length - headerBytes - countBytes)
            return false;

        std::string text(static_cast<size_t>(textLength), '\0');
        if (file.read(text.data(), textLength) != textLength)
            return false;
        Options::AnalyzerData stored;
        try {
            stored.loadFromString(text.c_str(), nullptr, text.size());
        } catch (const XmlParseError& e) {
            logf(LogLevel::Warning, "Could not parse xml content of file %s: '%s'", path, e.what());
            return false;
        }
        if (!stored.pitchSettingsEqual(settings))
            return false;

        int64_t count = 0;
        if (!readValue(file, count))
            return false;
        const qint64 left = length - headerBytes - textLength - countBytes;
        if (count < 0 || count > std::numeric_limits<int32_t>::max() || count > left / 4)
            return false;
        std::vector<float> values(static_cast<size_t>(count));
        const qint64 bytes = count * 4;
        if (bytes > 0 && file.read(reinterpret_cast<char*>(values.data()), bytes) != bytes)
            return false;
        // Pitch is a frequency: anything else is not a pitch file of ours.
        for (float v : values) {
            if (!std::isfinite(v) || v < 0.0f)
                return false;
        }
        {
            std::unique_lock<std::shared_mutex> locker(lock);
            track.resize(static_cast<int>(count), true);
            std::copy(values.begin(), values.end(), track.pitch.begin());
        }
    } catch (const std::exception& e) {
        logf(LogLevel::Error, "Error reading file %s: %s", path, e.what());
        return false;
    }
    recompute(true);
    // The views drawn before the file was read show the track now.
    emit updatedPitchCache();
    return true;
}

void PitchCache::writeToFile(const char* path)
{
    using namespace PitchCacheFileImpl;
    if (pendingWorkers > 0)
        return;
    QSaveFile file(QString::fromUtf8(path ? path : ""));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    std::string text;
    settings.saveToString(text, false);
    const int32_t version = kFileVersion;
    const int32_t rate = source ? source->getSampleRate() : 0;
    writeValue(file, version);
    writeValue(file, rate);
    writeValue(file, static_cast<int32_t>(windowLength));
    writeValue(file, static_cast<int32_t>(hop));
    writeValue(file, static_cast<int64_t>(text.size()));
    file.write(text.data(), static_cast<qint64>(text.size()));
    {
        std::shared_lock<std::shared_mutex> locker(lock);
        writeValue(file, static_cast<int64_t>(track.pitch.size()));
        file.write(reinterpret_cast<const char*>(track.pitch.data()), static_cast<qint64>(track.pitch.size() * 4));
    }
    file.commit();
}

bool PitchCache::buildCache(bool& savesLater, WaveViewLoadListener* progress)
{
    (void)progress; // the computation runs in the background; its progress shows in the views
    savesLater = true;
    recompute(false);
    return true;
}

bool PitchCache::loadCacheFile(const QString& path)
{
    return readFromFile(path.toUtf8().constData());
}

void PitchCache::saveCacheFile(const QString& path)
{
    writeToFile(path.toUtf8().constData());
}

QString PitchCache::cacheFilePath(const MediaCacheEntry& entry) const
{
    return entry.pitchFilePath();
}

bool PitchCache::isCacheFileValid(const MediaCacheEntry& entry) const
{
    return entry.hasPitchFile();
}

void PitchCache::setCacheFilePresent(MediaCacheEntry& entry, bool present)
{
    entry.present[2] = present;
}
