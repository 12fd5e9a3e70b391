// The handle's saving, exporting and rendering operations: each forwards to the document with
// this window's view data (FileSessionImplementationSave.cpp).
#include "Engine/session/FileSession.h"

#include "Engine/filestore/SoundFile.h"
#include "Engine/session/FileSessionImplementation.h"
#include "core/Logger.h"

#include <vector>

bool FileSession::renderToFile(const std::string& path, WaveViewLoadListener* progress, bool adoptCacheEntry)
{
    return implementation->saveFile(*viewData, path, progress, adoptCacheEntry);
}

bool FileSession::exportAudio(const std::string& path, WaveViewLoadListener* progress, bool flag,
                              const Options::AudioExportOptions* options)
{
    (void)flag;
    return implementation->exportAudio(*viewData, path, progress, options);
}

bool FileSession::exportRenderedAudio(const std::string& path, WaveViewLoadListener* progress,
                                      const Options::AudioExportOptions* options)
{
    return implementation->exportRenderedAudio(path, progress, options);
}

bool FileSession::exportVideo(const std::string& path, int width, int height, WaveViewLoadListener* progress,
                              const Options::VideoExportOptions* options, double seconds)
{
    (void)path;
    (void)width;
    (void)height;
    (void)progress;
    (void)options;
    (void)seconds;
    return false;
}

bool FileSession::renderWhatYouHearWav(FrameRange range, const std::string& path, int& frames, int& sampleRate,
                                       WaveViewLoadListener* progress)
{
    std::vector<float> samples;
    int channels = 0;
    int rate = 0;
    const int rendered = implementation->renderHeardAudio(range, samples, channels, rate, progress);
    if (rendered <= 0)
        return false;
    SoundFile file;
    file.info.samplerate = rate;
    file.info.channels = channels;
    file.info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    if (!file.open(path, SFM_WRITE)) {
        logError("FileSession::renderWhatYouHearWav: could not open the temp audio file for writing");
        return false;
    }
    // A short write (a full disk) is a failure, not a shorter render.
    const bool written = file.writef_float(samples.data(), rendered) == rendered;
    if (file.close(true) != 0 || !written) {
        logError("FileSession::renderWhatYouHearWav: could not write the temp audio file");
        return false;
    }
    frames = rendered;
    sampleRate = rate;
    return true;
}

void FileSession::setSaved()
{
    implementation->setSaved();
}

bool FileSession::hasUnsavedChanges() const
{
    return implementation->isModified();
}

bool FileSession::needsSaveAs() const
{
    return implementation->needsSaveAs();
}

std::string FileSession::getSourceFilePath() const
{
    const std::string& name = implementation->getFileName();
    return name.empty() ? implementation->getBaseName() : name;
}

bool FileSession::isProject() const
{
    return implementation->isProjectDocument();
}
