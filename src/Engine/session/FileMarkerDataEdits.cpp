// FileMarkerData: taking markers from other lists, records, removing and merging.
#include "Engine/session/FileMarkerData.h"

#include "Engine/session/FileMarkerRecord.h"
#include "Engine/session/TempIdProvider.h"

#include <algorithm>

int64_t FileMarkerData::addRecordMarker(const FileMarkerRecord& record)
{
    if (!findMarker(record.markerId)) {
        markers.emplace_back(record);
        sortMarkers();
    }
    currentMarkerId = record.markerId;
    return record.markerId;
}

void FileMarkerData::fromRecords(const std::vector<FileMarkerRecord>& records, int64_t fileId)
{
    currentMarkerId = 0;
    markers.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        markers[i].assignRecord(records[i]);
        markers[i].fileId = fileId;
    }
    markChanged();
}

void FileMarkerData::toRecords(std::vector<FileMarkerRecord>& out) const
{
    out.clear();
    out.reserve(markers.size());
    for (const FileMarker& m : markers)
        out.emplace_back(m);
}

void FileMarkerData::takeMarkers(const FileMarkerData& other, bool append)
{
    size_t firstTaken = 0;
    if (append) {
        if (other.markers.empty())
            return;
        firstTaken = markers.size();
        // Copied first: appending a list to itself would otherwise read from storage that the
        // growing vector has just moved.
        const std::vector<FileMarker> taken(other.markers.begin() + 1, other.markers.end());
        markers.insert(markers.end(), taken.begin(), taken.end());
    } else if (&other != this) {
        markers = other.markers;
    }
    for (size_t i = firstTaken; i < markers.size(); ++i) {
        markers[i].selected = false;
        markers[i].markerId = tempIds->nextTempId();
    }
    sortMarkers();
}

void FileMarkerData::appendMarkersOf(int64_t fileId, const FileMarkerData& other)
{
    const std::vector<FileMarker> source = other.markers; // `other` may be this list
    for (const FileMarker& m : source)
        if (passesKindFilter(m.kindAndColor().kind))
            markers.emplace_back(m, fileId);
}

bool FileMarkerData::removeSelected()
{
    const auto kept = std::remove_if(markers.begin(), markers.end(), [](const FileMarker& m) { return m.selected; });
    if (kept == markers.end())
        return false;
    markers.erase(kept, markers.end());
    markChanged();
    return true;
}

bool FileMarkerData::mergeSelected()
{
    const auto first = std::find_if(markers.begin(), markers.end(), [](const FileMarker& m) { return m.selected; });
    if (first == markers.end())
        return false;
    const size_t keep = static_cast<size_t>(first - markers.begin());
    bool absorbed = false;
    for (size_t i = keep + 1; i < markers.size(); ++i) {
        if (markers[i].selected) {
            markers[keep].mergeWith(markers[i]);
            absorbed = true;
        }
    }
    if (!absorbed)
        return false;
    std::vector<FileMarker> rest;
    rest.reserve(markers.size());
    for (size_t i = 0; i < markers.size(); ++i)
        if (i <= keep || !markers[i].selected)
            rest.push_back(std::move(markers[i]));
    markers = std::move(rest);
    currentMarkerId = markers[keep].markerId;
    markChanged();
    return true;
}
