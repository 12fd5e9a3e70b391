// FileManager: checking sound files, opening a file (directly or through the media file cache's
// decoded copy) and restoring the files of a saved session.

#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/SoundFile.h"

#include "Engine/filestore/FileManagerPolicy.h"
#include "Engine/filestore/MediaCacheEntry.h"
#include "Engine/filestore/MediaFileCache.h"
#include "Engine/filestore/RecordingFileRepair.h"
#include "Engine/filestore/WavCommentReader.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/settings/Profile.h"
#include "core/IOFileContents.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/Logger.h"
#include "core/StringTable.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

namespace FileManagerOpenImpl {

constexpr sf_count_t tooManyFrames = sf_count_t{1} << 31; // frame numbers are 32-bit ints

// The settings a save stored in the file's comment (libsndfile hands out WAV comments only while
// they are short, so a WAV file's own comment entry is read too).
std::string fileComment(const std::string& path, SoundFile& file)
{
    const char* text = sf_get_string(file.handle, SF_STR_COMMENT);
    if (text && *text)
        return text;
    std::string comment;
    if ((file.info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV)
        readWavComment(QString::fromStdString(path), comment);
    return comment;
}

enum class Check { Readable, NotDirect, TooLarge };

// checkSoundFile, telling a file that is too large from one that libsndfile does not read.
Check checkFile(const std::string& path, double* duration, bool* writable)
{
    logf(LogLevel::Message, "Checking soundfile %s", path.c_str());
    const QString suffix = IO::fileSuffix(QString::fromStdString(path)).toLower();
    static const QStringList neverDirect = {"mp3", "ogg", "oga", "flac", "wma"};
    if (neverDirect.contains(suffix))
        return Check::NotDirect;
    SoundFile file;
    if (!file.open(path, SFM_READ) || (file.info.format & 0x010000) == 0)
        return Check::NotDirect;
    if (file.info.frames >= tooManyFrames) {
        logf(LogLevel::Error, "The file %s cannot be opened because it is too large.", path.c_str());
        return Check::TooLarge;
    }
    if (duration)
        *duration = file.info.samplerate > 0 ? double(file.info.frames) / file.info.samplerate : 0.0;
    if (writable) {
        const QString unknownHeader = FilePair::unknownHeaderLine(file.getLogInfo());
        if (!unknownHeader.isEmpty())
            logMessage(QStringLiteral("Found unknown header: '%1'. Opening file as read-only.").arg(unknownHeader));
        *writable = unknownHeader.isEmpty();
    }
    return Check::Readable;
}

QString tooLargeText()
{
    return StringTable::text(StringTable::STR_ERR_FILE_TOO_LARGE);
}

} // namespace FileManagerOpenImpl

bool FileManager::checkSoundFile(const std::string& path, double* duration, bool* writable)
{
    return FileManagerOpenImpl::checkFile(path, duration, writable) == FileManagerOpenImpl::Check::Readable;
}

QString FileManager::unreadableFileReason(const std::string& path)
{
    // Looked at without opening anything: a pipe, a socket or a device is told apart before
    // anything could wait on it.
    int error = 0;
    return IO::unreadableFileText(RegularFile::check(path.c_str(), &error), error);
}

bool FileManager::openForReading(const std::string& path, bool backed, MediaCacheEntry* cacheEntry,
                                 WaveViewLoadListener* progress, Profile* settings, const CallerDecoder* decoder)
{
    using FileManagerOpenImpl::Check;
    openFailureReason = unreadableFileReason(path);
    if (!openFailureReason.isEmpty()) {
        logf(LogLevel::Error, "Could not open %s: %s", path.c_str(), openFailureReason.toUtf8().constData());
        return false;
    }
    writable = false;
    videoPresent = false;
    sourceBitsPerSample = 0;
    double duration = 0.0;
    std::string openPath = path;
    bool converted = false;
    std::string cacheComment;
    bool videoOnly = false;
    const Check check = FileManagerOpenImpl::checkFile(path, &duration, &writable);
    if (check == Check::TooLarge) {
        // Refused as it is, so never converted either: a copy would be at least as large.
        openFailureReason = FileManagerOpenImpl::tooLargeText();
        return false;
    }
    if (check != Check::Readable) {
        openFailureReason = QCoreApplication::translate("FileManager", "The file is not in a sound or video format "
                                                                       "that can be read.");
        if (!cacheEntry || !cacheEntry->cache)
            return false;
        bool readable = false;
        if (cacheEntry->cache->prepareDecodedFile(*cacheEntry, progress, &videoPresent, &videoWidth, &videoHeight,
                                                  settings ? &cacheComment : nullptr, &duration, decoder)) {
            const std::string decoded = cacheEntry->decodedFilePath().toStdString();
            double decodedDuration = 0.0;
            const Check decodedCheck = FileManagerOpenImpl::checkFile(decoded, &decodedDuration, &writable);
            if (decodedCheck == Check::Readable) {
                readable = true;
                openPath = decoded;
                duration = std::min(duration, decodedDuration);
                sourceBitsPerSample = cacheEntry->bitsPerSample;
                converted = true;
            } else {
                // A copy that cannot be opened is only weight in the cache.
                cacheEntry->cache->deleteFile(QString::fromStdString(decoded));
                cacheEntry->setDecodedFileSize(0);
                if (decodedCheck == Check::TooLarge)
                    openFailureReason = FileManagerOpenImpl::tooLargeText();
            }
        }
        if (progress && progress->isLoadCanceled())
            openFailureReason.clear();
        if (!readable) {
            if (!(videoPresent && duration > 0.0 && duration <= 2147483647.0))
                return false;
            videoOnly = true;
        }
    }
    openFailureReason.clear();

    QMutexLocker lock(&storeMutex);
    const bool wasWritable = writable;
    reset(false);
    if (videoOnly) {
        // A video whose audio could not be decoded: silence as long as the video.
        filePath = path;
        if (!openRecordingFile())
            return false;
        const double frames = std::ceil(duration * effectiveSampleRate());
        data.reset(recordingFileKey, static_cast<int32_t>(std::clamp(frames, 0.0, double(INT_MAX))));
        fileBacked = true;
        return true;
    }
    writable = wasWritable;
    return takeOpenedFile(openPath, path, converted, backed, settings, cacheComment);
}

bool FileManager::takeOpenedFile(const std::string& openedPath, const std::string& givenPath, bool converted,
                                 bool backed, Profile* settings, const std::string& cacheComment)
{
    QMutexLocker lock(&storeMutex);
    if (!mainPair->open(openedPath, SFM_READ, nullptr, false)) {
        logFileError("Could not open file for reading:", openedPath.c_str(), SoundFile::lastOpenError());
        return false;
    }
    SoundFile& file = mainPair->file;
    logMessage(QStringLiteral("Opened file %1.\nSndfile Log: %2")
                   .arg(QString::fromStdString(openedPath), QString::fromStdString(file.getLogInfo())));
    const int refusal = file.info.frames >= FileManagerOpenImpl::tooManyFrames ? StringTable::STR_ERR_FILE_TOO_LARGE
                        : file.info.channels > 2                             ? StringTable::STR_ERR_TOO_MANY_CHANNELS
                                                                             : -1;
    if (refusal >= 0) {
        showErrorMessage(refusal);
        reset(false); // nothing of the refused file stays open
        return false;
    }
    logf(LogLevel::Message, "Opened file %s", openedPath.c_str());
    fileBacked = backed;
    filePath = givenPath;
    mainPair->converted = converted;
    channelCount = file.info.channels;
    data.reset(mainFileKey, static_cast<int32_t>(file.info.frames));

    if (settings) {
        std::string text = cacheComment.empty() ? FileManagerOpenImpl::fileComment(openedPath, file) : cacheComment;
        if (static_cast<int64_t>(text.size()) > maxWavCommentBytes()) {
            // Settings a save stores are far smaller; parsing such a text would cost seconds and
            // hundreds of times its size in memory for nothing the program wrote.
            logWarning(QStringLiteral("The comment of '%1' is too large (%2 bytes) and is ignored.")
                           .arg(QString::fromStdString(givenPath))
                           .arg(text.size()));
            text.clear();
        }
        if (!text.empty()) {
            try {
                if (settings->loadFromString(text.c_str(), nullptr, text.size()))
                    settings->applyItems(false);
            } catch (const std::exception& e) {
                logf(LogLevel::Warning, "Could not parse xml content of file %s: '%s'", givenPath.c_str(), e.what());
            }
        }
    }

    refreshFormat();
    format.setChannelFormat(channelCount == 2 ? RecordingFormat::Stereo : RecordingFormat::Mono);
    selectRecordingPolicy();
    channelCount = recordingPolicy->channelCount();
    return true;
}

bool FileManager::restoreFile(const std::string& path, const std::vector<SessionFileData>& restored, int mainKey,
                              int recordingKey, int recordingFrames, bool& changed)
{
    QMutexLocker lock(&storeMutex);
    mainPair = nullptr;
    recordingPair = nullptr;
    files.clear();
    int largestKey = -1;
    for (const SessionFileData& entry : restored) {
        FilePair& pair = findFile(entry.fileNumber);
        // A take the crashed run was still writing has whole frames past its header's length.
        if (entry.isTemp)
            RecordingFileRepair::extendToWholeFrames(entry.fullPath);
        if (!pair.open(entry.fullPath, SFM_READ, nullptr, entry.isTemp)) {
            logFileError("Could not open file for reading:", entry.fullPath.c_str(), SoundFile::lastOpenError());
            // Nothing of a refused restore stays open: the files opened before this one would
            // otherwise hold their descriptors until the store is next reset.
            files.clear();
            mainPair = &findFile(mainFileKey);
            recordingPair = &findFile(recordingFileKey);
            return false;
        }
        logf(LogLevel::Message, "Restoring file %s with size %d.", entry.fullPath.c_str(),
             static_cast<int>(std::min<sf_count_t>(pair.file.info.frames, INT_MAX)));
        largestKey = std::max(largestKey, entry.fileNumber);
    }
    filePath = IO::withoutTrailingSlash(path);
    mainFileKey = mainKey;
    if (data.isEmpty() && !restored.empty()) {
        const SessionFileData& first = restored.front();
        const int frames = fileSize(first.fileNumber);
        data.reset(first.fileNumber, frames);
        changed = changed || frames > 0;
        recordingFileKey = first.fileNumber;
        recordingFrames = frames; // the document already holds all of that file
    } else {
        recordingFileKey = recordingKey;
    }
    mainPair = &findFile(mainFileKey);
    recordingPair = &findFile(recordingFileKey);
    const int recorded = fileSize(recordingFileKey);
    if (recorded > recordingFrames) {
        // Frames that reached the recording file after the block list was last saved come back.
        data.append(recordingFileKey, recorded - recordingFrames);
        changed = true;
    }
    refreshFormat();
    format.setChannelFormat(format.channels == 2 ? RecordingFormat::Stereo : RecordingFormat::Mono);
    selectRecordingPolicy();
    channelCount = recordingPolicy->channelCount();
    nextFileKey = std::max(nextFileKey, largestKey + 1);
    fileBacked = true;
    return true;
}
