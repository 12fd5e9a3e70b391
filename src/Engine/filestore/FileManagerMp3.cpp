// FileManager: the two MP3 drivers over the run-time loaded LAME library. The writer puts its file
// in the target's place only when finish() succeeds; a failed or cancelled encode discards it.

#include "Engine/filestore/FileManager.h"

#include "Engine/filestore/FileManagerReader.h"
#include "Engine/filestore/IntegerSamples.h"
#include "Engine/filestore/LameLibrary.h"
#include "Engine/filestore/Mp3Writer.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "core/FrameNumberFormatter.h"
#include "core/Logger.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdarg>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace FileManagerMp3Impl {

constexpr int64_t chunkFrames = 163840;
constexpr int encodingTitleId = 67;

std::mutex lastErrorMutex;
std::string lastError;

// LAME's error reports: kept as the last error text and logged.
void onLameError(const char* format, va_list arguments)
{
    char text[1024];
    std::vsnprintf(text, sizeof text, format, arguments);
    std::string message(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    {
        std::lock_guard<std::mutex> lock(lastErrorMutex);
        lastError = message;
    }
    logError("LAME Error: " + message);
}

bool checkInput(FileManagerReader& reader, int64_t frames)
{
    const int channels = reader.getChannelCount();
    if (frames <= 0)
        logError("Invalid number of frames specified for MP3 encoding");
    else if (reader.getSampleRate() <= 0)
        logError("Invalid sample rate for MP3 encoding");
    else if (channels != 1 && channels != 2)
        logError(QStringLiteral("Unsupported number of channels for MP3 encoding: %1").arg(channels));
    else
        return true;
    return false;
}

bool encodeLoop(Mp3Writer& writer, FileManagerReader& reader, int64_t frames, WaveViewLoadListener* progress)
{
    if (lameLibrary().lame_set_errorf && writer.handle())
        lameLibrary().lame_set_errorf(writer.handle(), &onLameError);
    QElapsedTimer timer;
    timer.start();
    const int channels = reader.getChannelCount();
    const size_t chunkSamples = static_cast<size_t>(chunkFrames) * static_cast<size_t>(channels);
    std::vector<float> floats;
    std::vector<int16_t> buffer;
    try {
        floats.resize(chunkSamples);
        buffer.resize(chunkSamples);
    } catch (const std::exception& e) {
        logError(QStringLiteral("Unexpected error during MP3 encoding: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    if (progress)
        progress->onLoadStartedId(encodingTitleId);
    // The encoder gets the samples at the fixed 16-bit scale, never scaled to the audio's peak: an
    // MP3 plays as loud as the audio it was made of, and 16-bit audio reaches LAME unchanged.
    reader.rewind();
    for (int64_t done = 0; done < frames;) {
        const int64_t wanted = std::min(frames - done, chunkFrames);
        try {
            if (reader.readFloat(floats.data(), wanted) != wanted) {
                logError("Failed to read expected number of frames from input file");
                return false;
            }
        } catch (const std::exception& e) {
            logError(QStringLiteral("Error reading input file: %1").arg(QString::fromUtf8(e.what())));
            return false;
        }
        IntegerSamples::toShorts(floats.data(), buffer.data(), static_cast<size_t>(wanted) * channels);
        try {
            if (!writer.write(buffer.data(), static_cast<int>(wanted * 2 * channels))) {
                logError(QStringLiteral("MP3 encoding failed: %1").arg(QString::fromStdString(FileManager::lastLameError())));
                return false;
            }
        } catch (const std::exception& e) {
            logError(QStringLiteral("MP3 encoding error: %1").arg(QString::fromUtf8(e.what())));
            return false;
        }
        done += wanted;
        if (progress && !progress->onLoadProgress(double(done) * 100.0 / double(frames))) {
            logMessage("Mp3 encoding cancelled by user.");
            return false;
        }
    }
    const double seconds = double(timer.nsecsElapsed()) * 1e-9;
    const FrameNumberFormatter formatter(false, true, seconds);
    logf(LogLevel::Message, "Mp3 encoding completed after %.2f seconds (%s).", seconds,
         formatter.formatStd(2, false, seconds).c_str());
    flushLog();
    return true;
}

template <typename Setting>
bool encode(const QString& path, FileManagerReader& reader, int64_t frames, Setting setting,
            WaveViewLoadListener* progress)
{
    if (!ensureLameLoaded() || !checkInput(reader, frames))
        return false;
    std::unique_ptr<Mp3Writer> writer;
    try {
        writer = std::make_unique<Mp3Writer>(path, setting, reader.getSampleRate(), reader.getChannelCount());
    } catch (const std::exception& e) {
        logError(QStringLiteral("Failed to initialize MP3 encoder: %1").arg(QString::fromUtf8(e.what())));
        return false;
    } catch (...) {
        logError("Failed to initialize MP3 encoder: Unknown error");
        return false;
    }
    // Only a complete encode replaces the target; anything else leaves it as it was.
    if (encodeLoop(*writer, reader, frames, progress) && writer->finish())
        return true;
    writer->discard();
    return false;
}

} // namespace FileManagerMp3Impl

bool FileManager::encodeMp3Preset(const QString& path, FileManagerReader& reader, int64_t frames, int preset,
                                  WaveViewLoadListener* progress)
{
    logMessage(QStringLiteral("Starting mp3 encoding of file %1").arg(path));
    logMessage(QStringLiteral("Mp3 Preset: %1  SampleRate: %2  NumChannels: %3")
                   .arg(preset)
                   .arg(reader.getSampleRate())
                   .arg(reader.getChannelCount()));
    return FileManagerMp3Impl::encode(path, reader, frames, Mp3Writer::Preset{preset}, progress);
}

bool FileManager::encodeMp3Quality(const QString& path, FileManagerReader& reader, int64_t frames, int quality,
                                   WaveViewLoadListener* progress)
{
    logMessage(QStringLiteral("Starting mp3 encoding of file %1").arg(path));
    logMessage(QStringLiteral("Mp3 Quality: %1  SampleRate: %2  NumChannels: %3")
                   .arg(quality)
                   .arg(reader.getSampleRate())
                   .arg(reader.getChannelCount()));
    return FileManagerMp3Impl::encode(path, reader, frames, Mp3Writer::Quality{quality}, progress);
}

std::string FileManager::lastLameError()
{
    std::lock_guard<std::mutex> lock(FileManagerMp3Impl::lastErrorMutex);
    return FileManagerMp3Impl::lastError;
}
