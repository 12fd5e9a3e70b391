// FileSessionImplementation as the document of the audio edit commands: its tracks and texts, and
// the updates of caches, summaries and selection after each change. The updates go through the
// same paths as every other change of the audio (the wave summary's and the pitch cache's change
// notifications, then the one modification update), so whoever follows those sees edits too.
#include "Engine/session/FileSessionImplementation.h"

#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "core/StringTable.h"

FileManager* FileSessionImplementation::editTrack()
{
    return primaryTrack.get();
}

std::vector<DataManager*> FileSessionImplementation::alignedTracks()
{
    return getTrackList();
}

namespace FileSessionEditHooksDetail {

/// A frame's time with 3 decimals, without the padding that aligns times in a column.
std::string timeText(FrameNumberFormatter& formatter, int frame, double secondsPerFrame)
{
    char text[80];
    formatter.formatToBuffer(text, sizeof text, 3, false, frame * secondsPerFrame);
    std::string out(text);
    out.erase(0, out.find_first_not_of(' '));
    return out;
}

} // namespace FileSessionEditHooksDetail

std::string FileSessionImplementation::rangeTimes(FrameRange range)
{
    using FileSessionEditHooksDetail::timeText;
    const std::string start = timeText(timeFormatter, range.start, secondsPerFrame);
    return range.isEmpty() ? start : start + " - " + timeText(timeFormatter, range.end, secondsPerFrame);
}

std::string FileSessionImplementation::commandText(int textId, FrameRange range)
{
    using FileSessionEditHooksDetail::timeText;
    StringTable* table = StringTable::instance();
    if (!table)
        return {};
    const std::string start = timeText(timeFormatter, range.start, secondsPerFrame);
    const std::string end = timeText(timeFormatter, range.end, secondsPerFrame);
    std::string text;
    table->formatStdText(static_cast<StringTable::StringID>(textId), text, start.c_str(), end.c_str());
    return text;
}

void FileSessionImplementation::onFramesInserted(FrameRange range)
{
    updateDocumentEnd();
    primaryCache.reset();
    primaryWaveData.onFramesInserted(range, primaryTrack->getFrameCount());
    pitchCache.dataChangedFrom(range.start);
    if (DataManager* reference = getReferenceTrackData())
        onTrackFramesChanged(reference, range, true);
}

void FileSessionImplementation::onFramesRemoved(FrameRange range)
{
    updateDocumentEnd();
    primaryCache.reset();
    primaryWaveData.onFramesRemoved(range, primaryTrack->getFrameCount());
    pitchCache.dataChangedFrom(range.start);
    if (DataManager* reference = getReferenceTrackData())
        onTrackFramesChanged(reference, range, false);
}

void FileSessionImplementation::onRangeTransformed(FrameRange range)
{
    primaryCache.reset();
    primaryWaveData.onFramesModified(range);
    pitchCache.dataChangedInRange(range);
}

void FileSessionImplementation::onRangeReplaced(FrameRange replaced, int insertedFrames)
{
    updateDocumentEnd();
    primaryCache.reset();
    primaryWaveData.onFramesReplaced(replaced, insertedFrames, primaryTrack->getFrameCount());
    pitchCache.dataChangedFrom(replaced.start);
}

void FileSessionImplementation::onRangeCropped(FrameRange kept)
{
    updateDocumentEnd();
    primaryCache.reset();
    primaryWaveData.onCropped(kept, primaryTrack->getFrameCount());
    pitchCache.dataChangedFrom(0);
    if (referenceCache)
        referenceCache->reset();
    if (referenceWaveData && getReferenceTrackData())
        referenceWaveData->initCache(nullptr);
}

void FileSessionImplementation::onFileDataChanged()
{
    updateDocumentEnd();
    primaryCache.reset();
    const bool rebuilt = primaryWaveData.initCache(nullptr);
    for (FileSession* view : views) {
        view->getViewData().waveOutput.resetTracks();
        if (rebuilt)
            view->getViewData().timeSelection.invalidate(0);
    }
    pitchCache.recompute(false);
    if (referenceCache)
        referenceCache->reset();
    if (referenceWaveData && getReferenceTrackData())
        referenceWaveData->initCache(nullptr);
}

void FileSessionImplementation::setPendingSelection(const FrameRange* range, bool showWholeFile)
{
    markDataModified(range != nullptr, range ? *range : FrameRange(), showWholeFile);
}

void FileSessionImplementation::goToStart()
{
    for (FileSession* view : views)
        view->getViewData().timeSelection.setCursor(0);
}

void FileSessionImplementation::showInsertedRange(FrameRange range)
{
    FileSession* view = currentView ? currentView : (views.empty() ? nullptr : views.front());
    if (view == nullptr)
        return;
    FileSessionViewData& data = view->getViewData();
    const FrameRange shown = data.freqViewInput.getFrameRange();
    if (shown.start > range.start || shown.end < range.end) {
        // Not longer than the sound: it starts at the sound's start; longer: it ends at its end.
        const int length = shown.length();
        const int start = length <= range.length() ? range.start : range.end - length;
        data.freqViewInput.setFrameRange(FrameRange(start, start + length));
    }
    data.timeSelection.setCursor(range.start);
}
