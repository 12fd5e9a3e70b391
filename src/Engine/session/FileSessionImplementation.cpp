#include "Engine/session/FileSessionImplementation.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/FileManagerCreator.h"
#include "Engine/filestore/FilePair.h"
#include "Engine/filestore/MediaFileCache.h"
#include "Engine/filestore/RecordingTempFolders.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/generator/MixedPlaybackDataSource.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/MainView.h"
#include "Engine/session/MarkerDB.h"
#include "Engine/settings/CreatorSlots.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IO.h"
#include "core/Logger.h"

#include <QMutexLocker>

#include <algorithm>

std::unique_ptr<FileManager> FileSessionImplementation::makeTrack(Options::SkarnelOptions* options,
                                                                  DeviceOptionsManager* device, CommandHistory* history)
{
    // The default creator is installed first when none is, so that a document always has its
    // primary track.
    registerFileManagerCreator(); // keeps an earlier registration
    std::unique_ptr<RecordingDestination> made(createRecordingDestination(options, device, history));
    if (auto* store = dynamic_cast<FileManager*>(made.get())) {
        made.release();
        return std::unique_ptr<FileManager>(store);
    }
    auto store = std::make_unique<FileManager>(device, history);
    store->setOptions(options);
    return store;
}

FileSessionImplementation::FileSessionImplementation(AppEngine* engine_)
    : engine(engine_)
    , options(&engine_->getOptions())
    , deviceOptions(&engine_->getDeviceOptionsManager())
    , commandHistory(options->numUndoSteps)
    , primaryTrack(makeTrack(options, deviceOptions, &commandHistory))
    , primaryCache(primaryTrack.get())
    , primaryWaveData(&primaryCache)
    , pitchCache(&primaryCache, 0, this)
    , mediaCacheEntry(std::string(), &engine_->getMediaCache(), engine_->getMarkerDB())
    , sliderData(engine_->getSliderData())
    , timeFormatter(true, true, 0.0)
{
    sliderData.setNumSliders(options->initialNumSliders, false);
    const int64_t instanceId = engine->getAppInstanceId();
    if (instanceId != 0) {
        primaryTrack->setFilePairListener(this);
        MarkerDB* database = engine->getMarkerDB();
        sessionRecordId = database ? database->openFileSession(instanceId) : 0;
    }
    primaryTrack->createTempFolder(recordingTempFolder());
    if (instanceId != 0 && sessionRecordId == 0)
        switchToRecordFile();
}

FileSessionImplementation::~FileSessionImplementation()
{
    // The pitch workers read the tracks that are closed below.
    pitchCache.stopWorkers();
    // The document is closing: its record goes first, so that closing its files rewrites nothing.
    sessionRecordFile.reset();
    if (!primaryTrack->getFilePath().empty() && saved)
        saveCachedFiles(true, true);
    {
        QMutexLocker lock(primaryTrack->getMutex());
        primaryTrack->getDataManager()->releaseSuspended = true;
    }
    removeReferenceTrack();
    primaryTrack->reset(true);
    if (sessionRecordId != 0) {
        if (MarkerDB* database = engine->getMarkerDB())
            database->closeFileSession(sessionRecordId);
    }
    // The store's files are closed: nothing reports to the file table any more.
    primaryTrack->setFilePairListener(nullptr);
    // The dispatcher must not keep a document that is gone as its owner.
    engine->getToneDispatcher().forgetOwner(this);
    mixedSource.reset();
}

std::string FileSessionImplementation::recordingTempFolder() const
{
    return deviceOptions->getRecordingTempFolder();
}

std::vector<std::string> FileSessionImplementation::ownTemporaryFolders()
{
    // The recording temp folder as the stores make it, the user's own one they fall back to, and
    // the media cache (decoded copies made during a save).
    return {RecordingTempFolders::safeTempFolder(recordingTempFolder()),
            RecordingTempFolders::recordingTempFolder(std::string()),
            engine->getMediaCache().folder().toStdString()};
}

// ---------------------------------------------------------------- views

void FileSessionImplementation::attachViewData(FileSessionViewData& viewData)
{
    viewData.timeRulerEvents.setToneDispatcher(&engine->getToneDispatcher());
    PlaybackDataSource* source = getAnalysisSource();
    viewData.spectrogram.setDataSource(source);
    viewData.spectrogram.getColumnCache().setAnalysisInput(source, nullptr);
    viewData.spectrum.setDataSource(source, nullptr);
    viewData.pitchAnalysis.source = source;
}

void FileSessionImplementation::registerView(FileSession* handle)
{
    if (std::find(views.begin(), views.end(), handle) == views.end())
        views.push_back(handle);
    renumberViews();
}

void FileSessionImplementation::unregisterView(FileSession* handle)
{
    views.erase(std::remove(views.begin(), views.end(), handle), views.end());
    if (currentView == handle)
        currentView = nullptr;
    renumberViews();
}

void FileSessionImplementation::renumberViews()
{
    if (views.size() == 1) {
        views.front()->getViewData().viewNumber = 0;
        return;
    }
    std::vector<FileSession*> ordered = views;
    std::sort(ordered.begin(), ordered.end(),
              [](const FileSession* a, const FileSession* b) { return a->getSessionId() < b->getSessionId(); });
    int number = 0;
    for (FileSession* handle : ordered)
        handle->getViewData().viewNumber = ++number;
}

PlaybackDataSource* FileSessionImplementation::getAnalysisSource()
{
    if (mixedSource)
        return mixedSource.get();
    return &primaryCache;
}

// ---------------------------------------------------------------- naming and titles

void FileSessionImplementation::setFileName(const std::string& name)
{
    fileName = name;
    updateRecordedPath(getFilePath(), isModified());
}

std::string FileSessionImplementation::getFilePath() const
{
    if (!projectPath.empty())
        return projectPath;
    return primaryTrack->getFilePath();
}

std::string FileSessionImplementation::getBaseName() const
{
    const std::string path = getFilePath();
    if (path.empty())
        return fileName;
    return IO::baseName(path.c_str(), true);
}

QString FileSessionImplementation::getFilePathText() const
{
    const std::string path = getFilePath();
    return QString::fromStdString(path.empty() ? fileName : path);
}

QString FileSessionImplementation::getTitle(const FileSessionViewData& viewData) const
{
    const QString name = QString::fromStdString(getBaseName());
    if (viewData.viewNumber == 0)
        return name;
    return QStringLiteral("%1:%2").arg(name).arg(viewData.viewNumber);
}

QString FileSessionImplementation::getWindowText(const FileSessionViewData& viewData) const
{
    QString text = getFilePathText();
    if (text.isEmpty())
        return text;
    if (viewData.viewNumber != 0)
        text += QStringLiteral(":%1").arg(viewData.viewNumber);
    if (isModified())
        text += QStringLiteral(" *");
    return text;
}

QString FileSessionImplementation::getFileText() const
{
    return QString::fromStdString(getFilePath());
}

// ---------------------------------------------------------------- activation and flags

void FileSessionImplementation::activate(FileSessionViewData& viewData)
{
    logf(LogLevel::Message, "activating file '%s' (id: %i)", getBaseName().c_str(), viewData.sessionId);
    currentView = viewData.owner;
    viewData.deactivated = false;
    sliderData.isCurrentSession = true;
}

void FileSessionImplementation::markDeactivated(FileSessionViewData& viewData)
{
    viewData.deactivated = true;
}

void FileSessionImplementation::setModified()
{
    saved = false;
    playbackPrepared = false;
}

bool FileSessionImplementation::isEmptyDocument() const
{
    return !primaryTrack->hasMainFile() && !primaryTrack->hasRecordingFile();
}

void FileSessionImplementation::redrawViews()
{
    for (FileSession* view : views)
        if (MainView* mainView = view->getViewData().mainView)
            mainView->redraw();
}

bool FileSessionImplementation::rebuildWaveSummary(FileSessionViewData& viewData, WaveViewLoadListener* progress)
{
    viewData.waveOutput.resetTracks();
    for (auto& output : viewData.primaryLaneOutputs)
        output->resetTracks();
    if (!primaryWaveData.initCache(progress))
        return false;
    viewData.timeSelection.invalidate(0);
    return true;
}

bool FileSessionImplementation::loadFromMediaCache(bool useMediaCache, CacheGeneratorBase& generator,
                                                   WaveViewLoadListener* progress)
{
    // Without the cache-file registry a cache file could never be found again: it is not written.
    return useMediaCache && mediaCacheEntry.database &&
           engine->getMediaCache().loadOrBuild(mediaCacheEntry, generator, progress);
}

bool FileSessionImplementation::buildWaveSummary(bool useMediaCache, WaveViewLoadListener* progress)
{
    if (loadFromMediaCache(useMediaCache, primaryWaveData, progress))
        return true;
    // Without a usable cache entry (no cache folder, no name) the summary comes from the audio.
    if (progress && progress->isLoadCanceled())
        return false;
    return primaryWaveData.initCache(progress);
}

void FileSessionImplementation::loadOrComputePitch(bool useMediaCache, WaveViewLoadListener* progress)
{
    // A missing or refused pitch file starts the computation; the file is written once it completes.
    if (!loadFromMediaCache(useMediaCache, pitchCache, progress))
        pitchCache.recompute(false);
}

void FileSessionImplementation::stopTimeRulerThreads(FileSessionViewData& viewData)
{
    viewData.timeRulerEvents.stopUpdateThreads();
}

void FileSessionImplementation::setSampleRate(FileSessionViewData& viewData, int rate)
{
    sampleRate = rate;
    secondsPerFrame = rate > 0 ? 1.0 / rate : 1.0;
    viewData.timeSelection.setSampleRate(rate);
}

std::string FileSessionImplementation::nextVideoTakeName()
{
    const std::string folder = recordingTempFolder();
    primaryTrack->createTempFolder(folder);
    const std::string base = IO::baseName(primaryTrack->getFilePath().c_str(), false);
    ++videoTakeCounter;
    return IO::withTrailingSlash(folder) + base + "videoTake_" + std::to_string(videoTakeCounter) + ".mp4";
}

void FileSessionImplementation::saveCachedFiles(bool peaks, bool pitch)
{
    if (!peaks && !pitch)
        return;
    // A modified or unnamed document keeps no cache files: they would not match the file on disk.
    if (primaryTrack->getFilePath().empty() || !saved)
        return;
    logf(LogLevel::Message, "Saving cached files for '%s'", primaryTrack->getFilePath().c_str());
    if (!mediaCacheEntry.database)
        return;
    if (peaks && primaryWaveData.getFrameCount() > 0)
        engine->getMediaCache().saveGenerated(mediaCacheEntry, primaryWaveData);
    // Only a finished track is kept: one stopped or still computing would be read back as the
    // file's pitch next time.
    if (pitch && pitchCache.getTrack().size() > 0 && pitchCache.getPendingWorkers() == 0)
        engine->getMediaCache().saveGenerated(mediaCacheEntry, pitchCache);
}

void FileSessionImplementation::closeFiles()
{
    {
        QMutexLocker lock(primaryTrack->getMutex());
        primaryTrack->getDataManager()->releaseSuspended = true;
    }
    removeReferenceTrack();
    QMutexLocker lock(primaryTrack->getMutex());
    primaryTrack->reset(false);
}

// ---------------------------------------------------------------- file rows and hooks

void FileSessionImplementation::recordFileOpened(FilePair& pair, int32_t numberBase)
{
    const int32_t number = numberBase + pair.key;
    const std::string path = IO::absoluteFilePath(pair.path);
    recordedFiles[number] = MarkerDB::SessionFile{number, path, pair.deleteOnClose};
    if (sessionRecordFile) {
        writeRecordFile();
        return;
    }
    if (sessionRecordId == 0)
        return;
    MarkerDB* database = engine->getMarkerDB();
    if (!database)
        return;
    pair.databaseId = database->openAppFile(sessionRecordId, number, !pair.kept, pair.deleteOnClose, path.c_str());
    // A file the record does not list cannot come back after a crash: the record moves to a file.
    if (pair.databaseId <= 0) {
        sessionRecordFailed = true;
        switchToRecordFile();
    }
}

void FileSessionImplementation::recordFileClosed(FilePair& pair, int32_t numberBase)
{
    recordedFiles.erase(numberBase + pair.key);
    if (sessionRecordFile) {
        writeRecordFile();
        return;
    }
    if (pair.databaseId <= 0)
        return;
    if (MarkerDB* database = engine->getMarkerDB())
        database->closeAppFile(pair.databaseId);
}

void FileSessionImplementation::fileOpened(FilePair& pair)
{
    recordFileOpened(pair, 0);
}

void FileSessionImplementation::fileClosed(FilePair& pair)
{
    recordFileClosed(pair, 0);
}

void FileSessionImplementation::ReferencePairs::fileOpened(FilePair& pair)
{
    owner.recordFileOpened(pair, referenceFileNumberBase);
}

void FileSessionImplementation::ReferencePairs::fileClosed(FilePair& pair)
{
    owner.recordFileClosed(pair, referenceFileNumberBase);
}

void FileSessionImplementation::pitchCacheCompleted()
{
    saveCachedFiles(false, true);
}

bool FileSessionImplementation::activate(ToneDispatcher* dispatcher)
{
    sliderData.isCurrentSession = true;
    // The sliders' tones are the owner's channel-1 selection.
    std::vector<Tone>& sliderTones = getTones(1);
    sliderTones.clear();
    sliderData.collectSelectedTones(sliderTones);
    if (dispatcher)
        dispatcher->setOwner(this);
    return !sliderTones.empty();
}
