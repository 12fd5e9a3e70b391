#include "Engine/session/MarkerSnapshot.h"

#include "Engine/session/FileMarker.h"
#include "Engine/session/FileMarkerData.h"

#include <algorithm>

void MarkerSnapshot::take(const FileMarkerData& list)
{
    records.clear();
    records.reserve(list.markers.size());
    for (const FileMarker& marker : list.markers)
        records.emplace_back(marker);
}

void MarkerSnapshot::restore(FileMarkerData& list) const
{
    list.markers.clear();
    list.markers.reserve(records.size());
    for (const FileMarkerRecord& record : records)
        list.markers.emplace_back(record);
}

void MarkerSnapshot::removeFrames(FrameRange range)
{
    if (range.isEmpty())
        return;
    const int32_t a = range.start;
    const int32_t b = range.end;
    auto inside = [&](const FileMarkerRecord& r) {
        return r.range.start >= a && (r.range.start == r.range.end ? r.range.start < b : r.range.end <= b);
    };
    records.erase(std::remove_if(records.begin(), records.end(), inside), records.end());
    auto map = [&](int32_t p) { return p <= a ? p : p >= b ? p - (b - a) : a; };
    for (FileMarkerRecord& r : records)
        r.range = FrameRange(map(r.range.start), map(r.range.end));
}

void MarkerSnapshot::insertFrames(FrameRange range)
{
    if (range.isEmpty())
        return;
    const int32_t a = range.start;
    const int32_t n = range.length();
    for (FileMarkerRecord& r : records) {
        const bool startMoves = r.range.start >= a;
        if (startMoves || r.range.end > a)
            r.range.end += n;
        if (startMoves)
            r.range.start += n;
    }
}

void relinkMarkerRecords(MarkerSnapshot& snapshot, const Command::IdMap& map, int64_t fileId)
{
    for (FileMarkerRecord& record : snapshot.records) {
        record.fileId = fileId;
        if (record.markerId < 0) {
            auto found = map.find(record.markerId);
            if (found != map.end())
                record.markerId = found->second;
        }
    }
}
