// FileSessionImplementation: filling a document -- a new empty file, opening a sound file, the
// follow-up that every way of opening ends with (finishOpen) -- the initialisation of a window's
// analysis and time models, and the update that runs after any change of the audio.
//
// Opening never leaves a half-opened document: a file that does not exist, or that another open
// document already holds, is refused before anything is touched; a file the store cannot open
// leaves a new empty document, not the reset flags of the old one over an empty store.
#include "Engine/session/FileSessionImplementation.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/MainView.h"
#include "Engine/session/MarkerDB.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/Profile.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IO.h"
#include "core/Logger.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace FileSessionOpenDetail {
std::atomic<int64_t> openSequence{0};
std::atomic<int64_t> modifications{0};
} // namespace FileSessionOpenDetail

int64_t FileSessionImplementation::openSequenceCounter()
{
    return FileSessionOpenDetail::openSequence.load();
}

int64_t FileSessionImplementation::modificationCounter()
{
    return FileSessionOpenDetail::modifications.load();
}

void FileSessionImplementation::copyEngineSliders()
{
    sliderData = engine->getSliderData();
    sliderData.setNumSliders(options->initialNumSliders, false);
}

// ---------------------------------------------------------------- new file

void FileSessionImplementation::newFile(FileSessionViewData& viewData)
{
    mediaCacheEntry.setSourcePath(fileName.c_str());
    primaryTrack->reset(false);
    // The store's reset keeps the end frames the placement and the sliders gave the old document.
    primaryTrack->setPlaybackEndFrame(0);
    primaryTrack->setMinimumEndFrame(0);
    primaryTrack->setChannelType(deviceOptions->getInputChannelFormat());

    viewData.freqViewInput.reset();
    primaryWaveData.resetAll();
    viewData.waveOutput.resetTracks();
    for (auto& output : viewData.primaryLaneOutputs)
        output->resetTracks();
    for (auto& output : viewData.referenceLaneOutputs)
        output->resetTracks();
    viewData.timeSelection.clearSelection();
    if (viewsInitialized)
        initializeViews(viewData);

    clearTrackOffsets();
    saved = true;
    saveAsRequired = false;
    isProject = false;
    projectPath.clear();

    copyEngineSliders();
    sliderData.isCurrentSession = true;
    if (options->syncRulersAcrossWindows) {
        RulerData& global = engine->getGlobalRulerData();
        if (&global != &sliderData.rulers)
            sliderData.rulers = global;
    } else {
        sliderData.rulers.clear(true);
    }

    updateRecordedPath(fileName, false);
    openSequence = ++FileSessionOpenDetail::openSequence;
    logMessage(QStringLiteral("Created new file %1: [0,0]-0").arg(viewData.sessionId));
}

// ---------------------------------------------------------------- opening a sound file

bool FileSessionImplementation::openFile(FileSessionViewData& viewData, const std::string& path,
                                         WaveViewLoadListener* progress, const std::string& displayName)
{
    (void)displayName; // the media cache entry keeps no display name
    logf(LogLevel::Message, "Opening file '%s' on thread %llx", path.c_str(),
         static_cast<unsigned long long>(reinterpret_cast<quintptr>(QThread::currentThreadId())));

    // Refused before anything is reset: the document stays as it was.
    if (!IO::fileExists(path)) {
        logError(QStringLiteral("Could not open the file: %1").arg(QString::fromStdString(path)));
        return false;
    }
    // Two documents on one file would each hold it open, and a save of one would rewrite it
    // under the other: another document's file is refused.
    FileSessionOperations::MatchesFileName match(path);
    match.skipDocument(this);
    if (engine->anyFileSessionMatches(match)) {
        logError(QStringLiteral("Could not open the file: %1").arg(QString::fromStdString(path)));
        logf(LogLevel::Message, "The file is open in session %i.", match.getResult());
        return false;
    }

    playbackPrepared = false;
    saved = true;
    saveAsRequired = false;
    isProject = false;
    projectPath.clear();
    primaryWaveData.resetAll();
    mediaCacheEntry.setSourcePath(path.c_str());
    mediaCacheEntry.lookUpNames();

    SliderData fileSliders;
    Profile profile;
    profile.addItem(&fileSliders);
    if (!primaryTrack->openForReading(path, true, &mediaCacheEntry, progress, &profile, nullptr)) {
        // The store is empty now: the document becomes a clean new file rather than the old
        // document's flags over no audio.
        newFile(viewData);
        return false;
    }
    sliderData = fileSliders;
    openSequence = ++FileSessionOpenDetail::openSequence;
    if (!finishOpen(viewData, true, true, false, progress)) {
        newFile(viewData);
        return false;
    }
    return true;
}

bool FileSessionImplementation::finishOpen(FileSessionViewData& viewData, bool keepSliders, bool useMediaCache,
                                           bool modified, WaveViewLoadListener* progress)
{
    writeSessionRecord();
    updateRecordedPath(getFilePath(), modified);
    if (!keepSliders)
        copyEngineSliders();
    sliderData.markAllDirty();
    if (sliderData.fileFormat.channelType != FileFormatData::channelTypeNotSet)
        primaryTrack->setChannelType(sliderData.fileFormat.channelType);

    primaryWaveData.resizeLevels(wantedLanes(primaryTrack.get()));
    viewData.waveOutput.resetTracks();
    for (auto& output : viewData.primaryLaneOutputs)
        output->resetTracks();
    for (auto& output : viewData.referenceLaneOutputs)
        output->resetTracks();
    pitchCache.setAnalyzerData(options->analyzerData, options->vibratoDisplaySettings, false);

    if (!buildWaveSummary(useMediaCache, progress) || (progress && progress->isLoadCanceled()))
        return false;
    loadOrComputePitch(useMediaCache, progress);

    viewData.waveRange.invalidate(0);
    viewData.timeSelection.invalidate(0);
    activate(&engine->getToneDispatcher());
    if (viewsInitialized)
        initializeViews(viewData);

    setSampleRate(viewData, primaryTrack->getSampleRate());
    const int n = primaryTrack->getFrameCount();
    viewData.timeSelection.setVisibleRange(FrameRange(0, n));
    viewData.freqViewInput.setTotalFrames(n);
    viewData.timeSelection.invalidate(0);
    timeFormatter.setMaximum(true, n * secondsPerFrame);
    viewData.timeSelection.setCursor(0);

    if (keepSliders && sliderData.isTemporal())
        primaryTrack->setMinimumEndFrame(static_cast<int>(std::lround(sliderData.getEndTime() / secondsPerFrame)));

    if (modified) {
        playbackPrepared = false;
        saved = false;
    } else {
        saved = true;
    }
    engine->notifyFileOpened(viewData.owner);
    setFileName(IO::fileName(QString::fromStdString(mediaCacheEntry.sourcePath)).toStdString());
    return true;
}

// ---------------------------------------------------------------- window initialisation

void FileSessionImplementation::initializeAnalyzer(FileSessionViewData& viewData)
{
    viewData.timeRulerEvents.stopUpdateThreads();
    primaryTrack->refreshFormat();
    const int rate = primaryTrack->getSampleRate();
    setSampleRate(viewData, rate);
    primaryCache.reset();
    if (rate > 0) {
        viewData.frequencyAnalyzer.configure(options->analyzerData, 0, rate);
        viewData.spectrumAnalyzer->configure(options->analyzerData, 0, rate);
        viewData.spectrogram.getColumnCache().setBinLayout(viewData.spectrumAnalyzer->getPoints() / 2, rate);
        // The columns' window and bins are the analyzer's: without them no column is computed.
        viewData.freqViewInput.setWindow(viewData.spectrumAnalyzer->getFrameCount(),
                                         viewData.spectrumAnalyzer->getPoints() / 2);
    }
    const Options::AnalyzerData& analysis = options->analyzerData;
    // The colour map's top and range (dB): the input keeps the lowest and the highest level.
    viewData.freqViewInput.setLevelRange(analysis.colorMapTop - analysis.colorMapRange, analysis.colorMapTop);
    viewData.frequencyAnalyzer.setLevelRange(analysis.colorMapTop, analysis.colorMapRange);
    PlaybackDataSource* source = getAnalysisSource();
    viewData.spectrogram.setDataSource(source);
    viewData.spectrogram.getColumnCache().setAnalysisInput(source, nullptr);
    const Options::AnalyzerDisplayType& display = *options->analyzerDisplayType;
    viewData.spectrum.setup(source, &viewData.frequencyAnalyzer, &pitchCache, display.getNormalizeSpectrum(), 60.0,
                            analysis.ltasDuration, analysis.getSmoothedCurveRadius(), display.isSpectrumSmoothingOn());
    if (pitchCache.setAnalyzerData(options->analyzerData, options->vibratoDisplaySettings, false))
        pitchCache.recompute(false);
    if (viewData.mainView)
        viewData.mainView->relayout(true, viewData.layoutFlag, viewData.layoutFlag2, viewData.layoutValue,
                                    viewData.layoutRect);
}

int FileSessionImplementation::openingFrames() const
{
    return primaryTrack->hasMainFile()
               ? primaryTrack->getFrameCount()
               : static_cast<int>(std::lround(options->initialTimeRangeSeconds / secondsPerFrame));
}

void FileSessionImplementation::fitOpeningSpan(FileSessionViewData& viewData)
{
    const int span = static_cast<int>(std::lround(options->initialTimeRangeSeconds / secondsPerFrame));
    // With a spectrogram the span is fitted to the panes' columns (one per pixel) with a hop of
    // its own: kept at the old hop, a short file filled only the first columns, and the waveform,
    // which follows the spectrogram's columns, ended there while its pointer mapping ran over the
    // whole pane. The spectrum alone keeps its own window of columns.
    FreqViewModelInput& input = viewData.freqViewInput;
    const FrameRange first(0, std::min(openingFrames(), span));
    if (input.width > 0 && !first.isEmpty() && input.getDisplayMode()->showsSpectrogram())
        input.fitFrameRange(first);
    else
        input.setFrameRange(first);
    viewData.openingFit = {true, input.getVisibleColumns(), input.getHop(), input.getFrameRange()};
}

void FileSessionImplementation::initializeViews(FileSessionViewData& viewData)
{
    initializeAnalyzer(viewData);
    fitOpeningSpan(viewData);
    viewData.timeSelection.setVisibleRange(FrameRange(0, openingFrames()));
    viewData.timeSelection.invalidate(0);
}

void FileSessionImplementation::setViewGeometry(FileSessionViewData& viewData, const ViewGeometry& sizes)
{
    viewData.setConverterPixels(sizes.frequencyPixels[0], viewData.converterFlags[0], 0);
    viewData.setConverterPixels(sizes.frequencyPixels[1], viewData.converterFlags[1], 1);
    // A new column count keeps the hop, and so stretches or shrinks the span: right for a resize
    // of a view the user has moved or zoomed, wrong while the window is still opening, when the
    // analysis set-up and panes that come later lay it out again at other widths. Until the view
    // is moved or zoomed, every layout fits the opening span again.
    FreqViewModelInput& input = viewData.freqViewInput;
    FileSessionViewData::OpeningFit& fit = viewData.openingFit;
    if (fit.active && (fit.hop != input.getHop() || fit.frames != input.getFrameRange()))
        fit.active = false;
    const bool refitOpening = fit.active && fit.columns != std::max(sizes.columns, 1);
    input.setVisibleColumns(sizes.columns, viewData.timeSelection.getCursor());
    if (!viewsInitialized) {
        viewsInitialized = true;
        initializeViews(viewData);
    } else if (refitOpening) {
        fitOpeningSpan(viewData);
    }
    viewData.spectrogram.getColumnCache().setConverter(viewData.frequencyConverters[1]);
    viewData.applyColumnSettings(sizes.columns, options->analyzerDisplayType->displaySpectrogramPeaks,
                                 options->analyzerData.numSpectrogramPeaks);
    viewData.freqViewInput.setTotalFrames(primaryTrack->getFrameCount());
    viewData.freqViewInput.markDirty(3);
    viewData.waveRange.invalidate(0);
    viewData.timeRulerEvents.enabled = true;
}

int FileSessionImplementation::prepareForPlayback(FileSessionViewData& viewData)
{
    if (!playbackPrepared) {
        // Playback reads through the files' own read handles, which are not open after a file was
        // opened or a take recorded: without them every block plays as silence. Reopening also
        // makes them see the frames written since.
        primaryTrack->syncFiles(true, true);
        primaryTrack->preparePlayback();
        playbackPrepared = true;
    }
    primaryTrack->refreshFormat();
    return viewData.timeSelection.getPlayStartFrame();
}

// ---------------------------------------------------------------- the update after a data change

void FileSessionImplementation::markDataModified(bool restoreSelectionAfter, FrameRange selection, bool refit)
{
    dataModified = true;
    restoreSelection = restoreSelectionAfter;
    pendingSelection = selection;
    refitVisibleRange = refit;
    if (modificationScopeDepth == 0)
        onModifyDataThroughCommand();
}

void FileSessionImplementation::endModification()
{
    if (modificationScopeDepth > 0 && --modificationScopeDepth == 0)
        onModifyDataThroughCommand();
}

void FileSessionImplementation::onModifyDataThroughCommand()
{
    if (!dataModified)
        return;
    updateDocumentEnd();
    const bool withSelection = restoreSelection;
    const bool refit = refitVisibleRange;
    const FrameRange selection = pendingSelection;
    dataModified = restoreSelection = refitVisibleRange = false;
    ++FileSessionOpenDetail::modifications;
    playbackPrepared = false;
    saved = false;

    if (withSelection && currentView) {
        TimeSelectionModel& model = currentView->getViewData().timeSelection;
        if (selection.isEmpty()) {
            model.clearSelection();
        } else {
            model.setSelection(selection);
            model.setCursor(selection.start);
        }
    }
    writeSessionRecord();

    const int n = primaryTrack->getFrameCount();
    for (FileSession* view : views) {
        FileSessionViewData& data = view->getViewData();
        if (data.timeSelection.getCursor() > n)
            data.timeSelection.setCursor(n);
        if (refit) {
            data.timeSelection.setVisibleRange(FrameRange(0, n));
            timeFormatter.setMaximum(true, n * secondsPerFrame);
        }
        data.timeSelection.invalidate(0);
        if (data.mainView)
            data.mainView->onDataModified();
        data.timeRulerEvents.stopUpdateThreads();
        data.freqViewInput.setTotalFrames(n);
        data.freqViewInput.markDirty(1);
    }
    primaryCache.reset();

    // Before the engine's first state there is no state to refresh.
    if (engine->getCurrentState())
        engine->refreshState(0);
    engine->notifyFileDataModified();
    char seconds[80];
    timeFormatter.formatToBuffer(seconds, sizeof seconds, 3, false, n * secondsPerFrame);
    logf(LogLevel::Message, "onModifyDataThroughCommand new file size: %s s / %i frames", seconds, n);
}
