// FileMarkerData: selecting markers, stepping through them, and the kind filter's visibility.
#include "Engine/session/FileMarkerData.h"

#include "Engine/settings/SearchHistoryData.h"

#include <algorithm>

namespace FileMarkerDataSelection {
constexpr int32_t wholeFileCode = -2;
} // namespace FileMarkerDataSelection

bool FileMarkerData::equals(const FileMarkerData& other) const
{
    return markers == other.markers;
}

void FileMarkerData::setSelected(int64_t markerId, bool on)
{
    FileMarker* m = findMarker(markerId);
    if (!m || m->color == FileMarkerDataSelection::wholeFileCode)
        return;
    m->selected = on;
    selectionCacheValid = false;
}

void FileMarkerData::selectIds(const std::vector<int64_t>& sortedIds)
{
    for (FileMarker& m : markers)
        m.selected = std::binary_search(sortedIds.begin(), sortedIds.end(), m.markerId);
    selectionCacheValid = false;
}

void FileMarkerData::setCompare(int64_t markerId, bool on)
{
    if (FileMarker* m = findMarker(markerId)) {
        m->compare = on;
        selectionCacheValid = false;
    }
}

FileMarker* FileMarkerData::makeCurrent(FileMarker* target)
{
    target->selected = true;
    currentMarkerId = target->markerId;
    selectionCacheValid = false;
    return target;
}

FileMarker* FileMarkerData::selectPrevious(int position)
{
    if (markers.empty())
        return nullptr;
    FileMarker* current = findMarker(currentMarkerId);
    if (current)
        current->selected = false;
    FileMarker* target = nullptr;
    if (position < 0) {
        if (!current)
            return nullptr;
        target = current == &markers.front() ? current : current - 1;
    } else {
        for (auto it = markers.rbegin(); it != markers.rend() && !target; ++it)
            if (it->range.start < position)
                target = &*it;
        if (!target)
            target = current;
        if (!target)
            return nullptr;
    }
    return makeCurrent(target);
}

FileMarker* FileMarkerData::selectNext(int position)
{
    if (markers.empty())
        return nullptr;
    FileMarker* current = findMarker(currentMarkerId);
    if (current)
        current->selected = false;
    FileMarker* target = nullptr;
    if (position < 0) {
        if (!current)
            target = &markers.front();
        else
            target = current == &markers.back() ? current : current + 1;
    } else {
        for (FileMarker& m : markers) {
            if (m.range.start > position) {
                target = &m;
                break;
            }
        }
        if (!target) {
            selectionCacheValid = false;
            return nullptr;
        }
    }
    return makeCurrent(target);
}

void FileMarkerData::refreshVisibility()
{
    if (!kindFilter)
        return;
    for (FileMarker& m : markers)
        m.visible = kindFilter->isTypeEnabled(m.kindAndColor().kind);
}
