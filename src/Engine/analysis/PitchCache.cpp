#include "Engine/analysis/PitchCache.h"

#include "Engine/audio/WaveViewModelDataSource.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/settings/AnalyzerData.h"

PitchCache::PitchCache(WaveViewModelDataSource* source, Client* client_) : dataSource(source), client(client_) {}

bool PitchCache::setAnalyzerData(const Options::AnalyzerData& settings, bool shown, bool flag)
{
    (void)flag;
    const int points = settings.getNumPointsPerTransform();
    const bool changed = !settingsKnown || points != pointsPerTransform || shown != pitchShown;
    settingsKnown = true;
    pointsPerTransform = points;
    pitchShown = shown;
    return changed;
}

bool PitchCache::recompute(bool withProgress, bool full)
{
    (void)withProgress;
    (void)full;
    ++requests;
    frames = dataSource ? dataSource->getFrameCount() : 0;
    finished();
    return true;
}

bool PitchCache::recompute(WaveViewLoadListener* progress)
{
    if (progress && progress->isLoadCanceled())
        return false;
    return recompute(progress != nullptr, true);
}

void PitchCache::setDataSource(WaveViewModelDataSource* source, int channel_, bool recomputeNow)
{
    stopWorkers();
    dataSource = source;
    channel = channel_;
    if (recomputeNow)
        recompute(false, true);
}

void PitchCache::stopWorkers() {}

void PitchCache::insertRange(FrameRange range, int newFrames)
{
    (void)range;
    ++requests;
    frames = newFrames;
}

void PitchCache::removeRange(FrameRange range, int newFrames)
{
    (void)range;
    ++requests;
    frames = newFrames;
}

void PitchCache::recomputeRange(FrameRange range)
{
    (void)range;
    ++requests;
}

void PitchCache::onDataArrived(int newFrames)
{
    frames = newFrames;
}

void PitchCache::appendRecordedData()
{
    onDataArrived(dataSource ? dataSource->getFrameCount() : 0);
}

void PitchCache::onTakeEnded()
{
    finished();
}

bool PitchCache::getPitch(int frame, float& first, float& second) const
{
    (void)frame;
    first = 0.0f;
    second = 0.0f;
    return false;
}

double PitchCache::selectionPitch(FrameRange range) const
{
    (void)range;
    return 0.0;
}

void PitchCache::finished()
{
    if (client)
        client->onPitchCacheFinished();
}
