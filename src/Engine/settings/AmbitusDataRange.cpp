#include "Engine/settings/AmbitusDataRange.h"

#include "Engine/analysis/ColorForFrequency.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/SchemaManagerBase.h"

#include <cmath>

namespace AmbitusDataRangeImpl {

/// ln 2 / 1200: the natural logarithm of the frequency ratio of one cent.
constexpr double lnRatioPerCent = 0.0005776226504666211;
/// Centers are doubled into the band of visible light up to this frequency, Hz.
constexpr double lightBandStart = 3.8e14;
/// Colour rules 0 .. highestColorRule are kept when read; others read as 0.
constexpr int highestColorRule = 4;

} // namespace AmbitusDataRangeImpl

namespace Options {

AmbitusData::Range::Range(const std::string& name_, int customColor_, int track_, double outerStart_, double innerStart_,
             double innerEnd_, double outerEnd_)
    : name(name_),
      displayName(name_),
      displayNameText(QString::fromStdString(name_)),
      outerStart(outerStart_),
      innerStart(innerStart_),
      innerEnd(innerEnd_),
      outerEnd(outerEnd_),
      customColor(customColor_),
      track(track_)
{
}

void AmbitusData::Range::readXML(const XmlElement& element)
{
    getXmlNonEmptyString(name, element, "name");
    displayName = SchemaManagerBase::translateContentName(name);
    displayNameText = QString::fromStdString(displayName);

    getXmlDouble(outerStart, element, "outerStart");
    getXmlDouble(innerStart, element, "innerStart");
    getXmlDouble(innerEnd, element, "innerEnd");
    getXmlDouble(outerEnd, element, "outerEnd");
    getXmlDouble(center, element, "center");
    getXmlDouble(period, element, "period");

    // Older files carry ranges without a rule; the built-in defaults then mean rule 0, while a
    // user file read over them keeps what the range has.
    const XmlAttribute colorAttribute = element.findAttribute("color");
    if (colorAttribute) {
        color = 0;
        getXmlInt(color, colorAttribute);
        if (color < 0 || color > AmbitusDataRangeImpl::highestColorRule)
            color = 0;
    } else if (!LoadableFromXML::mergeMode) {
        color = 0;
    }

    getXmlInt(customColor, element, "customColor");
    getXmlInt(endColor, element, "endColor");
    getXmlInt(octave, element, "octave");
    getXmlInt(track, element, "track");
}

void AmbitusData::Range::writeXML(XmlElement element) const
{
    setXmlString(element, "name", name);
    setXmlDouble(element, "center", center);
    setXmlDouble(element, "period", period);
    setXmlInt(element, "octave", octave);
    setXmlInt(element, "customColor", customColor);
    setXmlInt(element, "endColor", endColor);
    setXmlDouble(element, "outerStart", outerStart);
    setXmlDouble(element, "innerStart", innerStart);
    setXmlDouble(element, "innerEnd", innerEnd);
    setXmlDouble(element, "outerEnd", outerEnd);
    setXmlInt(element, "color", color);
    setXmlInt(element, "track", track);
}

std::uint32_t AmbitusData::Range::getColor() const
{
    if (color == CustomColor)
        return static_cast<std::uint32_t>(customColor);
    return ColorTable::getRgb(color == OvertoneColor ? overtoneColorIndex : voiceColorIndex);
}

void AmbitusData::Range::applyCentRadius(double cents)
{
    using AmbitusDataRangeImpl::lnRatioPerCent;
    outerStart = center * std::exp(-lnRatioPerCent * cents);
    innerStart = center;
    innerEnd = center;
    outerEnd = center * std::exp(lnRatioPerCent * cents);
}

void AmbitusData::Range::updateFromPeriod(double cents)
{
    using AmbitusDataRangeImpl::lightBandStart;
    // A period that is not a positive number (NaN included) has no tone.
    if (!(period > 0.0)) {
        center = 0.0;
        lightFrequency = 0.0;
    } else {
        center = std::ldexp(octave < 1 ? period : 1.0 / period, octave);
        lightFrequency = center;
        if (center > 0.0 && center < lightBandStart) {
            while (lightFrequency < lightBandStart)
                lightFrequency *= 2.0;
        }
    }
    customColor = static_cast<int>(ColorTable::fromQColor(colorForFrequency(center)));
    applyCentRadius(cents);
}

} // namespace Options
