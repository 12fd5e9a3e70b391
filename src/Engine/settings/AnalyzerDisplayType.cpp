#include "Engine/settings/AnalyzerDisplayType.h"

namespace AnalyzerDisplayTypeImpl {

// An enumerated attribute: values in [0, limit] are kept; other values and an empty value give
// `fallback`; an absent attribute gives `absent` unless a file is merged over the current values.
void readEnum(int& target, const XmlElement& element, const char* name, int limit, int fallback, int absent)
{
    const XmlAttribute attribute = element.findAttribute(name);
    if (attribute.isNull()) {
        if (!LoadableFromXML::mergeMode)
            target = absent;
        return;
    }
    if (attribute.isEmpty()) {
        target = fallback;
        return;
    }
    const int value = XmlValues::parseInt(attribute.value());
    target = (value >= 0 && value <= limit) ? value : fallback;
}

} // namespace AnalyzerDisplayTypeImpl

namespace Options {

AnalyzerDisplayType::~AnalyzerDisplayType() = default;

void AnalyzerDisplayType::setDefaults()
{
    *this = AnalyzerDisplayType();
}

void AnalyzerDisplayType::setSpectrumType2(int n)
{
    if (n >= 0 && n <= 5)
        spectrumType2 = n;
}

void AnalyzerDisplayType::setSpectrogramType(int n)
{
    if (n >= 0 && n <= 2)
        spectrogramType = n;
}

void AnalyzerDisplayType::setDisplayPitch(int n)
{
    displayPitch = n & 3;
}

void AnalyzerDisplayType::setPitchOnSpectrogram(bool on)
{
    displayPitch = on ? (displayPitch | 2) : (displayPitch & ~2);
}

void AnalyzerDisplayType::setPitchOnSpectrum(bool on)
{
    displayPitch = on ? (displayPitch | 1) : (displayPitch & ~1);
}

void AnalyzerDisplayType::setResonanceCurve(bool on)
{
    resonanceCurve = on;
    resonanceLoadType = on ? resonanceCurveLoadType : 0;
}

bool AnalyzerDisplayType::shouldWriteCursorInfo() const
{
    return writeCursorInfo && (trackPitchOn2ndSpectrum || showFreqOn2ndSpectrum || showIntensityOn2ndSpectrum);
}

void AnalyzerDisplayType::setWriteCursorInfo(bool on)
{
    writeCursorInfo = on;
    if (on && !trackPitchOn2ndSpectrum && !showFreqOn2ndSpectrum && !showIntensityOn2ndSpectrum) {
        trackPitchOn2ndSpectrum = true;
        showFreqOn2ndSpectrum = true;
        showIntensityOn2ndSpectrum = true;
    }
}

void AnalyzerDisplayType::readXML(const XmlElement& element)
{
    using AnalyzerDisplayTypeImpl::readEnum;
    setDefaults();

    readEnum(spectrumType2, element, "spectrumType2", 5, 0, 0);
    readEnum(spectrogramType, element, "spectrogramType", 2, 0, 0);
    getXmlBool(displaySpectrogram, element, "displaySpectrogram");
    getXmlBool(displaySpectrum, element, "displaySpectrum");
    readEnum(displayPitch, element, "displayPitch", 3, 3, 3);
    getXmlBool(showMeanPitchLine, element, "showMeanPitchLine");
    getXmlBool(harmonicsLabel, element, "harmonicsLabel");
    getXmlBool(displaySpectrogramPeaks, element, "displaySpectrogramPeaks");
    getXmlBool(displaySpectrogramGeneratorResonances, element, "displaySpectrogramGeneratorResonances");
    getXmlBool(showVibratoCycles, element, "showVibratoCycles");
    getXmlBool(resonanceCurve, element, "resonanceCurve");
    readEnum(resonanceLoadType, element, "resonanceLoadType", resonanceCurveLoadType, 0, 0);
    getXmlBool(colorPitchByFrequency, element, "colorPitchByFrequency");
    getXmlNonEmptyString(pitchFrequencyColorMap, element, "pitchFrequencyColorMap");
    getXmlBool(displayAverageSpectrum, element, "displayAverageSpectrum");
    getXmlBool(unfilteredSpectrum, element, "unfilteredSpectrum");
    getXmlBool(normalizeSpectrum, element, "normalizeSpectrum");
    getXmlBool(showLTASDifference, element, "showLTASDifference");
    getXmlBool(trackPitchOn2ndSpectrum, element, "trackPitchOn2ndSpectrum");
    getXmlBool(showFreqOn2ndSpectrum, element, "showFreqOn2ndSpectrum");
    getXmlBool(showIntensityOn2ndSpectrum, element, "showIntensityOn2ndSpectrum");
    getXmlBool(trackPitchNoteDispatch, element, "trackPitchNoteDispatch");
    readEnum(stereoDisplay, element, "stereoDisplay", 2, 0, 0);
    getXmlBool(pitchCursorLabel, element, "pitchCursorLabel");
    getXmlBool(writeCursorInfo, element, "writeCursorInfo");
    getXmlBool(useSpectrogramShadeEffect, element, "useSpectrogramShadeEffect");
    getXmlDouble(reliefStrength, element, "reliefStrength");
    getXmlBool(useSpectrumTransparency, element, "useSpectrumTransparency");

    // Spectrum types 1 and 3 were retired; files that chose them get their successors.
    if (spectrumType2 == 1)
        spectrumType2 = 2;
    else if (spectrumType2 == 3)
        spectrumType2 = 4;
}

void AnalyzerDisplayType::writeXML(XmlElement element)
{
    setXmlInt(element, "spectrumType2", spectrumType2);
    setXmlInt(element, "spectrogramType", spectrogramType);
    setXmlBool(element, "displaySpectrogram", displaySpectrogram);
    setXmlBool(element, "displaySpectrum", displaySpectrum);
    setXmlInt(element, "displayPitch", displayPitch);
    setXmlBool(element, "showMeanPitchLine", showMeanPitchLine);
    setXmlBool(element, "harmonicsLabel", harmonicsLabel);
    setXmlBool(element, "displaySpectrogramPeaks", displaySpectrogramPeaks);
    setXmlBool(element, "displaySpectrogramGeneratorResonances", displaySpectrogramGeneratorResonances);
    setXmlBool(element, "showVibratoCycles", showVibratoCycles);
    setXmlBool(element, "resonanceCurve", resonanceCurve);
    setXmlInt(element, "resonanceLoadType", resonanceLoadType);
    setXmlBool(element, "colorPitchByFrequency", colorPitchByFrequency);
    setXmlString(element, "pitchFrequencyColorMap", pitchFrequencyColorMap);
    setXmlBool(element, "displayAverageSpectrum", displayAverageSpectrum);
    setXmlBool(element, "unfilteredSpectrum", unfilteredSpectrum);
    setXmlBool(element, "normalizeSpectrum", normalizeSpectrum);
    setXmlBool(element, "showLTASDifference", showLTASDifference);
    setXmlBool(element, "trackPitchOn2ndSpectrum", trackPitchOn2ndSpectrum);
    setXmlBool(element, "showFreqOn2ndSpectrum", showFreqOn2ndSpectrum);
    setXmlBool(element, "showIntensityOn2ndSpectrum", showIntensityOn2ndSpectrum);
    setXmlBool(element, "trackPitchNoteDispatch", trackPitchNoteDispatch);
    setXmlInt(element, "stereoDisplay", stereoDisplay);
    setXmlBool(element, "pitchCursorLabel", pitchCursorLabel);
    setXmlBool(element, "writeCursorInfo", writeCursorInfo);
    setXmlBool(element, "useSpectrogramShadeEffect", useSpectrogramShadeEffect);
    setXmlDouble(element, "reliefStrength", reliefStrength);
    setXmlBool(element, "useSpectrumTransparency", useSpectrumTransparency);
}

std::string AnalyzerDisplayType::getElementName() const
{
    return "AnalyzerDisplayType";
}

} // namespace Options
