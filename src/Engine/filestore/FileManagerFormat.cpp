// FileManager: formats -- playback preparation, the store's format and what the open file says.

#include "Engine/filestore/FileManager.h"

#include "Engine/audio/DeviceOptionsManagerBase.h"
#include "Engine/filestore/FileManagerPolicy.h"
#include "core/IOPaths.h"
#include "core/StringTable.h"

#include <QMutexLocker>
#include <QString>

// ---------------------------------------------------------------- formats

bool FileManager::preparePlayback()
{
    QMutexLocker lock(&storeMutex);
    int column;
    if (format.channels == 1)
        column = 0;
    else if (format.channels == 2)
        column = playbackColumn(format.channelFormat);
    else
        return false; // nothing to play: no file and no recording
    FileManagerPolicy* policy =
        policies[static_cast<size_t>(policyTable[static_cast<size_t>(playbackSampleKind)][static_cast<size_t>(column)])].get();
    playbackPolicy.store(policy);
    const int channels = format.getAudioChannelCount();
    playbackFormat = WaveFormat(static_cast<uint16_t>(channels), static_cast<uint64_t>(effectiveSampleRate()),
                                static_cast<uint16_t>(policy->bitsPerSample()));
    playbackChannelCount = channels;
    return true;
}

void FileManager::refreshFormat()
{
    QMutexLocker lock(&storeMutex);
    int rate = 0, channels = 0, bitDepth = 0;
    if (!getFormatWithBitDepthType(rate, channels, bitDepth))
        return;
    const int inputFormat = deviceFormat ? deviceFormat->getInputChannelFormat() : format.inputChannelFormat;
    format.set(rate, bitDepth, channels, inputFormat);
}

void FileManager::setFormatFromSoundFile(const SoundFile& file)
{
    QMutexLocker lock(&storeMutex);
    if (getFrameCount() != 0)
        return;
    int bits = 16;
    bool isFloat = false;
    if (!getWavBitDepth(file.info, bits, isFloat))
        bits = 16;
    format.set(file.info.samplerate, bitDepthFromBits(bits), file.info.channels, RecordingFormat::Stereo);
}

bool FileManager::setFormat(int rate, int bitDepthType, int channels)
{
    QMutexLocker lock(&storeMutex);
    if (getFrameCount() != 0)
        return false;
    format.set(rate, bitDepthType, channels, RecordingFormat::Stereo);
    return true;
}

void FileManager::setStoreFormat(const RecordingFormat& f)
{
    QMutexLocker lock(&storeMutex);
    if (getFrameCount() == 0)
        format = f;
}

bool FileManager::hasMainFile()
{
    return mainPair->file.isOpen();
}

bool FileManager::hasRecordingFile()
{
    return recordingPair->file.isOpen();
}

int64_t FileManager::getVideoSize()
{
    return static_cast<int64_t>(static_cast<uint32_t>(videoWidth)) |
           (static_cast<int64_t>(static_cast<uint32_t>(videoHeight)) << 32);
}

bool FileManager::isOtherFile(const std::string& path)
{
    if (path.empty() && !filePath.empty())
        return false;
    std::string a = path;
    std::string b = filePath;
    return !IO::isSamePath(a, b);
}

bool FileManager::describeChannels(std::string& out)
{
    QMutexLocker lock(&storeMutex);
    const SoundFile* file = mainPair->file.isOpen() ? &mainPair->file
                            : recordingPair->file.isOpen() ? &recordingPair->file
                                                           : nullptr;
    if (!file)
        return false;
    const int channels = file->info.channels;
    if (channels == 1) {
        out = StringTable::text(StringTable::STR_MONO).toStdString();
    } else if (channels == 2) {
        out = StringTable::text(StringTable::STR_STEREO).toStdString();
    } else {
        // The table's text carries a printf-style "%i".
        const QString text = StringTable::text(StringTable::STR_N_CHANNELS);
        out = text.toStdString();
        const auto at = out.find("%i");
        if (at != std::string::npos)
            out.replace(at, 2, std::to_string(channels));
    }
    return true;
}

bool FileManager::getFormatWithBitDepthType(int& rate, int& channels, int& bitDepthType)
{
    int bits = 16;
    bool isFloat = false;
    if (!getFormat(rate, channels, &bits, &isFloat))
        return false;
    if (sourceBitsPerSample != 0)
        bits = sourceBitsPerSample;
    bitDepthType = bitDepthFromBits(bits);
    return true;
}

bool FileManager::setChannelType(int channelFormat)
{
    QMutexLocker lock(&storeMutex);
    return format.setChannelFormat(channelFormat);
}

bool FileManager::hasFormat(int rate, int channels)
{
    int r = 0, c = 0;
    return getFormat(r, c, nullptr, nullptr) && r == rate && c == channels;
}

void FileManager::setMinimumEndFrame(int frame)
{
    QMutexLocker lock(&storeMutex);
    minimumEndFrame = frame > documentEnd() ? frame : 0;
}

void FileManager::setPlaybackEndFrame(int frame)
{
    QMutexLocker lock(&storeMutex);
    playbackEndFrame = std::max(frame, 0);
}

SoundFile* FileManager::getMainSoundFile()
{
    return &mainPair->file;
}
