#include "Engine/session/FileMarkerData.h"

#include "Engine/analysis/SegmentBoundaries.h"

#include "Engine/session/FileMarkerDBXMLContent.h"
#include "Engine/session/MarkerColors.h"
#include "Engine/session/TempIdProvider.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/SearchHistoryData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace FileMarkerDataImpl {

constexpr int32_t wholeFileCode = -2;
constexpr int32_t defaultCode = -1;
constexpr int32_t autoCode = -5;

// Lists built without a provider still need distinct temporary ids.
class SharedTempIds : public TempIdProvider
{
};

TempIdProvider& sharedTempIds()
{
    static SharedTempIds provider;
    return provider;
}

// The colour table's index of an entry by its XML key (the key never changes).
int colorIndex(const char* xmlName)
{
    for (int i = 0; i < ColorTable::numEntries; ++i)
        if (std::strcmp(ColorTable::getXmlName(i), xmlName) == 0)
            return i;
    return -1;
}

int tableColor(const char* xmlName)
{
    const int index = colorIndex(xmlName);
    return index < 0 ? 0 : static_cast<int>(ColorTable::getRgb(index) & 0xFFFFFFu);
}

bool tableSwitch(const char* xmlName)
{
    const int index = colorIndex(xmlName);
    return index >= 0 && ColorTable::getSwitch(index);
}

int32_t roundHalfAway(double v)
{
    return static_cast<int32_t>(std::round(v));
}

bool beginsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

} // namespace FileMarkerDataImpl

int MarkerPixelMapping::toPixel(double frame) const
{
    return static_cast<int>(std::round((frame - firstFrame) * pixelsPerFrame + originX));
}

FileMarkerData::FileMarkerData(TempIdProvider* tempIdProvider)
    : tempIds(tempIdProvider ? tempIdProvider : &FileMarkerDataImpl::sharedTempIds())
{
}

FileMarkerData::~FileMarkerData()
{
    // A header that outlives the list must not reach back into it.
    if (header)
        header->detachOwner();
}

void FileMarkerData::writeXML(XmlElement element)
{
    if (header)
        header->writeXML(element);
    for (const FileMarker& marker : markers)
        writeMarkerElement(marker, element.appendChild("Marker"));
}

void FileMarkerData::readXML(const XmlElement& element)
{
    if (header)
        header->readXML(element);
    markers.clear();
    for (const XmlElement& child : element.childElements("Marker")) {
        FileMarker marker;
        readMarkerElement(marker, child);
        markers.push_back(std::move(marker));
    }
}

std::string FileMarkerData::getElementName() const
{
    return "FileMarkers";
}

void FileMarkerData::markChanged()
{
    matchesDatabase = false;
    selectionCacheValid = false;
}

bool FileMarkerData::passesKindFilter(int kind) const
{
    return !kindFilterOn || !kindFilter || kindFilter->isTypeEnabled(kind);
}

int64_t FileMarkerData::addMarker(double startTime, double endTime, double secondsPerFrame, const char* text,
                                  int32_t colorCode, int64_t fileId)
{
    using namespace FileMarkerDataImpl;
    FrameRange range(0, 0);
    if (secondsPerFrame > 0)
        range = FrameRange(roundHalfAway(startTime / secondsPerFrame), roundHalfAway(endTime / secondsPerFrame));
    if (markers.size() >= 2) {
        for (size_t i = 1; i < markers.size(); ++i)
            if (markers[i].range.start == range.start && markers[i].range.end == range.end)
                return markers[i].markerId;
    }
    deselectAll();
    const int64_t id = tempIds->nextTempId();

    int32_t color = colorCode;
    if (colorCode == defaultCode || colorCode == autoCode) {
        if (tableSwitch("Automatic Marker Colors"))
            color = autoMarkerColor(static_cast<int>(std::llabs(id) - 1), colorCode == autoCode ? 1 : 0);
        else if (colorCode == autoCode)
            color = tableColor("AutoMarker");
        else
            color = tableColor(startTime >= endTime ? "PointMarker" : "RangeMarker");
    }
    const int kind = colorCode == autoCode ? 1 : 0;
    markers.emplace_back(fileId, id, range, text ? std::string(text) : std::string(), color, kind, false);
    sortMarkers();
    if (colorCode != wholeFileCode)
        markChanged();
    currentMarkerId = id;
    return id;
}

void FileMarkerData::addMarkerFromDatabase(int64_t fileId, int64_t markerId, const FrameRange& range,
                                           const std::string& text, int32_t colorCode)
{
    using namespace FileMarkerDataImpl;
    const bool point = range.start == range.end;
    const MarkerKindColor decoded = markerKind(colorCode, point);
    int kind = decoded.kind;
    if (kind == 0)
        kind = point ? 5 : (beginsWith(text, "take") || beginsWith(text, "Aufnahme")) ? 1 : 0;
    if (!passesKindFilter(kind))
        return;
    if (kind == 2)
        markers.emplace_back(fileId, markerId, range, text, colorCode, false);
    else
        markers.emplace_back(fileId, markerId, range, text, decoded.color, kind, false);
}

void FileMarkerData::sortMarkers()
{
    if (markers.size() > 2)
        std::stable_sort(markers.begin() + 1, markers.end());
    markChanged();
}

bool FileMarkerData::removeMarker(int64_t markerId)
{
    const auto it = std::find_if(markers.begin(), markers.end(),
                                 [markerId](const FileMarker& m) { return m.markerId == markerId; });
    if (it == markers.end())
        return false;
    markers.erase(it);
    markChanged();
    return true;
}

void FileMarkerData::clear()
{
    fileInfo.clear();
    markers.clear();
    currentMarkerId = 0;
    matchesDatabase = true;
    selectionCacheValid = true;
    anySelected = false;
}

void FileMarkerData::setMarkerIds(FileMarker& marker, int64_t markerId, int64_t fileId)
{
    marker.markerId = markerId;
    marker.fileId = fileId;
}

FileMarker* FileMarkerData::findMarker(int64_t markerId)
{
    for (FileMarker& m : markers)
        if (m.markerId == markerId)
            return &m;
    return nullptr;
}

const MarkerFileInfo& FileMarkerData::fileInfoFor(int64_t fileId) const
{
    static const MarkerFileInfo empty;
    const auto it = fileInfo.find(fileId);
    return it == fileInfo.end() ? empty : it->second;
}

bool FileMarkerData::hasSelection(bool atLeastTwo)
{
    if (atLeastTwo)
        return std::count_if(markers.begin(), markers.end(), [](const FileMarker& m) { return m.selected; }) >= 2;
    if (!selectionCacheValid) {
        anySelected = std::any_of(markers.begin(), markers.end(), [](const FileMarker& m) { return m.selected; });
        selectionCacheValid = true;
    }
    return anySelected;
}

void FileMarkerData::selectOnly(int64_t markerId)
{
    for (FileMarker& m : markers)
        m.selected = m.markerId == markerId;
    currentMarkerId = markerId;
    selectionCacheValid = false;
}

void FileMarkerData::deselectAll()
{
    for (FileMarker& m : markers)
        m.selected = false;
    selectionCacheValid = false;
}

void FileMarkerData::collectTakeBoundaries(SegmentBoundaries& boundaries) const
{
    boundaries.clear();
    int lastEnd = 0;
    for (const FileMarker& marker : markers) {
        if (marker.kindAndColor().kind != 1)
            continue;
        boundaries.add(marker.range.start);
        lastEnd = marker.range.end;
    }
    if (lastEnd > 0)
        boundaries.add(lastEnd);
    boundaries.rebuild();
}
