// The "Options" element of the options root: the attribute table (write and read order, types and
// reading rules), the reader, the writer and the reset to defaults.
#include "Engine/settings/SkarnelOptions.h"

#include "Engine/generator/FormantPathNode.h"
#include "Engine/settings/AnalyzerDisplayType.h"

#include <algorithm>
#include <type_traits>
#include <span>
#include <variant>

namespace SkarnelOptionsXml {

using Values = Options::SkarnelOptionsValues;

// An enumerated attribute: a value in [0, last] is kept, any other value and an empty value give
// `fallback`; an absent attribute gives `absent`, or keeps the field in merge mode.
template <typename T>
struct Enum {
    T Values::*member;
    int last;
    int fallback;
    int absent;
};

// An int read as a flag: any non-zero number gives 1, zero or an empty value 0; absent gives
// `absent`, or keeps the field in merge mode.
struct Flag {
    int Values::*member;
    int absent;
};

using Member = std::variant<bool Values::*, int Values::*, double Values::*, std::string Values::*,
                            QString Values::*, Enum<int>, Enum<unsigned int>, Flag>;

struct Attribute {
    const char* name;
    Member member;
};

// Every attribute of the element in the order in which it is written and read.
const Attribute attributes[] = {
    {"analyzerDisplayMode", Enum<unsigned int>{&Values::analyzerDisplayMode, 3, 2, 2}},
    {"drawAmbitus", &Values::drawAmbitus},
    {"drawTransparentSliders", &Values::drawTransparentSliders},
    {"sliderTransparencyValue", &Values::sliderTransparencyValue},
    {"ambitusViewTransparency", &Values::ambitusViewTransparency},
    {"snapMode", Enum<int>{&Values::snapMode, 3, 2, 2}},
    {"remoteControlSingleSlider", &Values::remoteControlSingleSlider},
    {"pianoSetsActiveSlider", &Values::pianoSetsActiveSlider},
    {"drawTempered", &Values::drawTempered},
    {"frequencyBackgroundLineType", Enum<int>{&Values::frequencyBackgroundLineType, 2, 0, 0}},
    {"frequencyBackgroundLineSpacing", &Values::frequencyBackgroundLineSpacing},
    {"drawDecibelLines", &Values::drawDecibelLines},
    {"minSelectionSizePx", &Values::minSelectionSizePx},
    {"toolbarIconSize", &Values::toolbarIconSize},
    {"toolbarsFloatable", &Values::toolbarsFloatable},
    {"showContextMenuTitles", &Values::showContextMenuTitles},
    {"showSpectrogramOrientation", &Values::showSpectrogramOrientation},
    {"showTouchGestureHelp", &Values::showTouchGestureHelp},
    {"enableDirectionalPinch", &Values::enableDirectionalPinch},
    {"pinchSensitivityPercent", &Values::pinchSensitivityPercent},
    {"enableSoundGeneratorTransparency", &Values::enableSoundGeneratorTransparency},
    {"soundGeneratorTransparency", &Values::soundGeneratorTransparency},
    {"soundGeneratorScaleFactor", &Values::soundGeneratorScaleFactor},
    {"loopSelection", &Values::loopSelection},
    {"loopEntireFile", &Values::loopEntireFile},
    {"startPlaybackOnGenerate", &Values::startPlaybackOnGenerate},
    {"fadeInOutTimeMs2", &Values::fadeInOutTimeMs2},
    {"playbackSpeed", &Values::playbackSpeed},
    {"lastCustomPlaybackSpeed", &Values::lastCustomPlaybackSpeed},
    {"useTimeStretchPlayback", &Values::useTimeStretchPlayback},
    {"disableSleepWhileRecording", &Values::disableSleepWhileRecording},
    {"initialTimeRangeSeconds", &Values::initialTimeRangeSeconds},
    {"fixedTimelineRangeSeconds", &Values::fixedTimelineRangeSeconds},
    {"initialNumSliders", &Values::initialNumSliders},
    {"playSlidersInStereo", &Values::playSlidersInStereo},
    {"useCurrentPeakAsColorMapTop", &Values::useCurrentPeakAsColorMapTop},
    {"showOscilloscopeWhileRecording", &Values::showOscilloscopeWhileRecording},
    {"scrollType", Enum<int>{&Values::scrollType, 1, 0, 0}},
    {"lastOptionsPage", &Values::lastOptionsPage},
    {"optionsPageExpansion", &Values::optionsPageExpansion},
    {"activeRecordingSettingsTab", &Values::activeRecordingSettingsTab},
    {"activeNavigationSettingsTab", &Values::activeNavigationSettingsTab},
    {"activeColorSchemeTab", &Values::activeColorSchemeTab},
    {"activeAnalyzerViewTab", &Values::activeAnalyzerViewTab},
    {"activeToneGeneratorTab", &Values::activeToneGeneratorTab},
    {"activeAnalysisViewTab", &Values::activeAnalysisViewTab},
    {"analysisViewUpdatesPerSecond", &Values::analysisViewUpdatesPerSecond},
    {"analysisViewShowFullSpectrumRange", &Values::analysisViewShowFullSpectrumRange},
    {"iconTheme", Enum<int>{&Values::iconTheme, 1, 2, 2}},
    {"expandEditMarkerPanel", &Values::expandEditMarkerPanel},
    {"logLevel2", Enum<int>{&Values::logLevel2, 7, 3, 3}},
    {"measurePerformance", &Values::measurePerformance},
    {"hideKeysThatDontFit", &Values::hideKeysThatDontFit},
    {"reopenLastSession", &Values::reopenLastSession},
    {"autoShowVideoOnRecord", &Values::autoShowVideoOnRecord},
    {"videoHardwareDecoding", &Values::videoHardwareDecoding},
    {"numCachedConvertedFiles", &Values::numCachedConvertedFiles},
    {"enableLevelMeter", &Values::enableLevelMeter},
    {"levelMeterRange", &Values::levelMeterRange},
    {"levelMeterUpdateFreq", &Values::levelMeterUpdateFreq},
    {"levelPeakHistorySecs", &Values::levelPeakHistorySecs},
    {"maxAmplitude", &Values::maxAmplitude},
    {"normalizeToDB", &Values::normalizeToDB},
    {"normalizeStereoSeparately", &Values::normalizeStereoSeparately},
    {"dbFloor", &Values::dbFloor},
    {"dbRange", &Values::dbRange},
    {"showAdvancedAnalyzerSettings", &Values::showAdvancedAnalyzerSettings},
    {"showAdvancedRecordingSettings", &Values::showAdvancedRecordingSettings},
    {"lockSelection2", &Values::lockSelection2},
    {"enableHoverCursor", &Values::enableHoverCursor},
    {"enableHoverSpectrum", &Values::enableHoverSpectrum},
    {"syncLTASwithSelection", &Values::syncLTASwithSelection},
    {"showFrequencyCursor", &Values::showFrequencyCursor},
    {"showPlaybackCursor", &Values::showPlaybackCursor},
    {"showTimeCursor", &Values::showTimeCursor},
    {"showTimeRangeCrosshair", &Values::showTimeRangeCrosshair},
    {"showIntensityCursor", &Values::showIntensityCursor},
    {"autoCheckUpdates", &Values::autoCheckUpdates},
    {"useVideo", &Values::useVideo},
    {"numUndoSteps", &Values::numUndoSteps},
    {"defaultFileFormat", Enum<int>{&Values::defaultFileFormat, 4, 1, 1}},
    {"mp3PresetMode", Enum<int>{&Values::mp3PresetMode, 4, 3, 3}},
    {"oggQuality", &Values::oggQuality},
    {"midiExport", Flag{&Values::midiExport, 1}},
    {"midiExportRoundToPianoNotes", &Values::midiExportRoundToPianoNotes},
    {"showExportedFilesInExplorer", &Values::showExportedFilesInExplorer},
    {"insertSilenceLength", &Values::insertSilenceLength},
    {"insertSilenceAfterTake", &Values::insertSilenceAfterTake},
    {"clearRecordingTimeS", &Values::clearRecordingTimeS},
    {"autoStartRecording", &Values::autoStartRecording},
    {"closeFilesWithoutConfirmation", &Values::closeFilesWithoutConfirmation},
    {"autoPasteWeblinks", &Values::autoPasteWeblinks},
    {"defaultRecordingFolder", &Values::defaultRecordingFolder},
    {"lameDllPath", &Values::lameDllPath},
    {"vowelChartF1Min", &Values::vowelChartF1Min},
    {"vowelChartF1Max", &Values::vowelChartF1Max},
    {"vowelChartF2Min", &Values::vowelChartF2Min},
    {"vowelChartF2Max", &Values::vowelChartF2Max},
    {"vowelChartIsLog", &Values::vowelChartIsLog},
    {"vowelChartLockAspectRatio", &Values::vowelChartLockAspectRatio},
    {"vowelChartControlRulers", &Values::vowelChartControlRulers},
    {"vowelChartControlFilters", &Values::vowelChartControlFilters},
    {"vowelChartShowResonanceMatrix", &Values::vowelChartShowResonanceMatrix},
    {"vowelChartHarmonicVowels", &Values::vowelChartHarmonicVowels},
    {"vowelChartShowNoteNames", &Values::vowelChartShowNoteNames},
    {"vowelChartPlayVowels", &Values::vowelChartPlayVowels},
    {"vowelChartShowControlPanel", &Values::vowelChartShowControlPanel},
    {"vowelChartPlayFundamental", &Values::vowelChartPlayFundamental},
    {"vowelChartProfile", &Values::vowelChartProfile},
    {"syncRulersAcrossWindows", &Values::syncRulersAcrossWindows},
    {"playSignalWhileRecording", &Values::playSignalWhileRecording},
    {"signalFrequency", &Values::signalFrequency},
    {"signalPhaseRatio", &Values::signalPhaseRatio},
    {"frequencyFilterSize", &Values::frequencyFilterSize},
    {"filterListContent", &Values::filterListContent},
};

template <typename T>
void readEnum(Values& values, const Enum<T>& rule, const XmlElement& element, const char* name)
{
    T& target = values.*rule.member;
    const XmlAttribute attribute = element.findAttribute(name);
    if (attribute.isNull()) {
        if (!LoadableFromXML::mergeMode)
            target = static_cast<T>(rule.absent);
        return;
    }
    const int value = attribute.isEmpty() ? -1 : XmlValues::parseInt(attribute.value());
    target = static_cast<T>((value >= 0 && value <= rule.last) ? value : rule.fallback);
}

void readAttribute(Values& values, const Attribute& attribute, const XmlElement& element)
{
    const char* name = attribute.name;
    std::visit(
        [&](const auto& member) {
            using M = std::decay_t<decltype(member)>;
            if constexpr (std::is_same_v<M, bool Values::*>)
                getXmlBool(values.*member, element, name);
            else if constexpr (std::is_same_v<M, int Values::*>)
                getXmlInt(values.*member, element, name);
            else if constexpr (std::is_same_v<M, double Values::*>)
                getXmlDouble(values.*member, element, name);
            else if constexpr (std::is_same_v<M, std::string Values::*>)
                getXmlNonEmptyString(values.*member, element, name);
            else if constexpr (std::is_same_v<M, QString Values::*>)
                getXmlQString(values.*member, element, name);
            else if constexpr (std::is_same_v<M, Flag>) {
                const XmlAttribute found = element.findAttribute(name);
                if (found.isNull()) {
                    if (!LoadableFromXML::mergeMode)
                        values.*member.member = member.absent;
                } else {
                    values.*member.member = (!found.isEmpty() && XmlValues::parseInt(found.value()) != 0) ? 1 : 0;
                }
            } else {
                readEnum(values, member, element, name);
            }
        },
        attribute.member);
}

void writeAttribute(const Values& values, const Attribute& attribute, XmlElement element)
{
    const char* name = attribute.name;
    std::visit(
        [&](const auto& member) {
            using M = std::decay_t<decltype(member)>;
            if constexpr (std::is_same_v<M, bool Values::*>)
                setXmlBool(element, name, values.*member);
            else if constexpr (std::is_same_v<M, int Values::*>)
                setXmlInt(element, name, values.*member);
            else if constexpr (std::is_same_v<M, double Values::*>)
                setXmlDouble(element, name, values.*member);
            else if constexpr (std::is_same_v<M, std::string Values::*>)
                setXmlString(element, name, values.*member);
            else if constexpr (std::is_same_v<M, QString Values::*>)
                setXmlString(element, name, (values.*member).toStdString());
            else if constexpr (std::is_same_v<M, Flag>)
                setXmlInt(element, name, values.*member.member);
            else if constexpr (std::is_same_v<M, Enum<unsigned int>>)
                setXmlUnsigned(element, name, values.*member.member);
            else
                setXmlInt(element, name, values.*member.member);
        },
        attribute.member);
}

// The run of the attribute table from `first` to `last` (both included, in table order); empty
// when either name is missing.
std::span<const Attribute> attributeRun(std::string_view first, std::string_view last)
{
    const auto named = [](std::string_view name) {
        return std::find_if(std::begin(attributes), std::end(attributes),
                            [name](const Attribute& a) { return name == a.name; });
    };
    const Attribute* begin = named(first);
    const Attribute* end = named(last);
    if (begin == std::end(attributes) || end == std::end(attributes) || end < begin)
        return {};
    return {begin, end + 1};
}

void readRun(Values& values, std::span<const Attribute> run, const XmlElement& element)
{
    for (const Attribute& attribute : run)
        readAttribute(values, attribute, element);
}

void writeRun(const Values& values, std::span<const Attribute> run, XmlElement element)
{
    for (const Attribute& attribute : run)
        writeAttribute(values, attribute, element);
}

std::span<const Attribute> cursorRun()
{
    static const std::span<const Attribute> run = attributeRun("lockSelection2", "showIntensityCursor");
    return run;
}

std::span<const Attribute> vowelChartRun()
{
    static const std::span<const Attribute> run = attributeRun("vowelChartF1Min", "vowelChartProfile");
    return run;
}

} // namespace SkarnelOptionsXml

namespace Options {

void SkarnelOptions::readCursorSettings(const XmlElement& element)
{
    SkarnelOptionsXml::readRun(*this, SkarnelOptionsXml::cursorRun(), element);
}

void SkarnelOptions::writeCursorSettings(XmlElement element) const
{
    SkarnelOptionsXml::writeRun(*this, SkarnelOptionsXml::cursorRun(), element);
}

void SkarnelOptions::readVowelChartSettings(const XmlElement& element)
{
    SkarnelOptionsXml::readRun(*this, SkarnelOptionsXml::vowelChartRun(), element);
}

void SkarnelOptions::writeVowelChartSettings(XmlElement element) const
{
    SkarnelOptionsXml::writeRun(*this, SkarnelOptionsXml::vowelChartRun(), element);
}

void SkarnelOptions::setDefaults(bool alsoAnalysis)
{
    std::string keptLameDllPath = std::move(lameDllPath);
    std::string keptVowelChartProfile = std::move(vowelChartProfile);
    static_cast<SkarnelOptionsValues&>(*this) = SkarnelOptionsValues();
    lameDllPath = std::move(keptLameDllPath);
    vowelChartProfile = std::move(keptVowelChartProfile);

    if (alsoAnalysis) {
        analyzerData.setAnalysisDefaults();
        analyzerDisplayType->setDefaults();
    }
    if (safeMode)
        forceSafeModeOptionsOff();
    repairDisplayMode();
}

void SkarnelOptions::clampReadValues()
{
    initialTimeRangeSeconds = std::max(initialTimeRangeSeconds, 1);
    setLevelMeterUpdateFreq(levelMeterUpdateFreq);
    // These size or bound buffers (undo history, slider list, peak history, fade curve, filter
    // transform, cache pruning), so a settings file cannot make them unbounded or negative.
    numUndoSteps = std::max(numUndoSteps, 1);
    initialNumSliders = std::clamp(initialNumSliders, 0, 12);
    numCachedConvertedFiles = std::clamp(numCachedConvertedFiles, 0, 25);
    levelPeakHistorySecs = std::clamp(levelPeakHistorySecs, 1, 60);
    fadeInOutTimeMs2 = std::clamp(fadeInOutTimeMs2, 0, 500);
    setFrequencyFilterSize(frequencyFilterSize);
}

void SkarnelOptions::readXML(const XmlElement& element)
{
    if (!mergeMode)
        setDefaults(false);

    SkarnelOptionsValues& values = *this;
    for (const SkarnelOptionsXml::Attribute& attribute : SkarnelOptionsXml::attributes)
        SkarnelOptionsXml::readAttribute(values, attribute, element);
    clampReadValues();

    const XmlElement node = element.findChild("DefaultFormantNode");
    if (!node.isNull() && !node.childElements().empty()) {
        if (mergeMode) {
            defaultFormantNode->readXML(node);
        } else {
            builtInDefaultFormantNode->readXML(node);
            *defaultFormantNode = *builtInDefaultFormantNode;
        }
    }

    if (safeMode)
        forceSafeModeOptionsOff();
    repairDisplayMode();
}

void SkarnelOptions::writeXML(XmlElement element)
{
    const SkarnelOptionsValues& values = *this;
    for (const SkarnelOptionsXml::Attribute& attribute : SkarnelOptionsXml::attributes)
        SkarnelOptionsXml::writeAttribute(values, attribute, element);
    defaultFormantNode->writeXML(element.getOrCreateChild("DefaultFormantNode"));
}

} // namespace Options
