// Saving, exporting and rendering a document's audio. Only saveFile changes the document; the
// exports read it through a reader and hand it to the encoder that the target's suffix selects.
// Every encoder writes beside its target and renames over it when complete, so a failed or
// cancelled export never leaves a half-written file at the target.
#include "Engine/session/FileSessionImplementation.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AudioTimeStretch.h"
#include "Engine/audio/PlaybackDataSource.h"
#include "Engine/export/AudioExportOptions.h"
#include "Engine/export/AudioExportWriter.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/session/CopyFileAsReader.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/MarkerDB.h"
#include "Engine/session/RenderedBufferReader.h"
#include "Engine/settings/Profile.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/IOTempFiles.h"


#include <algorithm>
#include <cmath>

namespace {

// Frames per block of a render.
constexpr int renderBlockFrames = 65536;

} // namespace

double FileSessionImplementation::lossyQuality(int bitrateKbps)
{
    return AudioExportWriter::lossyQuality(bitrateKbps);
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
    AudioExportWriter::Defaults defaults;
    defaults.oggQuality = options->oggQuality;
    defaults.mp3PresetMode = options->mp3PresetMode;
    return AudioExportWriter::write(reader, path, frames, progress, exportOptions, metadata, defaults);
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
    int rendered = renderHeardAudio(FrameRange(0, frames), samples, channels, rate, progress);
    if (rendered <= 0 || (progress && progress->isLoadCanceled()))
        return false;
    // What is heard plays at the playback speed: half speed lasts twice as long.
    const double speed = AudioTimeStretch::usableSpeed(options->playbackSpeed);
    if (std::abs(speed - 1.0) > 1e-9) {
        samples = options->useTimeStretchPlayback
                      ? AudioTimeStretch::stretch(samples, rendered, channels, rate, speed)
                      : AudioTimeStretch::varispeed(samples, rendered, channels, speed);
        rendered = int(samples.size() / size_t(channels));
        if (rendered <= 0)
            return false;
    }
    int fileRate = 0;
    int fileChannels = 0;
    int bits = 0;
    bool isFloat = false;
    if (!primaryTrack->getFormat(fileRate, fileChannels, &bits, &isFloat))
        bits = 0;
    RenderedBufferReader reader(std::move(samples), rendered, channels, rate, bits);
    return writeAudioFile(reader, path, rendered, progress, exportOptions, nullptr);
}
