#include "Engine/settings/ProfileProxiesOptions.h"

#include "Engine/settings/SearchHistoryData.h"
#include "Engine/settings/SkarnelOptions.h"

#include <cstdlib>

namespace ProfileProxies {

// ---- InnerWindowLayout ----

InnerWindowLayout::~InnerWindowLayout() = default;

void InnerWindowLayout::readXML(const XmlElement& element)
{
    const XmlElement layout = element.findChild("Layout");
    if (layout.isNull()) {
        // The layout reads an empty element: every attribute absent.
        const XmlDocument empty("Layout");
        options->windowLayout.readXML(empty.root());
    } else {
        options->windowLayout.readXML(layout);
    }

    unsigned int mode = options->analyzerDisplayMode;
    const XmlAttribute modeAttribute = element.findAttribute("analyzerDisplayMode");
    if (!modeAttribute.isEmpty()) {
        const int value = std::atoi(modeAttribute.value().c_str());
        if (value >= 0 && value < 4)
            mode = static_cast<unsigned int>(value);
    }
    options->setAnalyzerDisplayMode(mode);

    unsigned int types = options->searchHistory->types;
    getXmlUnsigned(types, element, "visibleMarkerTypes");
    options->searchHistory->types = types;
}

void InnerWindowLayout::writeXML(XmlElement element)
{
    options->windowLayout.writeXML(element.getOrCreateChild("Layout"));
    setXmlInt(element, "analyzerDisplayMode", static_cast<int>(options->analyzerDisplayMode));
    setXmlUnsigned(element, "visibleMarkerTypes", options->searchHistory->types);
}

// ---- CursorSettings ----

CursorSettings::~CursorSettings() = default;

void CursorSettings::readXML(const XmlElement& element)
{
    options->readCursorSettings(element);
}

void CursorSettings::writeXML(XmlElement element)
{
    options->writeCursorSettings(element);
}

// ---- VowelChartSettings ----

VowelChartSettings::~VowelChartSettings() = default;

void VowelChartSettings::readXML(const XmlElement& element)
{
    options->readVowelChartSettings(element);
}

void VowelChartSettings::writeXML(XmlElement element)
{
    options->writeVowelChartSettings(element);
}

} // namespace ProfileProxies
