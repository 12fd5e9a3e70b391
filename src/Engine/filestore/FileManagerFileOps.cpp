// FileManager: file look-ups by key and the file operations of FileManagerBase, the import of a
// range from another store, and the free-space text.

#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/SoundFile.h"

#include "Engine/filestore/FileManagerPolicies.h"
#include "Engine/filestore/FileManagerPolicy.h"
#include "Engine/filestore/NullOwner.h"
#include "Engine/filestore/RemainingRecordingTime.h"
#include "core/FrameRangeList.h"
#include "core/IOFiles.h"
#include "core/Logger.h"
#include "core/StringTable.h"

#include <QMutexLocker>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace FileManagerFileOpsImpl {

NullOwner& nullOwner()
{
    static NullOwner owner;
    return owner;
}

// Unknown keys resolve to one of two static empty pairs (key -1, no file): one that keepFile may
// mark, one that is only read.
FilePair& markableEmptyPair()
{
    static FilePair pair(-1, &nullOwner());
    return pair;
}

const FilePair& readOnlyEmptyPair()
{
    static FilePair pair(-1, &nullOwner());
    return pair;
}

// Same sample type as the template: 16- and 24-bit PCM stay, everything else becomes float.
int wavFormatLike(int templateFormat)
{
    switch (templateFormat & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_16:
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case SF_FORMAT_PCM_24:
        return SF_FORMAT_WAV | SF_FORMAT_PCM_24;
    default:
        return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    }
}

} // namespace FileManagerFileOpsImpl

// ---------------------------------------------------------------- look-ups

FilePair& FileManager::findFile(int key)
{
    auto it = files.find(key);
    if (it == files.end())
        it = files.emplace(key, std::make_unique<FilePair>(key, this)).first;
    return *it->second;
}

FilePair& FileManager::findFileOrEmpty(int key)
{
    const auto it = files.find(key);
    return it == files.end() ? FileManagerFileOpsImpl::markableEmptyPair() : *it->second;
}

const FilePair& FileManager::findFileConst(int key) const
{
    const auto it = files.find(key);
    return it == files.end() ? FileManagerFileOpsImpl::readOnlyEmptyPair() : *it->second;
}

void FileManager::eraseFile(int key)
{
    QMutexLocker lock(&storeMutex);
    if (key == mainFileKey || key == recordingFileKey)
        return; // the two fixed pairs stay; mainPair and recordingPair point at them
    files.erase(key);
}

SoundFile* FileManager::getSoundFile(int key)
{
    return &findFile(key).file;
}

SoundFile* FileManager::findMainHandle(int key)
{
    const auto it = files.find(key);
    return it == files.end() ? nullptr : &it->second->file;
}

SoundFile* FileManager::findPlaybackHandle(int key)
{
    const auto it = files.find(key);
    return it == files.end() ? nullptr : &it->second->playbackFile;
}

SoundFile* FileManager::getRecordingSoundFile()
{
    return &recordingPair->file;
}

// ---------------------------------------------------------------- new files

const SoundFile* FileManager::templateFile()
{
    if (mainPair->file.isOpen())
        return &mainPair->file;
    if (recordingPair->file.isOpen())
        return &recordingPair->file;
    return nullptr;
}

bool FileManager::openLike(FilePair& pair, int rate, int channels, int templateFormat, const std::string& path,
                           bool deleteOnClose)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = FileManagerFileOpsImpl::wavFormatLike(templateFormat);
    // FilePair::open: not kept, not converted, clipping on, path stored, opening reported.
    return pair.open(path, SFM_RDWR, &info, deleteOnClose);
}

int FileManager::createTempFileWith(int rate, int channels, int templateFormat)
{
    QMutexLocker lock(&storeMutex);
    const int key = nextFileKey++;
    FilePair& pair = findFile(key);
    const std::string path = newTempFileName();
    if (path.empty() || !openLike(pair, rate, channels, templateFormat, path, true)) {
        logf(LogLevel::Error, "Could not create temp file %i in '%s': %s", key, tempFolder.c_str(),
             SoundFile::lastOpenError());
        return -1;
    }
    return key;
}

int FileManager::createTempFile()
{
    QMutexLocker lock(&storeMutex);
    const SoundFile* templ = templateFile();
    if (!templ) {
        // The key is used up all the same, with an empty pair under it.
        findFile(nextFileKey++);
        return -1;
    }
    return createTempFileWith(templ->info.samplerate, templ->info.channels, templ->info.format);
}

int FileManager::createFileWithFormatOf(const std::string& path)
{
    QMutexLocker lock(&storeMutex);
    const SoundFile* templ = templateFile();
    const int key = nextFileKey++;
    FilePair& pair = findFile(key);
    if (!templ)
        return -1;
    IO::createParentFolder(path.c_str());
    if (!openLike(pair, templ->info.samplerate, templ->info.channels, templ->info.format, path, false))
        return -1;
    return key;
}

// ---------------------------------------------------------------- FileManagerBase

void FileManager::removeRanges(int file, const FrameRangeList& gaps)
{
    QMutexLocker lock(&storeMutex);
    findFile(file).file.removeRanges(gaps);
}

bool FileManager::copyFrames(int srcFile, int srcPos, int dstFile, int dstPos, int count, CopyProgress* progress)
{
    QMutexLocker lock(&storeMutex);
    FilePair& src = findFile(srcFile);
    FilePair& dst = findFile(dstFile);
    if (count <= 0)
        return true;
    if (!src.file.isOpen() || !dst.file.isOpen())
        return false;
    const int channels = src.file.info.channels;
    if (channels != dst.file.info.channels || channels < 1 || channels > 2) {
        logf(LogLevel::Error, "Cannot copy frames from file %i (%i channels) to file %i (%i channels).", srcFile,
             channels, dstFile, dst.file.info.channels);
        return false;
    }
    sf_seek(src.file.handle, srcPos, SEEK_SET | SFM_READ);
    if (sf_seek(dst.file.handle, dstPos, SEEK_SET | SFM_WRITE) != dstPos) {
        logf(LogLevel::Error, "Cannot write frames of file %i at frame %i.", dstFile, dstPos);
        return false;
    }
    // The copy goes through the policy whose file frames match the files (the recording policy
    // may be a single-channel one while the files hold two); 16-bit files move as 16-bit samples.
    const bool shortSamples = (src.file.info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16 &&
                              (dst.file.info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
    const int index = channels == 1 ? (shortSamples ? Policy16BitMono : PolicyFloatMono)
                                    : (shortSamples ? Policy16BitStereo : PolicyFloatStereo);
    PolicyScratchBuffer scratch;
    errno = 0;
    if (!policies[static_cast<size_t>(index)]->copyFrames(src.file, dst.file, count, progress, scratch)) {
        // The failed write's own errno (ENOSPC, EIO): what a failed save tells the user.
        noteSaveFailure(errno);
        logf(LogLevel::Error, "Could not write %i frames into file %i ('%s'): %s", count, dstFile, dst.path.c_str(),
             sf_strerror(dst.file.handle));
        return false;
    }
    // The store keeps file lengths itself (fileSize answers them).
    dst.file.info.frames = std::max<sf_count_t>(dst.file.info.frames, static_cast<sf_count_t>(dstPos) + count);
    return true;
}

void FileManager::keepFile(int file, bool)
{
    findFileOrEmpty(file).kept = true;
}

bool FileManager::isKeptFile(int file)
{
    return findFileConst(file).kept;
}

int FileManager::fileSize(int file)
{
    const FilePair& pair = findFileConst(file);
    const sf_count_t frames = pair.file.info.frames;
    if (frames < 0) {
        logf(LogLevel::Error, "invalid file size %i for file '%s'", static_cast<int>(frames), pair.path.c_str());
        return 0;
    }
    if (frames > INT_MAX) {
        // Frame numbers are 32-bit; a longer file is used up to the largest one.
        logf(LogLevel::Error, "File '%s' has %lli frames; only the first %i are used.", pair.path.c_str(),
             static_cast<long long>(frames), INT_MAX);
        return INT_MAX;
    }
    return static_cast<int>(frames);
}

void FileManager::setFileSize(int file, int frames)
{
    QMutexLocker lock(&storeMutex);
    findFile(file).file.truncate(frames);
}

bool FileManager::fileSizes(std::map<int, int>& sizes, int& nextFile)
{
    QMutexLocker lock(&storeMutex);
    sizes.clear();
    for (const auto& entry : files)
        sizes[entry.first] = fileSize(entry.first);
    nextFile = nextFileKey;
    return true;
}

std::string FileManager::fileName(int file)
{
    QMutexLocker lock(&storeMutex);
    const auto it = files.find(file);
    return it == files.end() ? std::string() : it->second->path;
}

// ---------------------------------------------------------------- import

int FileManager::importRange(RecordingDestination* source, int startFrame, int endFrame, const BlockList* blocks,
                             int channel)
{
    auto* src = dynamic_cast<FileManager*>(source);
    if (!src)
        return -1;
    QMutexLocker sourceLock(&src->storeMutex);
    QMutexLocker lock(&storeMutex);

    const bool floatSamples = src->effectiveBitDepthType() != 0;
    int index = floatSamples ? PolicyFloatStereo : Policy16BitStereo;
    if (src->channelCount == 1)
        index = floatSamples ? PolicyFloatMono : Policy16BitMono;
    else if (channel == 2)
        index = floatSamples ? PolicyFloatLeftOnly : Policy16BitLeftOnly;
    else if (channel == 3)
        index = floatSamples ? PolicyFloatRightOnly : Policy16BitRightOnly;
    FileManagerPolicy* policy = src->policies[static_cast<size_t>(index)].get();
    const int channels = policy->channelCount();

    // The new file holds what is imported: one channel for a single channel, else the source's
    // two, at this store's rate and sample type (the source's when this store has no file yet).
    const SoundFile* templ = templateFile();
    const SoundFile* srcTempl = src->templateFile();
    const int rate = templ ? templ->info.samplerate : srcTempl ? srcTempl->info.samplerate : src->effectiveSampleRate();
    const int fileFormat = templ ? templ->info.format : srcTempl ? srcTempl->info.format : SF_FORMAT_FLOAT;
    const int key = createTempFileWith(rate, channels, fileFormat);
    if (key < 0)
        return -1;
    SoundFile& out = findFile(key).file;

    constexpr int chunk = 80000;
    std::vector<float> floats;
    std::vector<short> shorts;
    if (floatSamples)
        floats.resize(static_cast<size_t>(chunk) * static_cast<size_t>(channels));
    else
        shorts.resize(static_cast<size_t>(chunk) * static_cast<size_t>(channels));
    PolicyScratchBuffer scratch;
    for (int pos = startFrame; pos < endFrame;) {
        const int k = static_cast<int>(std::min<int64_t>(chunk, static_cast<int64_t>(endFrame) - pos));
        sf_count_t written;
        if (floatSamples) {
            policy->readFloatFrames(floats.data(), pos, k, false, scratch, blocks);
            written = out.writef_float(floats.data(), k);
        } else {
            policy->readShortFrames(shorts.data(), pos, k, false, scratch, blocks);
            written = out.writef_short(shorts.data(), k);
        }
        out.info.frames += written;
        if (written < k)
            break;
        pos += k;
    }
    return key;
}

// ---------------------------------------------------------------- free space

void describeFreeSpace(StringTable* texts, const char* path, int bytesPerSecond, std::string& out)
{
    remainingRecordingTimeText(texts, path, bytesPerSecond, out);
}
