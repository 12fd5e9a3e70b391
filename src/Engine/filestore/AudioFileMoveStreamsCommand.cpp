#include "Engine/filestore/AudioFileMoveStreamsCommand.h"

#include "Engine/filestore/DataManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "core/StringTable.h"

#include <QMutexLocker>

#include <algorithm>
#include <memory>

namespace FileManagerCommands {

AudioFileMoveStreamsCommand::AudioFileMoveStreamsCommand(FileSession* session, int roleMask, int frames)
    : AudioFileModifyFileLengthCommand(session ? session->getImplementation() : nullptr,
                                       StringTable::STR_UNDO_ADJUST_TRACK_OFFSET)
    , document(session ? session->getImplementation() : nullptr)
{
    std::map<int, int> requested;
    for (int bit = 1; bit > 0 && bit <= roleMask; bit <<= 1)
        if (roleMask & bit)
            requested[bit] = frames;
    build(requested);
}

AudioFileMoveStreamsCommand::AudioFileMoveStreamsCommand(FileSession* session, const std::map<int, int>& requested)
    : AudioFileModifyFileLengthCommand(session ? session->getImplementation() : nullptr,
                                       StringTable::STR_UNDO_ADJUST_TRACK_OFFSET)
    , document(session ? session->getImplementation() : nullptr)
{
    build(requested);
}

void AudioFileMoveStreamsCommand::build(const std::map<int, int>& requested)
{
    if (requested.empty() || !document)
        return;
    const std::vector<TrackEntry> tracks = document->getTracks();
    for (const auto& entry : requested) {
        // A plain variable, not a structured binding: clang before 16 cannot capture those.
        const int role = entry.first;
        const bool listed = std::any_of(tracks.begin(), tracks.end(), [&](const TrackEntry& t) { return t.role == role; });
        if (!listed)
            return;
    }
    auto asked = [&](int role) {
        const auto found = requested.find(role);
        return found == requested.end() ? 0 : found->second;
    };
    // Moving every track by the same amount moves none against another.
    const bool allEqual = std::all_of(tracks.begin(), tracks.end(),
                                      [&](const TrackEntry& t) { return asked(t.role) == asked(tracks.front().role); });
    if (allEqual)
        return;
    std::vector<int> differences;
    int m = 0;
    for (const TrackEntry& track : tracks) {
        const int difference = document->getTrackOffset(track.role) + asked(track.role) - document->getDetectedOffset(track.role);
        differences.push_back(difference);
        m = std::min(m, difference);
    }
    bool changes = false;
    for (size_t i = 0; i < tracks.size(); ++i) {
        Entry entry;
        entry.role = tracks[i].role;
        entry.data = tracks[i].data;
        entry.offsetChange = asked(entry.role);
        entry.store = tracks[i].store;
        entry.oldStart = tracks[i].data->getLeadIn();
        entry.frameChange = differences[i] - m - entry.oldStart;
        if (entry.role == 1)
            cursorChange = entry.frameChange;
        changes = changes || entry.offsetChange != 0 || entry.frameChange != 0;
        entries.push_back(entry);
    }
    valid = changes;
    if (!valid) {
        entries.clear();
        return;
    }
    if (cursorChange > 0)
        insertFramesIntoDocument(FrameRange(0, cursorChange));
    else if (cursorChange < 0)
        removeFramesFromDocument(FrameRange(0, -cursorChange));
    takeAfter();
}

void AudioFileMoveStreamsCommand::installPlacements(bool useNew, std::size_t index)
{
    if (index < entries.size()) {
        std::unique_ptr<QMutexLocker<StoreMutex>> lock;
        if (entries[index].store)
            lock = std::make_unique<QMutexLocker<StoreMutex>>(entries[index].store->getMutex());
        installPlacements(useNew, index + 1);
        return;
    }
    for (const Entry& entry : entries)
        entry.data->setLeadIn(useNew ? entry.oldStart + entry.frameChange : entry.oldStart);
}

void AudioFileMoveStreamsCommand::perform()
{
    installPlacements(true);
    restoreAfter();
    document->applyTrackMove(*this, false);
}

void AudioFileMoveStreamsCommand::undo()
{
    installPlacements(false);
    restoreBefore();
    document->applyTrackMove(*this, true);
}

void AudioFileMoveStreamsCommand::relink(const IdMap& map, std::int64_t context)
{
    relinkMarkers(map, context);
}

std::string AudioFileMoveStreamsCommand::text() const
{
    std::string text;
    if (StringTable* table = StringTable::instance())
        table->getStdText(StringTable::STR_UNDO_ADJUST_TRACK_OFFSET, text);
    return text.empty() ? std::string("Adjust track offset") : text;
}

} // namespace FileManagerCommands
