// FileSessionImplementation: the reference track's set-up and removal, and the analysis source --
// the one source that playback, the spectrogram, the spectrum and the pitch cache read: the primary
// read cache while only the primary track is heard, else a mix of the heard tracks.
#include "Engine/session/FileSessionImplementation.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/generator/MixedPlaybackDataSource.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"

#include <QMutexLocker>

// ---------------------------------------------------------------- the reference track

FileManager* FileSessionImplementation::getOrCreateReferenceTrack()
{
    if (referenceTrack)
        return referenceTrack.get();
    std::unique_ptr<FileManager> store = makeTrack(options, deviceOptions, nullptr);
    // Its files belong to the session record like the primary track's.
    if (keepsSessionRecords())
        store->setFilePairListener(&referencePairs);
    store->createTempFolder(recordingTempFolder());
    referenceTrack = std::move(store);
    return referenceTrack.get();
}

void FileSessionImplementation::setupReferenceTrack()
{
    activeTracks = 1;
    visibleTracks = ~0;
    std::unique_ptr<RecordingDestCache> oldCache = std::move(referenceCache);
    if (referenceTrack) {
        referenceWaveData.reset();
        referenceCache = std::make_unique<RecordingDestCache>(referenceTrack.get());
        referenceWaveData = std::make_unique<WaveViewData>(referenceCache.get());
        referenceWaveData->resizeLevels(wantedLanes(referenceTrack.get()));
        referenceWaveData->initCache(nullptr);
    } else {
        referenceWaveData.reset();
    }
    rebuildAnalysisSource();
    oldCache.reset();
}

void FileSessionImplementation::removeReferenceTrack()
{
    if (referenceTrack) {
        referenceWaveData.reset();
        activeTracks = 1;
        visibleTracks = ~0;
        rebuildAnalysisSource();
        referenceCache.reset();
        {
            QMutexLocker lock(referenceTrack->getMutex());
            referenceTrack->getDataManager()->releaseSuspended = true;
        }
        // The history's commands may refer to the reference track's data.
        commandHistory.clear();
        referenceTrack->reset(false);
        referenceTrack->setFilePairListener(nullptr);
        referenceTrack.reset();
    }
    primarySourcePath.clear();
    referenceSourcePath.clear();
    {
        QMutexLocker lock(&offsetMutex);
        trackOffsets.erase(2);
        trackOffsetsCache.erase(2);
    }
    projectPath.clear();
}

// ---------------------------------------------------------------- the analysis source

void FileSessionImplementation::rebuildAnalysisSource()
{
    const int n = referenceWaveData && referenceTrack ? 2 : 1;
    int visible = visibleTracks & ((1 << n) - 1);
    if (visible == 0)
        visible = 1;
    int heard = visible & activeTracks;
    if (heard == 0)
        heard = visible & -visible;
    PlaybackDataSource* before = getAnalysisSource();
    std::unique_ptr<MixedPlaybackDataSource> old = std::move(mixedSource);
    if (heard != 1) {
        auto mixed = std::make_unique<MixedPlaybackDataSource>(primaryTrack.get());
        if (heard & 1)
            mixed->addTrack(&primaryCache);
        if ((heard & 2) && referenceCache)
            mixed->addTrack(referenceCache.get());
        if (mixed->getTrackCount() > 0)
            mixedSource = std::move(mixed);
    }
    PlaybackDataSource* source = getAnalysisSource();
    if (source != before) {
        for (FileSession* view : views)
            view->getViewData().timeRulerEvents.stopUpdateThreads();
        for (FileSession* view : views) {
            FileSessionViewData& data = view->getViewData();
            data.spectrogram.setDataSource(source);
            data.spectrogram.getColumnCache().setAnalysisInput(source, nullptr);
            data.spectrum.setDataSource(source, nullptr);
            data.pitchAnalysis.source = source;
            data.freqViewInput.markDirty(1);
        }
        pitchCache.setDataSource(source, false);
    }
    old.reset();
}
