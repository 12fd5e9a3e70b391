// FileSessionImplementation: the track list, the track offsets and their placement on the common
// time line, and the reaction to frames inserted into or removed from a track.
//
// Offsets (trackOffsets, by role) are what the user sees; a role without an entry counts as 0,
// unless offsetsUnplaced is set: then its offset is the track's detected leading silence, stored
// in both maps (trackOffsetsCache keeps the detected values). Placement: m = min(0, offset -
// detected) over the tracks; each track starts at offset - detected - m (never negative), written
// as its data manager's lead-in; the document ends at the largest start + length.
#include "Engine/session/FileSessionImplementation.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/AudioFileMoveStreamsCommand.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/settings/SkarnelOptions.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace FileSessionPlacementDetail {
constexpr int silenceBlockFrames = 16384;
}

std::vector<TrackEntry> FileSessionImplementation::getTracks() const
{
    std::vector<TrackEntry> tracks;
    tracks.push_back({1, primaryTrack->getDataManager(), primaryTrack.get()});
    if (referenceTrack && referenceTrack->getFrameCount() > 0)
        tracks.push_back({2, referenceTrack->getDataManager(), referenceTrack.get()});
    return tracks;
}

std::vector<DataManager*> FileSessionImplementation::getTrackList() const
{
    std::vector<DataManager*> list;
    if (referenceTrack && referenceTrack->getFrameCount() > 0)
        list.push_back(referenceTrack->getDataManager());
    return list;
}

DataManager* FileSessionImplementation::getReferenceTrackData() const
{
    return referenceTrack ? referenceTrack->getDataManager() : nullptr;
}

void FileSessionImplementation::setSourcePaths(const std::string& primary, const std::string& reference)
{
    primarySourcePath = primary;
    referenceSourcePath = reference;
}

// ---------------------------------------------------------------- offsets

int FileSessionImplementation::getTrackOffset(int role)
{
    FileManager* store = nullptr;
    for (const TrackEntry& track : getTracks())
        if (track.role == role)
            store = track.store;
    if (!store)
        return 0;
    {
        QMutexLocker lock(&offsetMutex);
        const auto found = trackOffsets.find(role);
        if (found != trackOffsets.end())
            return found->second;
        if (!offsetsUnplaced)
            return 0;
    }
    // Detection reads audio: never with the offset mutex held.
    const int detected = detectLeadingSilence(*store);
    QMutexLocker lock(&offsetMutex);
    trackOffsets[role] = detected;
    trackOffsetsCache[role] = detected;
    return detected;
}

int FileSessionImplementation::storedOffset(int role)
{
    QMutexLocker lock(&offsetMutex);
    const auto found = trackOffsets.find(role);
    return found == trackOffsets.end() ? 0 : found->second;
}

QString FileSessionImplementation::getTrackOffsetText(int role)
{
    const int rate = primaryTrack->getSampleRate();
    if (rate < 1)
        return QString();
    const int offset = getTrackOffset(role);
    const QString sign = offset > 0 ? QStringLiteral("+") : offset < 0 ? QStringLiteral("-") : QString();
    const QString seconds = QLocale().toString(std::abs(static_cast<double>(offset)) / rate, 'f', 3);
    return QCoreApplication::translate("FileSession", "%1%2 s").arg(sign, seconds);
}

void FileSessionImplementation::addTrackOffset(int role, int delta)
{
    if (delta == 0)
        return;
    {
        QMutexLocker lock(&offsetMutex);
        trackOffsets[role] += delta;
    }
    placeTracks();
}

void FileSessionImplementation::setTrackOffset(int role, int frames)
{
    {
        QMutexLocker lock(&offsetMutex);
        trackOffsets[role] = frames;
    }
    placeTracks();
}

void FileSessionImplementation::swapTrackOffset(int role, int& frames)
{
    {
        QMutexLocker lock(&offsetMutex);
        std::swap(trackOffsets[role], frames);
    }
    placeTracks();
}

void FileSessionImplementation::removeTrackOffsets(int role)
{
    QMutexLocker lock(&offsetMutex);
    trackOffsets.erase(role);
    trackOffsetsCache.erase(role);
}

void FileSessionImplementation::clearTrackOffsets()
{
    QMutexLocker lock(&offsetMutex);
    trackOffsets.clear();
    trackOffsetsCache.clear();
    offsetsUnplaced = false;
}

void FileSessionImplementation::scaleTrackOffsets(double factor)
{
    {
        QMutexLocker lock(&offsetMutex);
        for (auto* map : {&trackOffsets, &trackOffsetsCache})
            for (auto& entry : *map)
                entry.second = static_cast<int>(std::lround(entry.second * factor));
    }
    placeTracks();
}

int FileSessionImplementation::getDetectedOffset(int role)
{
    QMutexLocker lock(&offsetMutex);
    const auto found = trackOffsetsCache.find(role);
    return found == trackOffsetsCache.end() ? 0 : found->second;
}

void FileSessionImplementation::setOffsetsUnplaced(bool on)
{
    QMutexLocker lock(&offsetMutex);
    offsetsUnplaced = on;
}

bool FileSessionImplementation::isOffsetsUnplaced()
{
    QMutexLocker lock(&offsetMutex);
    return offsetsUnplaced;
}

int FileSessionImplementation::detectLeadingSilence(FileManager& track)
{
    using FileSessionPlacementDetail::silenceBlockFrames;
    QMutexLocker lock(track.getMutex());
    DataManager& data = *track.getDataManager();
    const BlockList& blocks = data.getDocument();
    const bool firstAtZero = !blocks.empty() && blocks.blocks.front().start == 0;
    const int firstOffset = blocks.empty() ? 0 : blocks.blocks.front().offset;
    // The track's own audio, without the lead-in the placement gave it.
    const int leadIn = data.getLeadIn();
    const int frames = blocks.endFrame;
    std::vector<float> buffer(silenceBlockFrames);
    int result = frames;
    for (int start = 0; start < frames && result == frames; start += silenceBlockFrames) {
        const int count = std::min(silenceBlockFrames, frames - start);
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        track.readFrames(buffer.data(), leadIn + start, count, true, false);
        for (int i = 0; i < count; ++i) {
            const float v = buffer[static_cast<size_t>(i)];
            if (v != 0.0f || std::isnan(v)) {
                result = start + i;
                break;
            }
        }
    }
    if (result < 1)
        result = firstAtZero && firstOffset > 0 ? -firstOffset : 0;
    return result;
}

int FileSessionImplementation::getTracksEnd() const
{
    int end = 0;
    for (const TrackEntry& track : getTracks())
        end = std::max(end, track.data->getLeadIn() + track.data->getDocument().endFrame);
    return end;
}

void FileSessionImplementation::updateDocumentEnd()
{
    primaryTrack->setPlaybackEndFrame(getTracksEnd());
}

void FileSessionImplementation::placeTracks()
{
    const std::vector<TrackEntry> tracks = getTracks();
    std::vector<int> differences;
    int m = 0;
    for (const TrackEntry& track : tracks) {
        const int difference = getTrackOffset(track.role) - getDetectedOffset(track.role);
        differences.push_back(difference);
        m = std::min(m, difference);
    }
    for (size_t i = 0; i < tracks.size(); ++i) {
        QMutexLocker lock(tracks[i].store->getMutex());
        tracks[i].data->setLeadIn(differences[i] - m);
    }
    updateDocumentEnd();
}

// ---------------------------------------------------------------- track moves

bool FileSessionImplementation::moveTracks(int mask, int frames)
{
    if (views.empty())
        return false;
    auto* command = new FileManagerCommands::AudioFileMoveStreamsCommand(views.front(), mask, frames);
    if (!command->isValid()) {
        delete command;
        return false;
    }
    commandHistory.execute(command, false);
    return true;
}

bool FileSessionImplementation::setTrackOffsets(const std::map<int, int>& wanted)
{
    if (views.empty())
        return false;
    std::map<int, int> changes;
    for (const auto& [role, offset] : wanted)
        changes[role] = offset - getTrackOffset(role);
    auto* command = new FileManagerCommands::AudioFileMoveStreamsCommand(views.front(), changes);
    if (!command->isValid()) {
        delete command;
        return false;
    }
    commandHistory.execute(command, false);
    return true;
}

bool FileSessionImplementation::resetTrackOffsets()
{
    std::map<int, int> wanted;
    for (const TrackEntry& track : getTracks())
        if (getTrackOffset(track.role) != 0)
            wanted[track.role] = 0;
    if (wanted.empty())
        return false;
    return setTrackOffsets(wanted);
}

void FileSessionImplementation::applyTrackMove(const FileManagerCommands::AudioFileMoveStreamsCommand& command,
                                               bool undo)
{
    for (const auto& entry : command.getEntries()) {
        if (entry.offsetChange == 0 && entry.frameChange == 0)
            continue;
        addTrackOffset(entry.role, undo ? -entry.offsetChange : entry.offsetChange);
        if (entry.frameChange != 0)
            onTrackFramesChanged(entry.data, FrameRange(0, std::abs(entry.frameChange)),
                                 (entry.frameChange > 0) != undo);
    }
    updateDocumentEnd();
    const int cursorChange = undo ? -command.getCursorChange() : command.getCursorChange();
    if (cursorChange != 0) {
        for (FileSession* view : views) {
            TimeSelectionModel& selection = view->getViewData().timeSelection;
            selection.setCursor(std::max(selection.getCursor() + cursorChange, 0));
        }
    }
    markDataModified(false, FrameRange(), false);
}

void FileSessionImplementation::onTrackFramesChanged(DataManager* data, FrameRange range, bool inserted)
{
    if (data == primaryTrack->getDataManager()) {
        if (inserted)
            saveTrackOffsets(range);
        else
            restoreTrackOffsets(range);
    } else if (referenceTrack && data == referenceTrack->getDataManager()) {
        if (referenceCache)
            referenceCache->reset();
        if (referenceWaveData) {
            const int frames = referenceTrack->getFrameCount();
            if (inserted)
                referenceWaveData->onFramesInserted(range, frames);
            else
                referenceWaveData->onFramesRemoved(range, frames);
        }
    }
}

void FileSessionImplementation::saveTrackOffsets(FrameRange range)
{
    updateDocumentEnd();
    const int frames = primaryTrack->getFrameCount();
    primaryCache.reset();
    primaryWaveData.onFramesInserted(range, frames);
    pitchCache.insertRange(range, frames);
}

void FileSessionImplementation::restoreTrackOffsets(FrameRange range)
{
    updateDocumentEnd();
    const int frames = primaryTrack->getFrameCount();
    primaryCache.reset();
    primaryWaveData.onFramesRemoved(range, frames);
    pitchCache.removeRange(range, frames);
}
