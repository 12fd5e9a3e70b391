// SliderData: the "SliderData" element, its partial forms and the undo snapshots.
#include "Engine/session/SliderData.h"

#include "Engine/session/SliderSetLimits.h"
#include "Engine/settings/Profile.h"
#include "platform/xml/XmlDocument.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

const char* const SliderData::settingsAttributes[11] = {
    "allLabelsSameWidth", "showNoteName", "showFrequency",           "hideMiddleLabels",
    "highlightNoteBoundaries", "playTopLabels", "playBottomLabels", "playbackPlay",
    "showSliders",        "drawOnlyUndertoneOctaves", "highlightMatchingLines"};

namespace SliderDataXml {

/// Touching sliders: the end of one equals the begin of the next within this (slider times).
constexpr double touching = 1e-6;

/// The set's flags in the order of settingsAttributes.
std::array<bool*, 11> settingsFlags(SliderData& data)
{
    return {&data.allLabelsSameWidth,       &data.showNoteName,       &data.showFrequency,
            &data.hideMiddleLabels,         &data.highlightNoteBoundaries, &data.playTopLabels,
            &data.playBottomLabels,         &data.playbackPlay,       &data.showSliders,
            &data.drawOnlyUndertoneOctaves, &data.highlightMatchingLines};
}

} // namespace SliderDataXml

void SliderData::readXML(const XmlElement& element)
{
    getXmlUInt64(timestamp, element, "timestamp");
    readElements(element, true, true, true, false);
}

void SliderData::writeXML(XmlElement element)
{
    setXmlUInt64(element, "timestamp", timestamp);
    writeElements(element, true, true, true, false);
}

void SliderData::readSettings(const XmlElement& element, bool settings, bool& temporalOut)
{
    if (settings) {
        const auto flags = SliderDataXml::settingsFlags(*this);
        for (std::size_t i = 0; i < flags.size(); ++i)
            getXmlBool(*flags[i], element, settingsAttributes[i]);
        makeLabels = true;
        getXmlNonEmptyString(dataPointOutputFile, element, "dataPointOutputFile");
    }
    getXmlBool(temporalOut, element, "temporal");
}

void SliderData::writeSettings(XmlElement element, bool settings) const
{
    if (settings) {
        const auto flags = SliderDataXml::settingsFlags(const_cast<SliderData&>(*this));
        for (std::size_t i = 0; i < flags.size(); ++i)
            setXmlBool(element, settingsAttributes[i], *flags[i]);
        setXmlString(element, "dataPointOutputFile", dataPointOutputFile);
    }
    setXmlBool(element, "temporal", temporal);
}

void SliderData::readElements(const XmlElement& element, bool settings, bool slidersPart, bool others,
                              bool fullRulers)
{
    if (element.name() == Profile::rootElementName || element.name() == Profile::alternativeRootName) {
        const XmlElement child = element.findChild(elementName);
        if (child) {
            readXML(child);
        } else {
            const XmlDocument empty(elementName);
            readXML(empty.root());
        }
        return;
    }
    if (slidersPart) {
        // Counted before a single slider is built, so that a file of too many notes (or lines)
        // is refused with the set as it was instead of after gigabytes.
        const std::string tooMany = SliderSetLimits::violation(element);
        if (!tooMany.empty())
            throw std::runtime_error(tooMany);
        const XmlAttribute nameAttribute = element.findAttribute("name");
        if (!nameAttribute.isNull())
            name = nameAttribute.value();
        bool mode = temporal;
        readSettings(element, settings, mode);
        temporal = mode;
        const XmlElement notes = element.findChild("Notes");
        const XmlElement screen = element.findChild("Sliders");
        if (temporal) {
            readSliderList(screen, parkedSliders);
            numSliders = readSliderList(notes, sliders);
            copiedFirst = 0;
            copiedEnd = numSliders;
        } else {
            numSliders = std::min(readSliderList(screen, sliders), defaultMaxSliders);
            readSliderList(notes, parkedSliders);
            computeLayout(0.0, numSliders, nullptr, true);
            maxSliders = defaultMaxSliders;
        }
        int count = numSliders;
        getXmlInt(count, element, "numSliders");
        setNumSliders(count, false);
    }
    if (others)
        readOthers(element, fullRulers);
    markAllDirty();
}

void SliderData::writeElements(XmlElement element, bool settings, bool slidersPart, bool others, bool fullRulers)
{
    if (slidersPart) {
        writeSettings(element, settings);
        setXmlString(element, "name", name);
        setXmlInt(element, "numSliders", numSliders);
        if (temporal) {
            writeSliderList(sliders, element, "Notes");
        } else {
            writeSliderList(parkedSliders, element, "Notes");
            writeSliderList(sliders, element, "Sliders");
        }
    }
    if (others)
        writeOthers(element, fullRulers);
}

void SliderData::readOthers(const XmlElement& element, bool fullRulers)
{
    const XmlDocument empty("Empty");
    const auto childOrEmpty = [&](const char* childName) {
        const XmlElement child = element.findChild(childName);
        return child ? child : empty.root();
    };
    rulers.readXML(childOrEmpty("Rulers"));
    amplitudeRulers.readXML(childOrEmpty("AmplitudeRulers"));
    if (!fullRulers) {
        rulers.clear(false);
        amplitudeRulers.clear(false);
    }
    frequencyFilter.readXML(childOrEmpty("FrequencyFilter"));
    fileFormat.readXML(childOrEmpty("FileFormat"));
}

void SliderData::writeOthers(XmlElement element, bool fullRulers)
{
    const auto writeRulers = [&](RulerData& data, const char* childName) {
        if (fullRulers) {
            if (!data.indexedRulers.empty() || !data.freeRulers.empty())
                data.writeXML(element.appendChild(childName));
        } else if (!data.freeRulers.empty()) {
            data.writeFreeRulers(element.appendChild(childName));
        }
    };
    writeRulers(rulers, "Rulers");
    writeRulers(amplitudeRulers, "AmplitudeRulers");
    if (frequencyFilter.hasFilters())
        frequencyFilter.writeXML(element.appendChild("FrequencyFilter"));
    fileFormat.writeXML(element.appendChild("FileFormat"));
}

int SliderData::readSliderList(const XmlElement& listElement, std::vector<Slider>& list)
{
    list.clear();
    int ordinal = 0;
    for (const XmlElement& child : listElement.childElements()) {
        if (child.name() == "Note" || child.name() == "Slider") {
            Slider slider;
            slider.begin = -1.0f;
            slider.end = -1.0f;
            slider.readXML(child);
            if (slider.begin < 0.0f)
                slider.begin = float(ordinal);
            list.push_back(std::move(slider));
        }
        ++ordinal;
    }
    std::stable_sort(list.begin(), list.end(), [](const Slider& a, const Slider& b) { return a.begin < b.begin; });
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i].end < 0.0f)
            list[i].end = list[i + 1].begin;
    }
    if (!list.empty() && list.back().end < 0.0f)
        list.back().end = float(list.size());
    list.erase(std::remove_if(list.begin(), list.end(), [](const Slider& s) { return !(s.begin < s.end); }),
               list.end());
    return int(list.size());
}

void SliderData::writeSliderList(const std::vector<Slider>& list, XmlElement element, const char* listName)
{
    if (list.empty())
        return;
    XmlElement listElement = element.appendChild(listName);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const bool omitEnd =
            i + 1 < list.size() && std::fabs(double(list[i + 1].begin) - double(list[i].end)) <= SliderDataXml::touching;
        list[i].writeXML(listElement.appendChild("Note"), omitEnd);
    }
}

// ---- snapshots ----

void SliderData::takeSnapshot(SliderSnapshot& snapshot) const
{
    snapshot = SliderSnapshot(temporal);
    snapshot.count = numSliders;
    snapshot.focusSlider = focusSlider;
    snapshot.focusLine = focusLine;
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        SliderSnapshotEntry entry;
        sliders[i].toSnapshotEntry(entry);
        snapshot.entries.push_back(std::move(entry));
        if (sliders[i].selected)
            snapshot.selectedSliders.push_back(int(i));
    }
    if (!temporal) {
        snapshot.visibleBegin = float(transform.toTime(0.0));
        snapshot.visibleEnd = float(transform.toTime(1.0));
    }
}

void SliderData::restoreSnapshot(const SliderSnapshot& snapshot)
{
    numSliders = std::max(0, snapshot.count);
    if (snapshot.temporal != temporal)
        std::swap(sliders, parkedSliders);
    temporal = snapshot.temporal;
    focusSlider = snapshot.focusSlider;
    focusLine = snapshot.focusLine;

    sliders.resize(snapshot.entries.size());
    for (std::size_t i = 0; i < sliders.size(); ++i)
        sliders[i].fromSnapshotEntry(snapshot.entries[i]);
    for (int index : snapshot.selectedSliders) {
        if (index >= 0 && index < int(sliders.size()))
            sliders[std::size_t(index)].selected = true;
    }
    updateSelectedSliders();

    if (temporal) {
        computeLayout(visibleBegin, visibleEnd, nullptr, false);
    } else {
        firstVisible = 0;
        endVisible = numSliders;
        transform.setRange(snapshot.visibleBegin, snapshot.visibleEnd);
        for (int i = 0; i < countedEnd(); ++i)
            sliders[std::size_t(i)].timesToPositions(transform);
    }
    updateMatchingLines();
    layoutDirty = 1;
}
