#include "Engine/settings/ProfileProxiesOptions.h"

#include "Engine/settings/SearchHistoryData.h"
#include "Engine/settings/SkarnelOptions.h"

#include <cstdlib>
#include <string_view>

namespace ProfileProxiesOptionsDetail {

using Values = Options::SkarnelOptionsValues;

struct BoolSetting
{
    const char* name;
    bool Values::*member;
};

const BoolSetting cursorSettings[] = {
    {"lockSelection2", &Values::lockSelection2},
    {"enableHoverCursor", &Values::enableHoverCursor},
    {"enableHoverSpectrum", &Values::enableHoverSpectrum},
    {"syncLTASwithSelection", &Values::syncLTASwithSelection},
    {"showFrequencyCursor", &Values::showFrequencyCursor},
    {"showPlaybackCursor", &Values::showPlaybackCursor},
    {"showTimeCursor", &Values::showTimeCursor},
    {"showTimeRangeCrosshair", &Values::showTimeRangeCrosshair},
    {"showIntensityCursor", &Values::showIntensityCursor},
};

struct DoubleSetting
{
    const char* name;
    double Values::*member;
};

const DoubleSetting vowelChartBounds[] = {
    {"vowelChartF1Min", &Values::vowelChartF1Min},
    {"vowelChartF1Max", &Values::vowelChartF1Max},
    {"vowelChartF2Min", &Values::vowelChartF2Min},
    {"vowelChartF2Max", &Values::vowelChartF2Max},
};

const BoolSetting vowelChartFlags[] = {
    {"vowelChartIsLog", &Values::vowelChartIsLog},
    {"vowelChartLockAspectRatio", &Values::vowelChartLockAspectRatio},
    {"vowelChartControlRulers", &Values::vowelChartControlRulers},
    {"vowelChartControlFilters", &Values::vowelChartControlFilters},
    {"vowelChartShowResonanceMatrix", &Values::vowelChartShowResonanceMatrix},
    {"vowelChartHarmonicVowels", &Values::vowelChartHarmonicVowels},
    {"vowelChartShowNoteNames", &Values::vowelChartShowNoteNames},
    {"vowelChartPlayVowels", &Values::vowelChartPlayVowels},
    {"vowelChartShowControlPanel", &Values::vowelChartShowControlPanel},
};

} // namespace ProfileProxiesOptionsDetail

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
    ProfileProxiesOptionsDetail::Values& values = *options;
    for (const ProfileProxiesOptionsDetail::BoolSetting& setting : ProfileProxiesOptionsDetail::cursorSettings)
        getXmlBool(values.*setting.member, element, setting.name);
}

void CursorSettings::writeXML(XmlElement element)
{
    const ProfileProxiesOptionsDetail::Values& values = *options;
    for (const ProfileProxiesOptionsDetail::BoolSetting& setting : ProfileProxiesOptionsDetail::cursorSettings)
        setXmlBool(element, setting.name, values.*setting.member);
}

// ---- VowelChartSettings ----

VowelChartSettings::~VowelChartSettings() = default;

void VowelChartSettings::readXML(const XmlElement& element)
{
    ProfileProxiesOptionsDetail::Values& values = *options;
    for (const ProfileProxiesOptionsDetail::DoubleSetting& setting : ProfileProxiesOptionsDetail::vowelChartBounds)
        getXmlDouble(values.*setting.member, element, setting.name);
    for (const ProfileProxiesOptionsDetail::BoolSetting& setting : ProfileProxiesOptionsDetail::vowelChartFlags)
        getXmlBool(values.*setting.member, element, setting.name);
    getXmlDouble(values.vowelChartPlayFundamental, element, "vowelChartPlayFundamental");
    getXmlNonEmptyString(values.vowelChartProfile, element, "vowelChartProfile");
}

void VowelChartSettings::writeXML(XmlElement element)
{
    const ProfileProxiesOptionsDetail::Values& values = *options;
    for (const ProfileProxiesOptionsDetail::DoubleSetting& setting : ProfileProxiesOptionsDetail::vowelChartBounds)
        setXmlDouble(element, setting.name, values.*setting.member);
    for (const ProfileProxiesOptionsDetail::BoolSetting& setting : ProfileProxiesOptionsDetail::vowelChartFlags)
        setXmlBool(element, setting.name, values.*setting.member);
    setXmlDouble(element, "vowelChartPlayFundamental", values.vowelChartPlayFundamental);
    setXmlString(element, "vowelChartProfile", values.vowelChartProfile);
}

} // namespace ProfileProxies
