// Saving, exporting and rendering a document's audio. Only saveFile changes the document; the
// exports read it through a reader and hand it to the encoder that the target's suffix selects.
// Every encoder writes beside its target and renames over it when complete, so a failed or
// cancelled export never leaves a half-written file at the target.
#include "Engine/session/FileSessionImplementation.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/PlaybackDataSource.h"
#include "Engine/export/AudioExportOptions.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/FlacCodec.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/media/FFmpegProcessConverter.h"
#include "Engine/session/CopyFileAsReader.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/MarkerDB.h"
#include "Engine/session/RenderedBufferReader.h"
#include "Engine/settings/Profile.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/IOTempFiles.h"

#include <QStringList>

#include <algorithm>

namespace {

// Frames per block of a render.
constexpr int renderBlockFrames = 65536;

QString lowerSuffix(const std::string& path)
{
    return IO::fileSuffix(QString::fromStdString(path)).toLower();
}

bool isLosslessKind(int kind)
{
    return kind == 0 || kind == 1 || kind == 5;
}

QStringList m4aArguments(const Options::AudioExportOptions* options)
{
    if (options == nullptr)
        return {QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("192k")};
    if (options->format == 5)
        return {QStringLiteral("-c:a"), QStringLiteral("alac")};
    return {QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"),
            QStringLiteral("%1k").arg(options->lossyBitrateKbps)};
}

} // namespace

double FileSessionImplementation::lossyQuality(int bitrateKbps)
{
    const double q = (bitrateKbps - 96) * 0.6000000000000001 / 224.0 + 0.3;
    return std::clamp(q, 0.0, 1.0);
}

bool FileSessionImplementation::isOwnFile(const std::string& path) const
{
    // Canonical forms so that links and relative spellings of the document's file count as it.
    // Compared case-sensitively: on this system two spellings that differ in case are two files.
    const std::string own = IO::canonicalFilePath(primaryTrack->getFilePath());
    return !own.empty() && own == IO::canonicalFilePath(path);
}

bool FileSessionImplementation::saveFile(FileSessionViewData& viewData, const std::string& path,
                                         WaveViewLoadListener* progress, bool adoptCacheEntry)
{
    engine->stopAll(0, true);
    sliderData.timestamp = static_cast<unsigned long long>(IO::currentTimeMs());
    sliderData.fileFormat.channelType = primaryTrack->getChannelType();

    Profile profile;
    profile.addItem(&sliderData);
    MediaCacheEntry entry(path, &engine->getMediaCache(), engine->getMarkerDB());

    std::string target = path;
    std::string own = primaryTrack->getFilePath();
    const bool unchanged = (saved || suppressModified) && !own.empty() && IO::isSamePath(target, own);
    if (!unchanged && !primaryTrack->saveAs(path, &entry, progress, &profile))
        return false;

    updateRecordedPath(primaryTrack->getFilePath(), false);
    if (adoptCacheEntry)
        mediaCacheEntry = entry;
    playbackPrepared = false;
    saved = true;
    saveAsRequired = false;
    isProject = false;
    projectPath.clear();

    FileSession* handle = nullptr;
    for (FileSession* view : views)
        if (&view->getViewData() == &viewData)
            handle = view;
    engine->notifyFileSaved(handle);
    return true;
}

bool FileSessionImplementation::exportAudio(FileSessionViewData& viewData, const std::string& path,
                                            WaveViewLoadListener* progress,
                                            const Options::AudioExportOptions* exportOptions)
{
    if (isOwnFile(path))
        return saveFile(viewData, path, progress, true);
    engine->stopAll(0, true);
    CopyFileAsReader reader(this);
    return writeAudioFile(reader, path, primaryTrack->getFrameCount(), progress, exportOptions, nullptr);
}

bool FileSessionImplementation::writeAudioFile(FileManagerReader& reader, const std::string& path, int64_t frames,
                                               WaveViewLoadListener* progress,
                                               const Options::AudioExportOptions* exportOptions,
                                               const std::string* metadata)
{
    IO::createParentFolder(path.c_str());
    const QString suffix = lowerSuffix(path);
    const int bits = exportOptions ? exportOptions->bitDepth : 0;
    if (suffix == QLatin1String("wav"))
        return FileManager::writeWav(path, reader, frames, progress, metadata, bits);
    if (suffix == QLatin1String("ogg"))
        return FileManager::encodeWithSndfile(path, reader, frames, true, progress, metadata,
                                              exportOptions ? lossyQuality(exportOptions->lossyBitrateKbps)
                                                            : options->oggQuality,
                                              false);
    if (suffix == QLatin1String("opus"))
        return FileManager::encodeWithSndfile(path, reader, frames, true, progress, metadata,
                                              exportOptions ? lossyQuality(exportOptions->lossyBitrateKbps) : 0.5,
                                              true);
    if (suffix == QLatin1String("flac"))
        return encodeFlac(path, reader, frames, progress, metadata, bits,
                          exportOptions ? exportOptions->flacCompressionLevel : -1);
    if (suffix == QLatin1String("mp3")) {
        const QString target = QString::fromStdString(path);
        if (exportOptions)
            return FileManager::encodeMp3Quality(target, reader, frames, exportOptions->mp3Quality, progress);
        return FileManager::encodeMp3Preset(target, reader, frames, options->mp3PresetMode, progress);
    }
    if (suffix == QLatin1String("m4a")) {
        const std::string temp = IO::makeTempFileName(nullptr) + ".wav";
        if (temp.size() <= 4)
            return false;
        const int wavBits = exportOptions && isLosslessKind(exportOptions->format) ? exportOptions->bitDepth : 0;
        if (!FileManager::writeWav(temp, reader, frames, progress, metadata, wavBits)) {
            IO::removeFile(temp);
            return false;
        }
        // The converter measures its progress against the duration in seconds.
        const double seconds = reader.getSampleRate() > 0 ? static_cast<double>(frames) / reader.getSampleRate() : 0.0;
        const bool ok = FFmpegProcessConverter::convertAudioFile(QString::fromStdString(temp),
                                                                 QString::fromStdString(path), progress,
                                                                 m4aArguments(exportOptions), seconds);
        IO::removeFile(temp);
        return ok;
    }
    return false;
}

int FileSessionImplementation::renderHeardAudio(FrameRange range, std::vector<float>& buffer, int& channels,
                                                int& rate, WaveViewLoadListener* progress)
{
    engine->stopAll(0, true);
    PlaybackDataSource* source = getAnalysisSource();
    channels = source ? source->getChannelCount() : 0;
    rate = primaryTrack->getSampleRate();
    const int frames = primaryTrack->getFrameCount();
    if (channels <= 0 || rate <= 0)
        return 0;
    const int start = std::max(range.start, 0);
    const int count = std::min(frames, range.end) - start;
    if (count <= 0)
        return 0;

    std::vector<float> samples(static_cast<size_t>(count) * channels, 0.0f);
    for (int done = 0; done < count; done += renderBlockFrames) {
        const int block = std::min(renderBlockFrames, count - done);
        source->readFrames(samples.data() + static_cast<size_t>(done) * channels, start + done, block, false, false);
        if (progress && !progress->onLoadProgress(100.0 * (done + block) / count))
            return 0;
    }
    if (progress && progress->isLoadCanceled())
        return 0;
    buffer = std::move(samples);
    return count;
}

bool FileSessionImplementation::exportRenderedAudio(const std::string& path, WaveViewLoadListener* progress,
                                                    const Options::AudioExportOptions* exportOptions)
{
    if (isOwnFile(path))
        return false;
    const int frames = primaryTrack->getFrameCount();
    if (frames <= 0)
        return false;
    std::vector<float> samples;
    int channels = 0;
    int rate = 0;
    const int rendered = renderHeardAudio(FrameRange(0, frames), samples, channels, rate, progress);
    if (rendered <= 0 || (progress && progress->isLoadCanceled()))
        return false;
    int fileRate = 0;
    int fileChannels = 0;
    int bits = 0;
    bool isFloat = false;
    if (!primaryTrack->getFormat(fileRate, fileChannels, &bits, &isFloat))
        bits = 0;
    RenderedBufferReader reader(std::move(samples), rendered, channels, rate, bits);
    return writeAudioFile(reader, path, rendered, progress, exportOptions, nullptr);
}
