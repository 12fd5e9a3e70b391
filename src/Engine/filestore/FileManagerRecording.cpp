// FileManager: the recording file and recording writes.

#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/SoundFile.h"

#include "Engine/audio/DeviceOptionsManagerBase.h"
#include "Engine/filestore/FileManagerPolicy.h"
#include "core/IOFiles.h"
#include "core/Logger.h"

#include <QMutexLocker>

#include <algorithm>
#include <climits>

namespace FileManagerRecordingImpl {

// The largest frame count a recording file may reach: frame numbers are 32-bit ints, and a WAV
// file's data chunk cannot exceed 4 GiB. Beyond that libsndfile would write a header whose sizes
// wrapped around, and the recording would read back as garbage.
int64_t maximumFrames(const SoundFile& file)
{
    const int64_t frameBytes =
        static_cast<int64_t>(std::max(1, file.info.channels)) * [&] {
            switch (file.info.format & SF_FORMAT_SUBMASK) {
            case SF_FORMAT_PCM_16:
                return 2;
            case SF_FORMAT_PCM_24:
                return 3;
            default:
                return 4;
            }
        }();
    const int64_t wavLimit = (int64_t{0xFFFFFFFF} - 1024) / frameBytes; // room for the header
    return std::min<int64_t>(INT_MAX, wavLimit);
}

} // namespace FileManagerRecordingImpl

void FileManager::selectRecordingPolicy()
{
    QMutexLocker lock(&storeMutex);
    recordingBitDepthType = effectiveBitDepthType();
    int row = std::clamp(recordingBitDepthType, 0, 2);
    // A tap source delivers float samples whatever the file's bit depth.
    if (deviceFormat && deviceFormat->isInputCoreAudioTap())
        row = 2;
    const int column = std::clamp(effectiveChannelFormat(), 0, 5);
    recordingPolicy = policies[static_cast<size_t>(policyTable[static_cast<size_t>(row)][static_cast<size_t>(column)])].get();
}

bool FileManager::openRecordingFile()
{
    QMutexLocker lock(&storeMutex);
    if (recordingPair->file.isOpen()) {
        selectRecordingPolicy();
        channelCount = recordingPolicy->channelCount();
        // A saved take's file may have moved since the last take: its path names it now.
        recordingPlace.remember(recordingPair->path);
        return true;
    }
    if (tempFolder.empty())
        return false;
    const std::string path = newTempFileName();
    if (path.empty()) {
        logf(LogLevel::Error, "Could not open tempfile %s for recording: %s", tempFolder.c_str(),
             "no free temporary file name");
        return false;
    }
    return openRecordingTempFile(path);
}

bool FileManager::openRecordingTempFile(const std::string& path)
{
    QMutexLocker lock(&storeMutex);
    recordingWriteError.clear();
    recordingPair->file.close(true);
    IO::removeFile(path);
    selectRecordingPolicy();
    channelCount = recordingPolicy->channelCount();

    SF_INFO info{};
    info.samplerate = effectiveSampleRate();
    info.channels = channelCount;
    info.format = wavFormatForBitDepth(recordingBitDepthType);
    IO::createParentFolder(path.c_str());

    // FilePair::open closes the pair first, marks it not kept, not converted, deleteOnClose, and
    // on success switches clipping on, stores the path and reports the opening.
    const bool opened = recordingPair->open(path, SFM_RDWR, &info, true);
    if (!opened)
        logf(LogLevel::Error, "Could not open tempfile %s for recording: %s", path.c_str(), SoundFile::lastOpenError());
    if (opened)
        recordingPlace.remember(path);
    else
        recordingPlace.forget();
    lastSync = syncClock();
    lastHeaderUpdate = lastSync;
    refreshFormat();
    return opened;
}

int FileManager::bytesToFrames(int bytes)
{
    return recordingPolicy->bytesToFrames(bytes);
}

int64_t FileManager::framesToBytes(int frames)
{
    return recordingPolicy->framesToBytes(frames);
}

bool FileManager::toFloat(const void* bytes, int byteCount, float* dst, int frames)
{
    return recordingPolicy->toFloat(bytes, byteCount, dst, frames);
}

int FileManager::framesForBytes(int byteCount)
{
    return bytesToFrames(byteCount);
}

void FileManager::writeRecordedBytes(const char* bytes, int byteCount, AppendResult* result, bool updateHeader)
{
    appendRecordedData(bytes, byteCount, result, updateHeader);
}

double FileManager::convertToFloats(const char* bytes, int byteCount, float* out, int frameCount)
{
    return toFloat(bytes, byteCount, out, frameCount) ? 1.0 : 0.0;
}

void FileManager::resetTracks(int reopen, bool close)
{
    syncFiles(reopen != 0, close);
}

int FileManager::roomInRecordingFile(int frames)
{
    const SoundFile& file = recordingPair->file;
    const int64_t room = FileManagerRecordingImpl::maximumFrames(file) - file.info.frames;
    if (frames > room) {
        logf(LogLevel::Error, "Recording file '%s' is full (%lli frames); %i frames were not written.",
             recordingPair->path.c_str(), static_cast<long long>(file.info.frames),
             frames - static_cast<int>(std::max<int64_t>(room, 0)));
        return static_cast<int>(std::max<int64_t>(room, 0));
    }
    return frames;
}

void FileManager::bookRecordedFrames(int frames, bool sync)
{
    recordingPair->file.info.frames += frames;
    if (frames > 0)
        data.append(recordingFileKey, frames);
    // The engine asks for a sync every 15 s; the store also keeps to its own interval so that a
    // growing file is always readable (header sizes current) whatever the caller does. Between
    // syncs the header alone is brought up to date every second (no flush: the data is already
    // with the system), so a process that dies mid-take leaves a file that reads all but its
    // last second.
    const auto now = syncClock();
    if (sync || now - lastSync >= syncInterval) {
        if (recordingPair->file.isOpen()) {
            sf_command(recordingPair->file.handle, SFC_UPDATE_HEADER_NOW, nullptr, 0);
            sf_write_sync(recordingPair->file.handle);
        }
        lastSync = now;
        lastHeaderUpdate = now;
    } else if (frames > 0 && now - lastHeaderUpdate >= headerInterval) {
        if (recordingPair->file.isOpen())
            sf_command(recordingPair->file.handle, SFC_UPDATE_HEADER_NOW, nullptr, 0);
        lastHeaderUpdate = now;
    } else {
        return;
    }
    checkRecordingFilePlace();
}

void FileManager::checkRecordingFilePlace()
{
    // The open file still takes every write after its folder was removed or made read-only; the
    // take would be lost when the file closes, or could not be finished. Told as a failed write,
    // so the take stops with what is in the file and the user hears why.
    const std::string problem = recordingPlace.problem();
    if (problem.empty())
        return;
    logf(LogLevel::Error, "The recording file '%s' cannot be kept: %s", recordingPair->path.c_str(), problem.c_str());
    recordingPlace.forget();
    if (recordingWriteError.empty())
        recordingWriteError = problem;
}

void FileManager::appendRecordedData(const void* bytes, int byteCount, AppendResult* result, bool sync)
{
    QMutexLocker lock(&storeMutex);
    const int before = static_cast<int>(recordingPair->file.info.frames);
    int written = 0;
    if (recordingPair->file.isOpen() && byteCount > 0) {
        const int frames = recordingPolicy->bytesToFrames(byteCount);
        const int allowed = roomInRecordingFile(frames);
        if (allowed > 0) {
            const int64_t bytesAllowed = allowed == frames ? byteCount
                                                           : static_cast<int64_t>(byteCount) / frames * allowed;
            written = std::max(0, recordingPolicy->writeRaw(bytes, static_cast<int32_t>(bytesAllowed), writeScratch));
        }
        if (written < frames)
            noteRecordingWriteFailure(frames - written, allowed < frames);
    }
    bookRecordedFrames(written, sync);
    if (result) {
        result->fileEnd = data.getDocument().endFrame;
        result->framesWritten = written;
        result->recordedEnd = static_cast<int>(recordingPair->file.info.frames);
        result->recordedStart = before;
        result->recordedEnd2 = result->recordedEnd;
    }
}

int FileManager::appendFloatFrames(const float* samples, int frames, bool sync)
{
    QMutexLocker lock(&storeMutex);
    if (!recordingPair->file.isOpen() || frames <= 0)
        return 0;
    const int allowed = roomInRecordingFile(frames);
    const int written = allowed > 0 ? static_cast<int>(recordingPair->file.writef_float(samples, allowed)) : 0;
    if (written < frames)
        noteRecordingWriteFailure(frames - written, allowed < frames);
    // Only what reached the file becomes part of the document.
    bookRecordedFrames(written, sync);
    return written;
}

void FileManager::appendSilence(int frames)
{
    QMutexLocker lock(&storeMutex);
    if (!recordingPair->file.isOpen() || frames <= 0)
        return;
    constexpr int chunk = 10000;
    const int channels = std::max(1, recordingPair->file.info.channels);
    const std::vector<short> zeros(static_cast<size_t>(channels) * chunk, 0);
    int left = roomInRecordingFile(frames);
    int written = 0;
    while (left > 0) {
        const int k = std::min(left, chunk);
        const auto n = recordingPair->file.writef_short(zeros.data(), k);
        written += static_cast<int>(n);
        if (n < k)
            break;
        left -= k;
    }
    bookRecordedFrames(written, false);
}

void FileManager::noteRecordingWriteFailure(int lostFrames, bool sizeLimit)
{
    std::string reason;
    if (sizeLimit) {
        reason = "the recording file reached its largest size";
    } else {
        // libsndfile words a failed write() as "System error : <strerror>".
        reason = sf_strerror(recordingPair->file.handle);
        if (const auto colon = reason.find(" : "); reason.rfind("System error", 0) == 0 && colon != std::string::npos)
            reason.erase(0, colon + 3);
        while (!reason.empty() && (reason.back() == '.' || reason.back() == ' '))
            reason.pop_back();
    }
    logf(LogLevel::Error, "Could not write %i recorded frames to '%s': %s", lostFrames, recordingPair->path.c_str(),
         reason.c_str());
    if (recordingWriteError.empty())
        recordingWriteError = reason.empty() ? std::string("write error") : reason;
}

std::string FileManager::takeRecordingWriteError()
{
    QMutexLocker lock(&storeMutex);
    std::string error;
    error.swap(recordingWriteError);
    return error;
}

void FileManager::setSyncClock(std::function<std::chrono::steady_clock::time_point()> clock,
                               std::chrono::milliseconds interval)
{
    QMutexLocker lock(&storeMutex);
    clockSource = std::move(clock);
    syncInterval = interval;
    lastSync = syncClock();
    lastHeaderUpdate = lastSync;
}

std::chrono::steady_clock::time_point FileManager::syncClock() const
{
    return clockSource ? clockSource() : std::chrono::steady_clock::now();
}
