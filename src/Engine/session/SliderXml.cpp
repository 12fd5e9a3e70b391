// Slider: the "Note" element and the compact snapshot form.
#include "Engine/session/Slider.h"

#include "Engine/settings/LoadableFromXML.h"
#include "platform/xml/XmlValues.h"

#include <algorithm>
#include <limits>
#include <string>

namespace SliderXml {

/// Lines only, no label texts: the form in which sliders are read and restored; the next drawing
/// pass rebuilds them with the set's flags.
Slider::LabelFlags labelsOff()
{
    Slider::LabelFlags flags;
    flags.makeLabels = false;
    flags.showNoteName = false;
    flags.showFrequency = false;
    flags.hideMiddleLabels = false;
    flags.showHarmonicNumber = true;
    flags.drawOnlyUndertoneOctaves = false;
    return flags;
}

std::int16_t toInt16(int value)
{
    return std::int16_t(std::clamp(value, int(std::numeric_limits<std::int16_t>::min()),
                                   int(std::numeric_limits<std::int16_t>::max())));
}

} // namespace SliderXml

void Slider::selectLineList(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        if (!piece.empty()) {
            if (Line* line = findLine(XmlValues::parseInt(piece)))
                setLineSelected(*line, true);
        }
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
}

void Slider::readXML(const XmlElement& element)
{
    const bool compact = LoadableFromXML::loadedReleaseVersion > 2;
    int overtones = numOvertones;
    int undertones = numUndertones;
    std::string lineList;
    if (compact) {
        getXmlFloat(fundamental, element, "f");
        getXmlInt(overtones, element, "o");
        getXmlInt(undertones, element, "u");
        getXmlFloat(begin, element, "b");
        getXmlFloat(end, element, "e");
        getXmlUnsigned(labelOverrides, element, "r");
        getXmlNonEmptyString(lineList, element, "l");
    } else {
        getXmlFloat(fundamental, element, "fundamental");
        getXmlInt(overtones, element, "numOvertones");
        getXmlInt(undertones, element, "numUndertones");
        getXmlNonEmptyString(lineList, element, "selection");
    }
    setNumOvertones(overtones);
    setNumUndertones(undertones);
    rebuildLines(SliderXml::labelsOff());
    clearLineSelection();
    selectLineList(lineList);
    dirty = true;
}

void Slider::writeXML(XmlElement element, bool omitEnd) const
{
    setXmlFloat(element, "f", fundamental);
    if (numOvertones != 0)
        setXmlInt(element, "o", numOvertones);
    if (numUndertones != 0)
        setXmlInt(element, "u", numUndertones);
    setXmlFloat(element, "b", begin);
    if (!omitEnd)
        setXmlFloat(element, "e", end);
    if (labelOverrides != 0)
        setXmlUnsigned(element, "r", labelOverrides);
    if (!selectedLines.empty()) {
        std::string list;
        for (int number : selectedLines)
            list += std::to_string(number) + ',';
        setXmlString(element, "l", list);
    }
}

void Slider::toSnapshotEntry(SliderSnapshotEntry& entry) const
{
    entry.fundamental = fundamental;
    entry.begin = begin;
    entry.end = end;
    entry.labelOverrides = labelOverrides;
    entry.numOvertones = SliderXml::toInt16(numOvertones);
    entry.numUndertones = SliderXml::toInt16(numUndertones);
    entry.selectedLines.clear();
    for (int number : selectedLines)
        entry.selectedLines.push_back(SliderXml::toInt16(number));
}

void Slider::fromSnapshotEntry(const SliderSnapshotEntry& entry)
{
    *this = Slider();
    fundamental = entry.fundamental;
    begin = entry.begin;
    end = entry.end;
    labelOverrides = entry.labelOverrides;
    setNumOvertones(entry.numOvertones);
    setNumUndertones(entry.numUndertones);
    rebuildLines(SliderXml::labelsOff());
    for (int number : entry.selectedLines) {
        if (Line* line = findLine(number))
            setLineSelected(*line, true);
    }
    dirty = true;
}
