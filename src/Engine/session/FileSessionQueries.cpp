// FileSession: the handle's accessors of the window's models and the document's analysis state,
// its track and channel rows, its time and selection rows, its saved-state and naming rows and
// its converter flags -- each forwarded to the document (with this window's view data) or read
// from the view data.
#include "Engine/session/FileSession.h"

#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/analysis/PitchCache.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/TrackData.h"
#include "core/IO.h"

#include <QString>

#include <algorithm>

// ---------------------------------------------------------------- models and analysis state

WaveViewModel& FileSession::getWaveViewModel()
{
    return viewData->waveModel;
}

WaveViewModelOutput& FileSession::getWaveViewModelOutput()
{
    return viewData->waveOutput;
}

FreqViewModelSpectrogram::ColumnCache& FileSession::getSpectrogramColumnCache()
{
    return viewData->spectrogram.getColumnCache();
}

StatusbarInfo& FileSession::getHoverInfo()
{
    return viewData->hoverInfo;
}

Animation& FileSession::getPlaybackCursorModel()
{
    return viewData->animation;
}

WaveViewData& FileSession::getPrimaryWaveData()
{
    return implementation->getPrimaryWaveData();
}

PlaybackDataSource* FileSession::getAnalysisSource()
{
    return implementation->getAnalysisSource();
}

PitchCache& FileSession::getPitchCache()
{
    return implementation->getPitchCache();
}

bool FileSession::hasAnalysisInFlight()
{
    const PitchCache& pitch = implementation->getPitchCache();
    return pitch.isUpdateRunning() || pitch.getPendingWorkers() > 0 || viewData->timeRulerEvents.hasWorkInFlight();
}

FileManager* FileSession::getReferenceFileManager() const
{
    return implementation->getReferenceTrack();
}

FileManagerCommands::AudioFileCopyCommand* FileSession::getCopyCommand() const
{
    return implementation->getCopyCommand();
}

FrameNumberFormatter& FileSession::getTimeFormatter()
{
    return implementation->getTimeFormatter();
}

Options::SkarnelOptions& FileSession::getOptions() const
{
    return implementation->getOptions();
}

ToneDispatcher& FileSession::getToneDispatcher() const
{
    return engine->getToneDispatcher();
}

bool FileSession::activateTones()
{
    return implementation->activate(&engine->getToneDispatcher());
}

double FileSession::getDuration() const
{
    const int rate = implementation->getSampleRate();
    return rate > 0 ? static_cast<double>(implementation->getPrimaryTrack()->getFrameCount()) / rate : 0.0;
}

int64_t FileSession::getOpenSequence() const
{
    return implementation->getOpenSequence();
}

// ---------------------------------------------------------------- tracks and channels

bool FileSession::hasReferenceTrack() const
{
    FileManager* reference = implementation->getReferenceTrack();
    return reference != nullptr && reference->getFrameCount() > 0;
}

int FileSession::getAvailableTracks() const
{
    int mask = 0;
    for (const TrackEntry& track : implementation->getTracks())
        mask |= track.role;
    return mask;
}

int FileSession::getVisibleTracks() const
{
    return implementation->getVisibleTrackMask();
}

int FileSession::getNumVisibleTracks() const
{
    return implementation->getNumVisibleTracks();
}

void FileSession::setVisibleTracks(int mask)
{
    implementation->setVisibleTracks(mask);
}

int FileSession::getNumVisibleChannels() const
{
    return implementation->getNumVisibleChannels();
}

int FileSession::getTrackOfChannel(int channel) const
{
    return implementation->getTrackOfChannel(channel);
}

int FileSession::getChannelInTrack(int channel) const
{
    return implementation->getChannelInTrack(channel);
}

TrackData FileSession::getTrackData(int track) const
{
    return implementation->getTrackData(track);
}

QString FileSession::getTrackName(int track) const
{
    const std::string& path = track == 1 && implementation->getReferenceTrack() ? implementation->getReferenceSourcePath()
                                                                                : implementation->getPrimarySourcePath();
    return path.empty() ? getFilePathText() : QString::fromStdString(IO::baseName(path.c_str(), true));
}

int FileSession::getActiveChannels() const
{
    return implementation->getActiveChannels();
}

void FileSession::toggleChannel(int channel, bool solo)
{
    implementation->toggleChannel(channel, solo);
}

bool FileSession::hasReferenceWaveData() const
{
    return implementation->getReferenceWaveData() != nullptr;
}

WaveViewData* FileSession::getReferenceWaveData() const
{
    return implementation->getReferenceWaveData();
}

int FileSession::getActiveTracks() const
{
    return implementation->getPlayedTracks();
}

void FileSession::setActiveTracks(int mask)
{
    implementation->setActiveTrack(mask);
}

bool FileSession::isTrackActive(int track) const
{
    return (implementation->getPlayedTracks() & (1 << track)) != 0;
}

bool FileSession::isTrackVisible(int track) const
{
    return (implementation->getVisibleTrackMask() & (1 << track)) != 0;
}

int FileSession::getTrackChannelMask(int track) const
{
    return implementation->getTrackChannelMask(track);
}

void FileSession::setActiveChannels(int mask)
{
    implementation->setActiveChannels(mask);
}

void FileSession::setSampleRate(int rate)
{
    implementation->setSampleRate(*viewData, rate);
}

std::string FileSession::nextVideoTakeName()
{
    return implementation->nextVideoTakeName();
}

// ---------------------------------------------------------------- time, selection, cursor

void FileSession::initializeViews()
{
    implementation->initializeViews(*viewData);
}

int FileSession::prepareForPlayback()
{
    return implementation->prepareForPlayback(*viewData);
}

bool FileSession::getVisibleTimeRange(int live)
{
    return viewData->tick(live != 0);
}

void FileSession::notifyPlaybackStopped()
{
    viewData->animation.targetCursor = -1;
}

void FileSession::stopUpdateThreads(int value)
{
    (void)value;
    viewData->timeRulerEvents.stopUpdateThreads();
}

void FileSession::setTimeFormatterMaximum(int frames)
{
    implementation->getTimeFormatter().setMaximum(true, frames * implementation->getSecondsPerFrame());
}

FrameRange FileSession::getSelectionOrAll() const
{
    return implementation->getSelectionOrAll(*viewData);
}

bool FileSession::setSelectionFromSliders(double timeFrom, double timeTo, int pixelFrom, int pixelTo)
{
    implementation->getSliderData().selectInRange(pixelFrom, pixelTo, timeFrom, timeTo);
    return false;
}

void FileSession::setPendingSelection(const FrameRange* range, int showWholeFile)
{
    implementation->setPendingSelection(range, showWholeFile != 0);
}

void FileSession::trimToSelection()
{
    implementation->deleteSelection(*viewData);
}

// ---------------------------------------------------------------- saved state and names

void FileSession::setSuppressModified(bool suppress)
{
    implementation->setSuppressModified(suppress);
}

bool FileSession::isSavedOrSuppressed() const
{
    return implementation->isSuppressModified() || implementation->isSaved();
}

bool FileSession::isViewsInitialized() const
{
    return implementation->areViewsInitialized();
}

bool FileSession::hasProjectData() const
{
    if (implementation->hasExportableVideo() || implementation->isProjectDocument() || hasReferenceTrack())
        return true;
    const QString suffix = QString::fromStdString(IO::fileSuffix(implementation->getFilePath().c_str())).toLower();
    return !(suffix.isEmpty() || suffix == QLatin1String("wav") || suffix == QLatin1String("flac"));
}

std::string FileSession::getBaseName() const
{
    return implementation->getBaseName();
}

QString FileSession::getFilePathText() const
{
    // The window shows the document's name, not where it lies.
    return QString::fromStdString(implementation->getBaseName());
}

void FileSession::rebuildWaveSummary(WaveViewLoadListener* progress)
{
    implementation->rebuildWaveSummary(*viewData, progress);
}

void FileSession::saveCachedFiles()
{
    implementation->saveCachedFiles(true, true);
}

// ---------------------------------------------------------------- frequency axis

void FileSession::setConverterFlags(bool flag0, bool flag1)
{
    viewData->setConverterFlags(flag0 ? 1 : 0, flag1 ? 1 : 0);
}
