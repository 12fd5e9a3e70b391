#include "Engine/session/FileMarker.h"

#include "Engine/session/FileMarkerRecord.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlValues.h"

namespace FileMarkerImpl {
constexpr int32_t redCode = -4;
constexpr int32_t greenCode = -3;
constexpr int redColor = 0x1818CC;
constexpr int greenColor = 0x61AB83;
constexpr int kindPoint = 5;

uint32_t topByte(int32_t code)
{
    return static_cast<uint32_t>(code) >> 24;
}
} // namespace FileMarkerImpl

MarkerKindColor markerKind(int32_t colorCode, bool isPoint)
{
    using namespace FileMarkerImpl;
    const int low = static_cast<int>(static_cast<uint32_t>(colorCode) & 0xFFFFFFu);
    const uint32_t top = topByte(colorCode);
    if (top < 255)
        return {isPoint ? kindPoint : static_cast<int>(top), low};
    if (colorCode == redCode)
        return {4, redColor};
    if (colorCode == greenCode)
        return {3, greenColor};
    return {2, low};
}

FileMarker::FileMarker(int64_t fileId_, int64_t markerId_, const FrameRange& range_,
                       const std::string& text_, int32_t colorCode, bool selected_)
    : fileId(fileId_), markerId(markerId_), range(range_), color(colorCode), selected(selected_)
{
    setText(text_);
}

FileMarker::FileMarker(int64_t fileId_, int64_t markerId_, const FrameRange& range_,
                       const std::string& text_, int32_t color_, int kind, bool selected_)
    : fileId(fileId_), markerId(markerId_), range(range_), selected(selected_)
{
    if (kind == 2)
        color = -2;
    else if (color_ >= 0)
        color = static_cast<int32_t>((static_cast<uint32_t>(kind) << 24) |
                                     (static_cast<uint32_t>(color_) & 0xFFFFFFu));
    else
        color = color_;
    setText(text_);
}

FileMarker::FileMarker(const FileMarker& other, int64_t newFileId) : FileMarker(other)
{
    fileId = newFileId;
}

FileMarker::FileMarker(const FileMarkerRecord& record)
{
    assignRecord(record);
}

FileMarker::~FileMarker() = default;

int FileMarker::setPosition(const FrameRange& newRange, bool)
{
    range = newRange;
    return 0;
}

void FileMarker::select() {}

FrameRange FileMarker::position() const
{
    return range;
}

FrameRange FileMarker::secondaryRange() const
{
    return FrameRange();
}

void FileMarker::updateView(int) {}

void FileMarker::assignRecord(const FileMarkerRecord& record)
{
    markerId = record.markerId;
    fileId = record.fileId;
    range = record.range;
    color = record.color;
    selected = record.selected;
    compare = record.compare;
    traceIndex = record.traceIndex;
    peakPos = record.peakPos;
    peakDistance = record.peakDistance;
    peakFreq = record.peakFreq;
    peakInt = record.peakInt;
    setText(record.text);
}

void FileMarker::clearPeak()
{
    traceIndex = -1;
    peakPos = -1;
    peakDistance = -1.0f;
    peakFreq = 0.0f;
    peakInt = 0.0f;
}

void FileMarker::setRange(const FrameRange& newRange)
{
    range = newRange;
    if (peakPos >= 0 && !(range.start <= peakPos && peakPos < range.end))
        clearPeak();
}

int32_t FileMarker::colorValue() const
{
    if (color == FileMarkerImpl::redCode)
        return FileMarkerImpl::redColor;
    if (color == FileMarkerImpl::greenCode)
        return FileMarkerImpl::greenColor;
    return static_cast<int32_t>(static_cast<uint32_t>(color) & 0xFFFFFFu);
}

void FileMarker::setText(const std::string& newText)
{
    text = newText;
    const size_t lineEnd = text.find_first_of("\t\n\r");
    title = lineEnd == std::string::npos ? text : text.substr(0, lineEnd);
    numberText.clear();
    if (color >= 0 && FileMarkerImpl::topByte(color) == 1 && range.start != range.end) {
        const size_t first = title.find_first_of("0123456789");
        if (first != std::string::npos) {
            size_t last = title.find_first_not_of("0123456789", first);
            if (last == std::string::npos)
                last = title.size();
            numberText = title.substr(first, last - first);
        }
    }
}

void FileMarker::mergeWith(const FileMarker& other)
{
    range.unite(other.position());
    text += '\n';
    text += other.text;
    if ((peakPos < 0 && other.peakPos >= 0) ||
        (peakPos >= 0 && other.peakPos >= 0 && other.peakInt > peakInt)) {
        traceIndex = other.traceIndex;
        peakPos = other.peakPos;
        peakDistance = other.peakDistance;
        peakFreq = other.peakFreq;
        peakInt = other.peakInt;
    }
    if (color >= 0) {
        const uint32_t kind = isPoint() ? FileMarkerImpl::kindPoint : 0u;
        color = static_cast<int32_t>((kind << 24) | (static_cast<uint32_t>(color) & 0xFFFFFFu));
    }
}

bool FileMarker::operator==(const FileMarker& other) const
{
    if (range != other.range || text != other.text || traceIndex != other.traceIndex ||
        peakPos != other.peakPos || peakDistance != other.peakDistance ||
        peakFreq != other.peakFreq || peakInt != other.peakInt)
        return false;
    const MarkerKindColor a = kindAndColor();
    const MarkerKindColor b = other.kindAndColor();
    return a.kind == b.kind && a.color == b.color;
}

bool FileMarker::operator<(const FileMarker& other) const
{
    if (range.start != other.range.start)
        return range.start < other.range.start;
    if (range.end != other.range.end)
        return range.end > other.range.end;
    return kindAndColor().kind > other.kindAndColor().kind;
}

void writeMarkerElement(const FileMarker& marker, XmlElement element)
{
    element.setText(marker.text);
    setXmlInt(element, "color", marker.color);
    setXmlTrueIfSet(element, "compare", marker.compare);
    if (marker.traceIndex >= 0)
        setXmlInt(element, "traceIndex", marker.traceIndex);
    if (marker.peakPos >= 0)
        setXmlInt(element, "peakPos", marker.peakPos);
    if (marker.peakDistance >= 0.0f)
        setXmlFloat(element, "peakDistance", marker.peakDistance);
    if (marker.peakFreq != 0.0f)
        setXmlFloat(element, "peakFreq", marker.peakFreq);
    if (marker.peakInt != 0.0f)
        setXmlFloat(element, "peakInt", marker.peakInt);
    marker.range.writeXML(element);
}

void readMarkerElement(FileMarker& marker, const XmlElement& element)
{
    marker.selected = false;
    marker.fileId = 0;
    marker.markerId = 0;
    getXmlInt(marker.color, element, "color");
    if (const XmlAttribute compare = element.findAttribute("compare"))
        marker.compare = compare.value() == "true";
    marker.range.readXML(element);
    marker.clearPeak();
    getXmlInt(marker.traceIndex, element, "traceIndex");
    getXmlInt(marker.peakPos, element, "peakPos");
    getXmlFloat(marker.peakDistance, element, "peakDistance");
    getXmlFloat(marker.peakFreq, element, "peakFreq");
    getXmlFloat(marker.peakInt, element, "peakInt");
    marker.setText(element.text());
}
