#include "Engine/filestore/FileManager.h"

#include "Engine/audio/DeviceOptionsManagerBase.h"
#include "Engine/filestore/CommandHistory.h"
#include "Engine/filestore/FileManagerPolicies.h"
#include "Engine/filestore/FileManagerPolicy.h"
#include "Engine/filestore/PlaybackFeed.h"
#include "Engine/filestore/RecordingTempFolders.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IOFiles.h"
#include "core/IOTempFiles.h"
#include "core/Logger.h"

#include <QMutexLocker>
#include <QString>

#include <algorithm>
#include <climits>


int FileManager::playbackColumn(int channelType)
{
    switch (channelType) {
    case RecordingFormat::StereoLeft:
    case RecordingFormat::AudioLeftEggRight:
        return 2;
    case RecordingFormat::StereoRight:
    case RecordingFormat::AudioRightEggLeft:
        return 3;
    default:
        return 1;
    }
}

const std::array<std::array<int, 6>, 3> FileManager::policyTable = {{
    {0, 2, 4, 6, 2, 2},
    {1, 3, 5, 7, 3, 3},
    {1, 3, 5, 7, 3, 3},
}};

FileManager::FileManager(DeviceOptionsManagerBase* deviceFormat_, CommandHistory* history)
    : deviceFormat(deviceFormat_), commandHistory(history), data(static_cast<FileManagerBase*>(this)),
      options(Options::SkarnelOptions::getGlobalInstance()),
      // Made here, never replaced: the audio thread reads the pointer without a lock.
      playbackFeed(std::make_unique<PlaybackFeed>(this))
{
    makeInitialPairs();
    using namespace FileManagerPolicies;
    policies.emplace_back(std::make_unique<FileManagerPolicy16BitMono>());
    policies.emplace_back(std::make_unique<FileManagerPolicyFloatMono>());
    policies.emplace_back(std::make_unique<FileManagerPolicy16BitStereo>());
    policies.emplace_back(std::make_unique<FileManagerPolicyFloatStereo>());
    policies.emplace_back(std::make_unique<FileManagerPolicy16BitLeftOnly>());
    policies.emplace_back(std::make_unique<FileManagerPolicyFloatLeftOnly>());
    policies.emplace_back(std::make_unique<FileManagerPolicy16BitRightOnly>());
    policies.emplace_back(std::make_unique<FileManagerPolicyFloatRightOnly>());
    for (auto& policy : policies)
        policy->setOwner(this);
    recordingPolicy = policies[0].get();
    playbackPolicy = policies[0].get();
}

FileManager::~FileManager()
{
    // The feed's thread reads the store: it stops before anything is torn down.
    playbackFeed.reset();
    reset(false);
    // Pairs close (and remove their temp files) before the folder goes.
    files.clear();
    mainPair = nullptr;
    recordingPair = nullptr;
    if (!tempFolder.empty())
        IO::removeFolder(tempFolder);
}

void FileManager::makeInitialPairs()
{
    files.clear();
    files.emplace(0, std::make_unique<FilePair>(0, this));
    files.emplace(1, std::make_unique<FilePair>(1, this));
    nextFileKey = 2;
    mainFileKey = 0;
    recordingFileKey = 1;
    mainPair = files[0].get();
    recordingPair = files[1].get();
}

// ---------------------------------------------------------------- effective format

int FileManager::effectiveSampleRate() const
{
    if (format.sampleRate != 0)
        return format.sampleRate;
    return deviceFormat ? deviceFormat->getInputSamplingRate() : 0;
}

int FileManager::effectiveBitDepthType() const
{
    if (format.sampleRate != 0)
        return format.bitDepthType;
    return deviceFormat ? deviceFormat->getInputBitDepthType() : 0;
}

int FileManager::effectiveChannelFormat() const
{
    if (format.sampleRate != 0)
        return format.inputChannelFormat;
    return deviceFormat ? deviceFormat->getInputChannelFormat() : 0;
}

int FileManager::documentEnd() const
{
    return data.getDocument().endFrame + data.getLeadIn();
}

// ---------------------------------------------------------------- read side

int FileManager::getFrameCount()
{
    QMutexLocker lock(&storeMutex);
    const int end = std::max({playbackEndFrame, minimumEndFrame, documentEnd()});
    if (end < 0) {
        logf(LogLevel::Error, "Invalid end frame number %i for file '%s'", end, filePath.c_str());
        return 0;
    }
    return end;
}

int FileManager::getChannelCount()
{
    return channelCount;
}

int FileManager::getChannelType()
{
    return format.channelFormat;
}

void FileManager::readFrames(float* dst, int start, int count, bool oneChannel, bool swapChannels)
{
    QMutexLocker lock(&storeMutex);
    const int e = oneChannel ? 1 : channelCount;
    if (count <= 0 || e <= 0)
        return;
    // Everything the read does not reach (before frame 0, beyond the end, short reads) is silence.
    std::fill_n(dst, static_cast<size_t>(count) * static_cast<size_t>(e), 0.0f);
    const int end = documentEnd();
    if (end <= 0 || start >= end)
        return;
    const int before = start < 0 ? static_cast<int>(std::min<int64_t>(count, -static_cast<int64_t>(start))) : 0;
    const int first = start + before;
    const int frames = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(start) + count, end) - first);
    if (frames <= 0)
        return;

    int index = PolicyFloatMono;
    if (channelCount == 2) {
        index = PolicyFloatStereo;
        if (oneChannel) {
            static constexpr int swapped[6] = {0, 1, 3, 2, 5, 4};
            int column = playbackColumn(format.channelFormat);
            if (swapChannels)
                column = swapped[column];
            if (column == 2 || column == 4)
                index = PolicyFloatLeftOnly;
            else if (column == 3 || column == 5)
                index = PolicyFloatRightOnly;
        }
    }
    policies[static_cast<size_t>(index)]->readFloatFrames(dst + static_cast<size_t>(before) * static_cast<size_t>(e),
                                                          first, frames, oneChannel, readScratch);
}

int FileManager::getSampleRate()
{
    return effectiveSampleRate();
}

bool FileManager::isFileBacked()
{
    return fileBacked || !writable;
}

bool FileManager::getFormat(int& rate, int& channels, int* bits, bool* isFloat)
{
    QMutexLocker lock(&storeMutex);
    const SoundFile* file = nullptr;
    if (mainPair->file.isOpen())
        file = &mainPair->file;
    else if (recordingPair->file.isOpen())
        file = &recordingPair->file;
    if (!file)
        return false;
    rate = file->info.samplerate;
    channels = file->info.channels;
    int wavBits = 0;
    bool wavFloat = false;
    if (isFloat)
        *isFloat = false;
    if (getWavBitDepth(file->info, wavBits, wavFloat)) {
        if (bits)
            *bits = wavBits;
        if (isFloat)
            *isFloat = wavFloat;
    } else if (bits) {
        *bits = recordingPolicy->bitsPerSample();
    }
    return true;
}

bool FileManager::readPlaybackSamples(float* dst, int sampleCount, int* position)
{
    if (playbackFeed->isRunning())
        return playbackFeed->read(dst, sampleCount, position);
    const int c = std::max(readPlaybackBlock(nullptr, 0, 0).channels, 0);
    const int wanted = c > 0 && sampleCount > 0 ? sampleCount / c : 0;
    int pos = *position;
    const PlaybackBlockInfo info = readPlaybackBlock(dst, wanted, pos);
    if (info.channels != c) { // the format changed in between: nothing sensible to play
        if (sampleCount > 0)
            std::fill_n(dst, sampleCount, 0.0f);
        return pos < info.playEnd;
    }
    const int read = std::clamp(info.audioEnd - pos, 0, wanted);
    pos += read;
    if (pos >= info.audioEnd && pos < info.playEnd)
        pos += std::min(wanted - read, info.playEnd - pos);
    if (sampleCount > wanted * c)
        std::fill(dst + static_cast<size_t>(wanted) * static_cast<size_t>(c), dst + sampleCount, 0.0f);
    *position = pos;
    return pos < info.playEnd;
}

PlaybackBlockInfo FileManager::readPlaybackBlock(float* dst, int frames, int start)
{
    QMutexLocker lock(&storeMutex);
    PlaybackBlockInfo info;
    info.channels = playbackChannelCount;
    info.audioEnd = documentEnd();
    info.playEnd = std::max({playbackEndFrame, minimumEndFrame, info.audioEnd});
    info.revision = data.getRevision();
    const int c = playbackChannelCount;
    if (!dst || frames <= 0 || c <= 0)
        return info;
    int read = 0;
    FileManagerPolicy* policy = playbackPolicy.load();
    if (start < info.audioEnd && policy) {
        read = std::min(frames, info.audioEnd - start);
        policy->readRaw(dst, read, start, playbackScratch);
    }
    std::fill(dst + static_cast<size_t>(read) * static_cast<size_t>(c),
              dst + static_cast<size_t>(frames) * static_cast<size_t>(c), 0.0f);
    return info;
}

bool FileManager::startPlaybackFeed(int frame)
{
    return playbackFeed->start(frame);
}

void FileManager::stopPlaybackFeed()
{
    playbackFeed->stop();
}

void FileManager::hintPlaybackFrame(int frame)
{
    playbackFeed->hint(frame);
}

void FileManager::setPlaybackLoopStart(int frame)
{
    playbackFeed->setLoopStart(frame);
}

void FileManager::applyGain(float* buf, int frameCount, int startIndex, const FadeCurveTable* curve)
{
    playbackPolicy.load()->applyGain(buf, frameCount, startIndex, curve);
}

bool FileManager::getFileInfo(int* sampleRate, int* channels, int* bitDepth, char* flag)
{
    int rate = 0, count = 0, bits = 0;
    bool isFloat = false;
    if (!getFormat(rate, count, &bits, &isFloat))
        return false;
    if (sampleRate)
        *sampleRate = rate;
    if (channels)
        *channels = count;
    if (bitDepth)
        *bitDepth = bits;
    if (flag)
        *flag = isFloat ? 1 : 0;
    return true;
}

const WaveFormat* FileManager::getFormat()
{
    return playbackFormat.channels != 0 ? &playbackFormat : nullptr;
}

std::pair<int, int> FileManager::getPlaybackRange()
{
    return {0, getFrameCount()};
}

bool FileManager::renderPlayback(float* buffer, unsigned sampleCount, int* position)
{
    // The audio thread: only what the feed read ahead. Without a running feed there is nothing it
    // may play (it never reads the disk nor waits for the store): silence, and the end.
    return playbackFeed->read(buffer, static_cast<int>(std::min<unsigned>(sampleCount, INT_MAX)), position);
}

void FileManager::applyFadeCurve(float* buffer, int frameCount, int curveOffset, const FadeCurveTable* curve)
{
    applyGain(buffer, frameCount, curveOffset, curve);
}

// ---------------------------------------------------------------- set-up

void FileManager::setCommandHistory(CommandHistory* history)
{
    commandHistory = history;
}

void FileManager::setFilePairListener(FilePairListener* listener)
{
    pairListener = listener;
}

void FileManager::syncFiles(bool reopenPlayback, bool closePlayback)
{
    QMutexLocker lock(&storeMutex);
    for (auto& [key, pair] : files)
        pair->sync(reopenPlayback, closePlayback);
}

void FileManager::fileOpened(FilePair& pair)
{
    if (pairListener)
        pairListener->fileOpened(pair);
}

void FileManager::fileClosed(FilePair& pair)
{
    if (pairListener)
        pairListener->fileClosed(pair);
}

// ---------------------------------------------------------------- life cycle

void FileManager::reset(bool keepFormat)
{
    QMutexLocker lock(&storeMutex);
    // No command may release or compact a file while the history and the data go.
    data.releaseSuspended = true;
    if (commandHistory)
        commandHistory->clear();
    data.clear();
    makeInitialPairs(); // the old pairs close; their temp files are removed
    filePath.clear();
    fileBacked = false;
    writable = true;
    channelCount = 0;
    if (!keepFormat)
        format = RecordingFormat{};
}

void FileManager::createTempFolder(const std::string& base)
{
    QMutexLocker lock(&storeMutex);
    if (!tempFolder.empty() && IO::fileExists(tempFolder))
        return;
    std::string folder = RecordingTempFolders::safeTempFolder(base);
    if (!RecordingTempFolders::ensurePrivateFolder(folder)) {
        logError("Could not create baseTempFolder " + folder);
        // Never work inside a folder that someone else controls: fall back to this user's own.
        folder = RecordingTempFolders::recordingTempFolder(std::string());
        RecordingTempFolders::ensurePrivateFolder(folder);
    }
    const std::string created = RecordingTempFolders::createStoreFolder(folder);
    if (!created.empty()) {
        tempFolder = created;
        logMessage("Created temp folder " + tempFolder);
    } else {
        tempFolder.clear();
        logError("Could not create temp folder " + folder);
    }
}

bool FileManager::moveEmptyTempFolder(const std::string& base)
{
    QMutexLocker lock(&storeMutex);
    if (hasMainFile() || hasRecordingFile() || keepsTempFolderIn(base))
        return false;
    const std::string old = tempFolder;
    tempFolder.clear();
    createTempFolder(base);
    if (tempFolder.empty()) {
        tempFolder = old;
        return false;
    }
    if (!old.empty())
        IO::removeFolder(old);
    return true;
}

bool FileManager::keepsTempFolderIn(const std::string& base)
{
    QMutexLocker lock(&storeMutex);
    if (tempFolder.size() < 2 || !IO::fileExists(tempFolder))
        return false;
    const std::string parent = tempFolder.substr(0, tempFolder.find_last_of('/', tempFolder.size() - 2) + 1);
    return parent == RecordingTempFolders::safeTempFolder(base);
}

std::string FileManager::newTempFileName()
{
    if (tempFolder.empty())
        return {};
    // Another copy of the program clears the empty store folders it finds when it starts, and a
    // store that holds nothing yet is one of them. Its folder is made again under the same name,
    // private as before (its parent is this user's own), so the record and the next files find it.
    if (!IO::fileExists(tempFolder)) {
        const std::string parent = tempFolder.substr(0, tempFolder.find_last_of('/', tempFolder.size() - 2) + 1);
        if (RecordingTempFolders::ensurePrivateFolder(parent) && RecordingTempFolders::ensurePrivateFolder(tempFolder))
            logMessage("Created temp folder " + tempFolder + " again: it had been removed");
        else
            logError("Could not create temp folder " + tempFolder + " again");
    }
    // The store's folder is private (0700): the facility removes its claim at once and the name
    // stays free for libsndfile to create.
    return IO::makeTempFile(QString::fromStdString(tempFolder)).toStdString();
}
