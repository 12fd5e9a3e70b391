// FileSessionImplementation: the tracks and channels of a document -- which tracks are shown,
// which are heard and analysed, how the displayed channels are numbered and which of them are
// heard.
//
// Track index 0 primary, 1 reference; track bit 1 primary, 2 reference. T (getTrackCount) is 2
// only while both the reference store and its wave summary exist; every mask is limited to the
// low T bits and a limited mask of 0 counts as 1. Displayed channels: the lanes of the primary
// track while it is visible (P of them), then those of the reference track while it is present
// and visible (R).
#include "Engine/session/FileSessionImplementation.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/RecordingFormat.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IO.h"

#include <bit>

namespace FileSessionTracksDetail {

int limitMask(int mask, int tracks)
{
    const int limited = mask & ((1 << tracks) - 1);
    return limited == 0 ? 1 : limited;
}

int lowestBit(int mask)
{
    return mask & -mask;
}

} // namespace FileSessionTracksDetail

using namespace FileSessionTracksDetail;

int FileSessionImplementation::getTrackCount() const
{
    return referenceTrack && referenceWaveData ? 2 : 1;
}

int FileSessionImplementation::getVisibleTrackMask() const
{
    return limitMask(visibleTracks, getTrackCount());
}

int FileSessionImplementation::getNumVisibleTracks() const
{
    return std::popcount(static_cast<unsigned>(getVisibleTrackMask()));
}

int FileSessionImplementation::getPlayedTracks() const
{
    const int visible = getVisibleTrackMask();
    const int played = activeTracks & visible;
    return played != 0 ? played : lowestBit(visible);
}

int FileSessionImplementation::getNumVisibleChannels() const
{
    return getTrackData(0).lanesShown + (getTrackCount() == 2 ? getTrackData(1).lanesShown : 0);
}

int FileSessionImplementation::getTrackOfChannel(int channel) const
{
    const int p = getTrackData(0).lanesShown;
    const int r = getTrackCount() == 2 ? getTrackData(1).lanesShown : 0;
    return getTrackCount() == 2 && channel >= p && channel < p + r ? 1 : 0;
}

int FileSessionImplementation::getChannelInTrack(int channel) const
{
    const int p = getTrackData(0).lanesShown;
    if (channel >= 0 && channel < p)
        return channel;
    if (getTrackOfChannel(channel) == 1)
        return channel - p;
    return 0;
}

TrackData FileSessionImplementation::getTrackData(int track) const
{
    TrackData data;
    const bool reference = track == 1 && getTrackCount() == 2;
    data.isPrimary = !reference;
    data.store = reference ? referenceTrack.get() : primaryTrack.get();
    data.waveData = reference ? referenceWaveData.get() : const_cast<WaveViewData*>(&primaryWaveData);
    data.isVisible = (getVisibleTrackMask() & (reference ? 2 : 1)) != 0;
    data.lanesShown = data.isVisible ? data.waveData->getNumLanes() : 0;
    return data;
}

QString FileSessionImplementation::getTrackName(int track) const
{
    const std::string& path = track == 1 && referenceTrack ? referenceSourcePath : primarySourcePath;
    if (path.empty())
        return getFilePathText();
    return QString::fromStdString(IO::baseName(path.c_str(), true));
}

int FileSessionImplementation::getTrackChannelMask(int track) const
{
    FileManager* store = track == 1 ? referenceTrack.get() : primaryTrack.get();
    if (!store || store->getChannelCount() != 2)
        return 1;
    const int mask = 3 & audioChannelMask(store->getChannelType());
    return mask == 0 ? 3 : mask;
}

int FileSessionImplementation::getTrackChannelBits(int track) const
{
    const int p = getTrackData(0).lanesShown;
    if (track == 1) {
        const int r = getTrackCount() == 2 ? getTrackData(1).lanesShown : 0;
        return ((1 << r) - 1) << p;
    }
    return (1 << p) - 1;
}

int FileSessionImplementation::getActiveChannels() const
{
    const int played = getPlayedTracks();
    int mask = 0;
    int first = 0;
    for (int track = 0; track < getTrackCount(); ++track) {
        const int lanes = getTrackData(track).lanesShown;
        if (played & (1 << track)) {
            const int channels = lanes == 2 ? getTrackChannelMask(track) : (1 << lanes) - 1;
            mask |= channels << first;
        }
        first += lanes;
    }
    return mask;
}

void FileSessionImplementation::setVisibleTracks(int mask)
{
    const int m = limitMask(mask, getTrackCount());
    if (m == getVisibleTrackMask())
        return;
    const int old = getPlayedTracks();
    visibleTracks = m;
    const int played = (m & old) != 0 ? (m & old) : m;
    if (played == old)
        return;
    activeTracks = played;
    rebuildAfterPlayedTracksChanged();
}

void FileSessionImplementation::setActiveTrack(int mask)
{
    const int visible = getVisibleTrackMask();
    int m = mask & visible;
    if (m == 0)
        m = lowestBit(visible);
    if (m == getPlayedTracks())
        return;
    activeTracks = m;
    rebuildAfterPlayedTracksChanged();
}

void FileSessionImplementation::rebuildAfterPlayedTracksChanged()
{
    AppEngineState* state = engine->getCurrentState();
    engine->stopAll(0, false);
    for (FileSession* view : views)
        view->getViewData().timeRulerEvents.stopUpdateThreads();
    rebuildAnalysisSource();
    // The source may be the same object as before; every view and the pitch cache take it anyway.
    PlaybackDataSource* source = getAnalysisSource();
    for (FileSession* view : views) {
        FileSessionViewData& data = view->getViewData();
        data.spectrogram.setDataSource(source);
        data.spectrogram.getColumnCache().setAnalysisInput(source, nullptr);
        data.spectrum.setDataSource(source, nullptr);
        data.pitchAnalysis.source = source;
        data.freqViewInput.markDirty(1);
    }
    pitchCache.setDataSource(source, false);
    if (state) {
        engine->switchToState(state);
        engine->refreshState(0);
    }
}

void FileSessionImplementation::toggleChannel(int channel, bool solo)
{
    const int count = getNumVisibleChannels();
    if (channel < 0 || channel >= count)
        return;
    const int active = getActiveChannels();
    const int bit = 1 << channel;
    const int all = (1 << count) - 1;
    int mask;
    if (solo) {
        mask = active == bit ? all : bit;
    } else if (active == bit) {
        const int sameTrack = getTrackChannelBits(getTrackOfChannel(channel)) & ~bit;
        mask = sameTrack != 0 ? sameTrack : all & ~bit;
    } else {
        mask = active ^ bit;
    }
    setActiveChannels(mask);
}

bool FileSessionImplementation::applyTrackChannelMask(int track, int mask, bool& playbackChanged)
{
    FileManager* store = track == 1 ? referenceTrack.get() : primaryTrack.get();
    if (!store || store->getChannelCount() < 2)
        return false;
    mask &= 3;
    if (mask == 0 || mask == getTrackChannelMask(track))
        return false;
    const int current = store->getChannelType();
    const bool egg = current == RecordingFormat::AudioLeftEggRight || current == RecordingFormat::AudioRightEggLeft;
    const int type = channelFormatFromMask(mask, egg);
    if (track == 1) {
        store->setChannelType(type);
        if (referenceCache)
            referenceCache->reset();
        return true;
    }
    if (type == current)
        return false;
    if (store->setChannelType(type))
        playbackChanged = true;
    sliderData.fileFormat.setChannelType(type);
    playbackPrepared = false;
    saved = false;
    return true;
}

void FileSessionImplementation::setActiveChannels(int mask)
{
    const int count = getNumVisibleChannels();
    if (count < 31)
        mask &= (1 << count) - 1;
    if (mask == 0)
        return;
    int touched = 0;
    bool changed = false;
    bool playbackChanged = false;
    for (int track = 0; track < getTrackCount(); ++track) {
        const int bits = getTrackChannelBits(track);
        if ((mask & bits) == 0)
            continue;
        touched |= 1 << track;
        const int first = std::countr_zero(static_cast<unsigned>(bits));
        changed |= applyTrackChannelMask(track, (mask & bits) >> first, playbackChanged);
    }
    if (touched != activeTracks) {
        activeTracks = touched;
        rebuildAfterPlayedTracksChanged();
    } else if (changed) {
        rebuildAfterPlayedTracksChanged();
    }
    if (!playbackChanged || !currentView)
        return;
    FileSessionViewData& view = currentView->getViewData();
    primaryCache.reset();
    rebuildWaveSummary(view, nullptr);
    pitchCache.recompute(false);
    engine->requestUpdate(3, false);
}

bool FileSessionImplementation::setChannelType(int type)
{
    if (type == primaryTrack->getChannelType())
        return false;
    const bool result = primaryTrack->setChannelType(type);
    sliderData.fileFormat.setChannelType(type);
    playbackPrepared = false;
    saved = false;
    return result;
}

int FileSessionImplementation::wantedLanes(FileManager* track) const
{
    return track && track->getChannelCount() == 2 && options->windowLayout.showStereoChannelsSeparately ? 2 : 1;
}

bool FileSessionImplementation::updateChannelLayout(FileSessionViewData& viewData)
{
    bool changed = false;
    if (referenceTrack && referenceWaveData) {
        const int lanes = wantedLanes(referenceTrack.get());
        if (lanes != referenceWaveData->getNumLanes()) {
            referenceWaveData->resizeLevels(lanes);
            referenceWaveData->initCache(nullptr);
            changed = true;
        }
    }
    const int lanes = wantedLanes(primaryTrack.get());
    if (lanes != primaryWaveData.getNumLanes()) {
        primaryWaveData.resizeLevels(lanes);
        changed = true;
        rebuildWaveSummary(viewData, nullptr);
    }
    viewData.rebuildReferenceOutputs();
    viewData.waveModel.setNumPrimaryLanes(getTrackData(0).lanesShown);
    return changed;
}
