#pragma once
// Helpers of the pitch cache tests: the default geometry at 44.1 kHz, a client that checks how it
// is told, pitch files made from a configured cache's header, and waiting on the event loop.

#include "../fakes/MemorySampleSource.h"
#include "Engine/analysis/PitchCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace PitchCacheTestSupport {

constexpr int rate = 44100;
constexpr int window = 2048; // the pitch analyzer's frames at 44.1 kHz, default settings
constexpr int hop = 441;     // 100 slices per second

/// Frames of a source with exactly n slices.
inline int framesForSlices(int n)
{
    return (n - 1) * hop;
}

/// The frame whose slice position is p.
inline int frameAtSlice(double p)
{
    return static_cast<int>(std::lround(p * hop - window / 2));
}

/// Counts completions; each time checks that the cache's write lock is not held (the client saves
/// files and may query the cache: holding the write lock there would deadlock). Readers on other
/// threads may hold the lock for reading meanwhile: that does not count.
class CompletionClient : public PitchCache::Client
{
public:
    void pitchCacheCompleted() override
    {
        ++completions;
        if (cache) {
            const bool free = cache->getLock().try_lock_shared();
            if (free)
                cache->getLock().unlock_shared();
            lockWasFree = lockWasFree && free;
            pitchSeen = cache->getPitchAtFrame(frameAtSlice(50.0));
        }
    }

    PitchCache* cache = nullptr;
    int completions = 0;
    bool lockWasFree = true;
    double pitchSeen = -1.0;
};

inline std::string readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

inline void writeAll(const QString& path, const std::string& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

template <typename T>
T valueAt(const std::string& bytes, size_t offset)
{
    T v{};
    std::memcpy(&v, bytes.data() + offset, sizeof(T));
    return v;
}

template <typename T>
void putValue(std::string& bytes, size_t offset, T v)
{
    std::memcpy(bytes.data() + offset, &v, sizeof(T));
}

/// A pitch file with the header (version, rate, W, H, settings) that `configured` writes, and the
/// given pitch values.
inline std::string pitchFileWith(PitchCache& configured, const std::vector<float>& pitch, const QString& scratch)
{
    configured.writeToFile(scratch.toUtf8().constData());
    std::string bytes = readAll(scratch);
    const int64_t textLength = valueAt<int64_t>(bytes, 16);
    bytes.resize(static_cast<size_t>(24 + textLength));
    const int64_t count = static_cast<int64_t>(pitch.size());
    bytes.append(reinterpret_cast<const char*>(&count), 8);
    bytes.append(reinterpret_cast<const char*>(pitch.data()), pitch.size() * 4);
    return bytes;
}

/// Runs the event loop until `done` or 10 s passed (a bound for a hung test, not a timing).
inline bool runEventsUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace PitchCacheTestSupport
