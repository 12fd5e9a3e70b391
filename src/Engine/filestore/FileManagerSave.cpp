// FileManager: saving the document -- as WAV (a new file that takes the target's place only when
// complete), over an opened file that cannot stay open (rewriteAndReplace), and in a compressed
// format (the document goes into the decoded copy in the media cache and is encoded from there).

#include "Engine/filestore/FileManager.h"

#include "Engine/filestore/FlacCodec.h"
#include "Engine/filestore/MediaCacheEntry.h"
#include "Engine/filestore/MediaFileCache.h"
#include "Engine/filestore/SoundFileReader.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/settings/Profile.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/AtomicFileReplace.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/Logger.h"

#include <QFile>
#include <QMutexLocker>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace FileManagerSaveImpl {

bool samePath(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    std::string x = a;
    std::string y = b;
    return IO::isSamePath(x, y);
}

std::string lowerSuffix(const std::string& path)
{
    return IO::fileSuffix(QString::fromStdString(path)).toLower().toStdString();
}

// Whether the target can be written, without leaving anything behind: an existing file is opened
// for writing (not truncated), a new one is created and removed again. `error` gets the errno of a
// failure.
bool canWrite(const std::string& path, int& error)
{
    QFile file(QString::fromStdString(path));
    const bool existed = file.exists();
    errno = 0;
    if (!file.open(QIODevice::ReadWrite)) {
        error = errno;
        logFileError("Could not open file for writing:", path.c_str(), file.errorString().toUtf8().constData());
        return false;
    }
    file.close();
    if (!existed)
        file.remove();
    return true;
}

// A consolidation that failed: a write that did not complete (a full disk), else no temp file.
void logConsolidationFailure(const std::string& target, bool writeFailed)
{
    if (writeFailed)
        logError("Could not write all of '" + target + "' (disk full?).");
    else
        logError("Could not save '" + target + "': no room for the audio the undo history keeps.");
}

void setComment(SoundFile& file, const std::string* settingsText, const char* failure)
{
    if (settingsText && !settingsText->empty() &&
        sf_set_string(file.handle, SF_STR_COMMENT, settingsText->c_str()) != 0)
        logError(failure);
}

} // namespace FileManagerSaveImpl

void FileManager::noteSaveFailure(int error)
{
    if (saveFailureReason.isEmpty() && error != 0)
        saveFailureReason = qt_error_string(error);
}

bool FileManager::saveAs(const std::string& pathIn, MediaCacheEntry* cacheEntry, WaveViewLoadListener* progress,
                         Profile* settings)
{
    QMutexLocker lock(&storeMutex);
    saveFailureReason.clear();
    if (!mainPair->file.isOpen() && !recordingPair->file.isOpen()) {
        filePath = pathIn;
        return true;
    }
    const std::string path = pathIn.empty() ? filePath : pathIn;
    std::string text;
    if (settings) {
        settings->storeItems(true, true);
        settings->writeHeader(text, true);
    }
    const std::string* settingsText = settings ? &text : nullptr;
    const bool ok = FileManagerSaveImpl::lowerSuffix(path) == "wav" ? saveWav(path, progress, settingsText)
                                                                    : saveEncoded(path, cacheEntry, progress, settingsText);
    if (ok)
        filePath = path;
    return ok;
}

bool FileManager::saveWavLocked(const std::string& path, WaveViewLoadListener* progress)
{
    QMutexLocker lock(&storeMutex);
    return saveWav(path, progress, nullptr);
}

void FileManager::setFilePathOnly(const std::string& path)
{
    QMutexLocker lock(&storeMutex);
    filePath = path;
}

bool FileManager::saveWav(const std::string& path, WaveViewLoadListener* progress, const std::string* settingsText)
{
    QMutexLocker lock(&storeMutex);
    // The opened file is never written in place: the document goes into a new file that replaces
    // it when complete, so an interrupted save leaves it as it was. An opened file whose header
    // holds chunks libsndfile does not know is replaced and then opened again from its new version.
    if (!writable && FileManagerSaveImpl::samePath(filePath, path))
        return rewriteAndReplace(progress, settingsText);
    bool atTarget = false;
    const int key = writeDocumentBeside(path, progress, settingsText, atTarget);
    if (key < 0 || !atTarget)
        return false;
    adoptMainFile(key, path);
    writable = true;
    return true;
}

bool FileManager::rewriteAndReplace(WaveViewLoadListener* progress, const std::string* settingsText)
{
    QMutexLocker lock(&storeMutex);
    if (!mainPair->file.isOpen())
        return false;
    const std::string target = IO::absoluteFilePath(filePath);
    int error = 0;
    if (!FileManagerSaveImpl::canWrite(target, error)) {
        noteSaveFailure(error);
        return false;
    }
    bool atTarget = false;
    const int key = writeDocumentBeside(target, progress, settingsText, atTarget);
    if (key < 0 || !atTarget)
        return false; // the document stays, reading its audio from the new file beside the target
    reset(false);
    return openForReading(target, true, nullptr, progress, nullptr, nullptr);
}

int FileManager::writeDocumentBeside(const std::string& target, WaveViewLoadListener* progress,
                                     const std::string* settingsText, bool& atTarget)
{
    QMutexLocker lock(&storeMutex);
    atTarget = false;
    AtomicFileReplace out(target);
    errno = 0;
    if (!out.open()) {
        noteSaveFailure(errno);
        logFileError("Could not open WAV file for writing:", target.c_str(), std::strerror(errno));
        return -1;
    }
    const std::string tempPath = out.tempPathStd();
    errno = 0;
    const int key = createFileWithFormatOf(tempPath);
    if (key < 0) {
        noteSaveFailure(errno);
        return -1;
    }
    FilePair& pair = findFile(key);
    // Until it is in the target's place the file is the pair's: removed when the pair closes.
    pair.deleteOnClose = true;
    // Nor is it one of the document's files in the crash record until then: a run killed during
    // the save is restored from the files it had before, and the partial copy is swept away.
    fileClosed(pair);
    pair.databaseId = -1;
    out.setKeepTempFile(true);
    bool writeFailed = false;
    if (!data.consolidateInto(key, progress, &writeFailed)) {
        FileManagerSaveImpl::logConsolidationFailure(target, writeFailed);
        eraseFile(key);
        return -1;
    }
    FileManagerSaveImpl::setComment(pair.file, settingsText, "Failed to write metadata to WAV file");

    // libsndfile writes the comment only when the file is closed; the file then gets a read-only
    // handle, which also shows that it holds the whole document before it replaces the target.
    pair.playbackFile.close(true);
    const bool closed = pair.file.close(true) == 0;
    const bool reopened = pair.file.open(tempPath, SFM_READ);
    FilePair::enableClipping(pair.file);
    const int32_t frames = data.getDocument().endFrame;
    const bool complete = closed && reopened && pair.file.info.frames == frames;
    if (!complete)
        logErrorf("Could not complete the saved file '%s' (%lld of %d frames).", tempPath.c_str(),
                  static_cast<long long>(pair.file.info.frames), static_cast<int>(frames));
    // A read-only handle may stay open across the rename: it has nothing left to write.
    errno = 0;
    atTarget = complete && out.commit();
    if (complete && !atTarget)
        noteSaveFailure(errno);
    if (complete && !atTarget)
        logErrorf("Could not replace '%s' with the saved file; the document stays in '%s'.", target.c_str(),
                  tempPath.c_str());
    if (atTarget) {
        pair.path = out.targetPathStd();
        pair.deleteOnClose = false;
    }
    pair.kept = true;
    if (reopened)
        fileOpened(pair);
    return key;
}

void FileManager::adoptMainFile(int key, const std::string& target)
{
    QMutexLocker lock(&storeMutex);
    const int oldMain = mainFileKey;
    mainFileKey = key;
    mainPair = &findFile(key);
    // Every other pair that carried the target's name reads a file that is no longer there under
    // it: that name must never be removed on its behalf.
    std::vector<int> retired;
    for (auto& [k, pair] : files) {
        if (k != key && FileManagerSaveImpl::samePath(pair->path, target)) {
            pair->deleteOnClose = false;
            retired.push_back(k);
        }
    }
    if (oldMain != key && std::find(retired.begin(), retired.end(), oldMain) == retired.end())
        retired.push_back(oldMain);
    for (int k : retired) {
        // What only the command history still reads moves to temp files first; a file that
        // could not be emptied so stays open for it.
        if (data.evacuateFile(k) && k != recordingFileKey)
            eraseFile(k);
    }
}

bool FileManager::saveEncoded(const std::string& path, MediaCacheEntry* cacheEntry, WaveViewLoadListener* progress,
                              const std::string* settingsText)
{
    using namespace FileManagerSaveImpl;
    int error = 0;
    if (path.empty() || !canWrite(path, error)) {
        noteSaveFailure(error);
        return false;
    }
    QMutexLocker lock(&storeMutex);

    // The WAV that holds the document: the decoded copy the document came from, or the decoded
    // copy of the cache entry.
    int wavKey = -1;
    bool created = false;
    if (mainPair->file.isOpen() && mainPair->converted && !mainPair->kept && path == filePath) {
        wavKey = mainFileKey;
    } else if (cacheEntry && cacheEntry->cache && cacheEntry->lookUpNames()) {
        const std::string decoded = cacheEntry->decodedFilePath().toStdString();
        if (mainPair->file.isOpen() && samePath(mainPair->path, decoded)) {
            wavKey = mainFileKey;
        } else {
            // An older decoded copy of the target is replaced; one that a file of this store
            // still reads stays, and the copy gets a new name.
            bool inUse = false;
            for (const auto& [k, pair] : files)
                inUse = inUse || samePath(pair->path, decoded);
            const std::string fresh = inUse ? cacheEntry->newDecodedFilePath().toStdString() : decoded;
            if (fresh.empty())
                return false;
            cacheEntry->cache->deleteFile(QString::fromStdString(fresh));
            wavKey = createFileWithFormatOf(fresh);
            created = true;
        }
    }
    if (wavKey < 0)
        return false;
    FilePair* wav = &findFile(wavKey);
    if (created)
        wav->deleteOnClose = true; // until the document is in it
    if (!wav->file.isOpen())
        return false;
    if (!wav->reopenForWriting()) {
        if (!cacheEntry || !cacheEntry->cache)
            return false;
        if (wav->converted)
            wav->deleteOnClose = true;
        const QString fresh = cacheEntry->newDecodedFilePath();
        if (fresh.isEmpty())
            return false;
        wavKey = createFileWithFormatOf(fresh.toStdString());
        if (wavKey < 0)
            return false;
        wav = &findFile(wavKey);
        wav->deleteOnClose = true;
        created = true;
    }

    bool writeFailed = false;
    if (!data.consolidateInto(wavKey, progress, &writeFailed)) {
        // The document still reads the same audio, from its old files or from verified copies.
        logConsolidationFailure(path, writeFailed);
        if (created && wavKey != mainFileKey)
            eraseFile(wavKey);
        return false;
    }
    wav->deleteOnClose = false;
    setComment(wav->file, settingsText, "Failed to write metadata to WAV file");
    sf_command(wav->file.handle, SFC_UPDATE_HEADER_NOW, nullptr, 0);
    sf_write_sync(wav->file.handle);
    if (wavKey != mainFileKey)
        adoptMainFile(wavKey, wav->path);

    SoundFileReader reader(&wav->file);
    const int64_t frames = data.getDocument().endFrame;
    const Options::SkarnelOptions& opts = options ? *options : Options::SkarnelOptions::getInstance();
    const std::string suffix = lowerSuffix(path);
    bool ok = false;
    if (suffix == "mp3") {
        ok = encodeMp3Preset(QString::fromStdString(path), reader, frames, opts.mp3PresetMode, progress);
    } else if (suffix == "ogg" || suffix == "oga") {
        ok = encodeWithSndfile(path, reader, frames, true, progress, settingsText, opts.oggQuality, false);
    } else if (suffix == "flac") {
        ok = encodeFlac(path, reader, frames, progress, settingsText, 0, -1);
        if (!ok && !(progress && progress->isLoadCanceled()))
            ok = encodeWithSndfile(path, reader, frames, false, progress, settingsText, 0.0, false);
    }
    if (ok && cacheEntry)
        cacheEntry->registerDecodedFile();
    return ok;
}
