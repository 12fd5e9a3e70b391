#pragma once
// MarkerSnapshot: the markers of a document as an audio edit found them or left them, so that
// undo and redo put them back exactly. `records` are the markers in list order; `value` is free
// for the command that keeps the snapshot (0 when unused).
//
// Units: marker ranges are frames of the document's time line.
//
// Threads: a plain value of the main thread.

#include "Engine/filestore/Command.h"
#include "Engine/session/FileMarkerRecord.h"
#include "core/FrameRange.h"

#include <cstdint>
#include <vector>

class FileMarkerData;

struct MarkerSnapshot
{
    std::vector<FileMarkerRecord> records;
    int64_t value = 0;

    /// The markers of list, in order.
    void take(const FileMarkerData& list);
    /// list's markers become the records.
    void restore(FileMarkerData& list) const;
    /// The records as they are once range's frames are cut out: markers that lie within the range
    /// go, positions behind it move left by its length, positions inside it go to its start.
    void removeFrames(FrameRange range);
    /// The records as they are once range.length() frames are inserted at range.start: positions
    /// from there on move right by the length (a marker that spans the point grows).
    void insertFrames(FrameRange range);
};

/// Every record gets fileId; a negative markerId that the map knows is replaced by the mapped id.
void relinkMarkerRecords(MarkerSnapshot& snapshot, const Command::IdMap& map, int64_t fileId);
