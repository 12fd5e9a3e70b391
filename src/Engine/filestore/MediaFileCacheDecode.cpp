// MediaFileCache: decoded copies of media files -- probing, the choice of decoder, the libsndfile
// transcoder and the companion audio file of a video.

#include "Engine/filestore/MediaFileCache.h"

#include "Engine/filestore/CacheFileDB.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/FlacCodec.h"
#include "Engine/filestore/MediaCacheEntry.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/media/FFmpegProcessConverter.h"
#include "core/IOFiles.h"
#include "core/Logger.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace MediaFileCacheDecodeImpl {

constexpr sf_count_t copyChunkFrames = 8192;
constexpr int transcodeTitleId = 72;

bool cancelled(WaveViewLoadListener* progress)
{
    return progress && progress->isLoadCanceled();
}

// The audio file that belongs to a video whose own audio could not be decoded: the one the caller
// named, else a file beside the video with its base name and a known audio suffix, else any other
// file of that base name that the probe reads as audio without video.
QString findCompanionAudio(const MediaCacheEntry& entry)
{
    if (!entry.companionAudioPath.empty())
        return QString::fromStdString(entry.companionAudioPath);
    const QFileInfo source(QString::fromStdString(entry.sourcePath));
    const QString folder = source.absolutePath();
    const QString base = source.completeBaseName();
    static const char* const suffixes[] = {"m4a",  "webm", "mp3", "aac",  "opus", "ogg", "oga",  "flac",
                                           "wav",  "wma",  "mka", "m4b",  "aiff", "aif", "audio.webm"};
    for (const char* suffix : suffixes) {
        const QFileInfo candidate(folder + QLatin1Char('/') + base + QLatin1Char('.') + QLatin1String(suffix));
        if (candidate.isFile() && candidate.absoluteFilePath() != source.absoluteFilePath())
            return candidate.absoluteFilePath();
    }
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        if (file.fileName() == source.fileName() ||
            !file.fileName().startsWith(base + QLatin1Char('.'), Qt::CaseInsensitive))
            continue;
        double duration = 0.0;
        bool hasVideo = false;
        int width = 0;
        int height = 0;
        if (FFmpegProcessConverter::probeMediaInfo(file.absoluteFilePath(), duration, hasVideo, width, height) &&
            !hasVideo)
            return file.absoluteFilePath();
    }
    return QString();
}

// ffmpeg's arguments for the decoded copy of `source`. ffmpeg drops the encoder's delay that an MP4
// file's edit list leaves out, but not the padding after the sound (ffmpeg 5: the rest of the AAC
// encoder's last 1024-frame block): the copy then lasts longer than the file's own length.
QStringList decodeArguments(const QString& source)
{
    qint64 frames = 0;
    if (!FFmpegProcessConverter::probeDeclaredAudioFrames(source, frames))
        return {};
    return {QStringLiteral("-af"), QStringLiteral("atrim=end_sample=%1").arg(frames)};
}

} // namespace MediaFileCacheDecodeImpl

bool MediaFileCache::prepareDecodedFile(MediaCacheEntry& entry, WaveViewLoadListener* progress, bool* hasVideo,
                                        int* width, int* height, std::string* comment, double* duration,
                                        const CallerDecoder* decoder)
{
    const QString source = QString::fromStdString(entry.sourcePath);
    double probedDuration = 0.0;
    bool probedVideo = false;
    int probedWidth = 0;
    int probedHeight = 0;
    if (FFmpegProcessConverter::probeMediaInfo(source, probedDuration, probedVideo, probedWidth, probedHeight)) {
        if (hasVideo)
            *hasVideo = probedVideo;
        if (width)
            *width = probedWidth;
        if (height)
            *height = probedHeight;
        if (duration)
            *duration = probedDuration;
    }
    if (!(probedDuration > 0.0))
        probedDuration = 1.0;

    if (entry.names[0].isEmpty()) {
        if (entry.database)
            entry.database->getCacheFiles(entry);
        for (int kind = 0; kind < MediaCacheEntry::numKinds; ++kind)
            if (entry.names[kind].isEmpty())
                makeFileName(entry, kind);
    }
    const QString target = entry.decodedFilePath();
    if (target.isEmpty())
        return false;
    if (entry.hasDecodedFile())
        return true;

    bool ok = decodeToCache(entry, progress, comment, duration, decoder, probedDuration, target);
    if (!ok && probedVideo && !MediaFileCacheDecodeImpl::cancelled(progress)) {
        const QString companion = MediaFileCacheDecodeImpl::findCompanionAudio(entry);
        if (!companion.isEmpty()) {
            bool writable = false;
            if (FileManager::checkSoundFile(companion.toStdString(), nullptr, &writable) && writable) {
                deleteFile(target);
                ok = IO::copyFile(companion, target, true);
            } else {
                ok = FFmpegProcessConverter::convertAudioFile(
                    companion, target, progress, MediaFileCacheDecodeImpl::decodeArguments(companion), probedDuration);
            }
            if (ok)
                entry.setDecodedFileSize(QFileInfo(target).size());
        }
    }
    if (!ok) {
        deleteFile(target);
        return false;
    }
    if (m_database)
        m_database->updateFileStamp(entry.fileId);
    entry.matched = true;
    enforceLimit(entry);
    return true;
}

bool MediaFileCache::decodeToCache(MediaCacheEntry& entry, WaveViewLoadListener* progress, std::string* comment,
                                   double* durationOut, const CallerDecoder* decoder, double duration,
                                   const QString& target)
{
    using MediaFileCacheDecodeImpl::cancelled;
    entry.setDecodedFileSize(0);
    entry.bitsPerSample = 0;
    IO::createParentFolder(target);
    const QString source = QString::fromStdString(entry.sourcePath);
    auto done = [&] {
        entry.setDecodedFileSize(QFileInfo(target).size());
        return true;
    };

    if (decoder && *decoder &&
        (*decoder)(entry.sourcePath, target.toStdString(), progress, comment, durationOut)) {
        entry.registerDecodedFile();
        return true;
    }
    const QString suffix = QFileInfo(source).suffix();
    if (suffix == QLatin1String("flac")) {
        int bits = 0;
        if (decodeFlacToWav(entry.sourcePath, target.toStdString(), progress, comment, &bits)) {
            entry.bitsPerSample = bits;
            return done();
        }
        if (cancelled(progress))
            return false;
    }
    if (suffix == QLatin1String("ogg") || suffix == QLatin1String("oga") || suffix == QLatin1String("flac")) {
        int bits = 0;
        if (transcodeWithSndfile(source, target, progress, comment, &bits)) {
            entry.bitsPerSample = bits;
            return done();
        }
        if (cancelled(progress))
            return false;
    }
    if (!FFmpegProcessConverter::convertAudioFile(source, target, progress,
                                                  MediaFileCacheDecodeImpl::decodeArguments(source), duration))
        return false;
    return done();
}

bool MediaFileCache::transcodeWithSndfile(const QString& source, const QString& target,
                                          WaveViewLoadListener* progress, std::string* comment, int* bits)
{
    using namespace MediaFileCacheDecodeImpl;
    SoundFile in;
    if (!in.open(source, SFM_READ)) {
        logFileError("Could not open file for reading:", source.toUtf8().constData(), SoundFile::lastOpenError());
        return false;
    }
    const char* sourceComment = sf_get_string(in.handle, SF_STR_COMMENT);
    if (sourceComment && *sourceComment && comment)
        *comment = sourceComment;

    deleteFile(target);
    int sourceBits = 0;
    bool isFloat = false;
    const bool knownDepth = in.getWavBitDepth(sourceBits, isFloat);
    const bool shortSamples = knownDepth && sourceBits == 16 && !isFloat;
    if (knownDepth && bits)
        *bits = sourceBits;
    SoundFile out;
    out.info.samplerate = in.info.samplerate;
    out.info.channels = in.info.channels;
    out.info.format = shortSamples ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    if (!out.open(target, SFM_WRITE)) {
        logFileError("Could not open file for writing:", target.toUtf8().constData(), SoundFile::lastOpenError());
        return false;
    }
    if (progress)
        progress->onLoadStartedId(transcodeTitleId);

    const sf_count_t total = in.info.frames;
    const size_t samples = static_cast<size_t>(copyChunkFrames) * static_cast<size_t>(std::max(in.info.channels, 1));
    std::vector<short> shorts(shortSamples ? samples : 0);
    std::vector<float> floats(shortSamples ? 0 : samples);
    bool ok = true;
    for (sf_count_t remaining = total; remaining > 0;) {
        const sf_count_t want = std::min(remaining, copyChunkFrames);
        const sf_count_t got = shortSamples ? in.readf_short(shorts.data(), want) : in.readf_float(floats.data(), want);
        if (got <= 0) {
            // The source claimed more frames than it holds: keep what could be read.
            logWarning(QStringLiteral("'%1' ended %2 frames early.").arg(source).arg(remaining));
            break;
        }
        const sf_count_t written =
            shortSamples ? out.writef_short(shorts.data(), got) : out.writef_float(floats.data(), got);
        if (written != got) {
            ok = false;
            break;
        }
        remaining -= got;
        if (progress && !progress->onLoadProgress(double(total - remaining) * 100.0 / double(total))) {
            ok = false;
            break;
        }
    }
    if (ok && sourceComment && *sourceComment)
        sf_set_string(out.handle, SF_STR_COMMENT, sourceComment);
    ok = out.close(true) == 0 && ok;
    if (!ok)
        deleteFile(target);
    return ok;
}
