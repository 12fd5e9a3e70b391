#include "Engine/settings/AmbitusData.h"

#include "Engine/analysis/ColorForFrequency.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/NoteLabelFormat.h"
#include "Engine/settings/SchemaManagerBase.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace AmbitusDataImpl {

/// Cents per natural-log unit of a frequency ratio: 1200 / ln 2.
constexpr double centsPerLnRatio = 1731.2340490667561;
/// Packed colours of the default ranges.
constexpr int voiceRangeColor = 0xFF968C;
constexpr int overtoneRangeColor = 0x0080FF;

/// The signed distance d folded into -600 .. 600 cents (the same note name in another octave
/// counts as near).
double foldIntoOctave(double d)
{
    double folded = std::fmod(d, 1200.0);
    if (folded >= 600.0)
        folded -= 1200.0;
    else if (folded <= -600.0)
        folded += 1200.0;
    return folded;
}

} // namespace AmbitusDataImpl

namespace Options {

AmbitusData::AmbitusData()
{
    using AmbitusDataImpl::overtoneRangeColor;
    using AmbitusDataImpl::voiceRangeColor;
    ranges = {
        Range("Bass", voiceRangeColor, -1, 73.4, 87.3, 294.0, 330.0),
        Range("Tenor", voiceRangeColor, -1, 124.0, 131.0, 494.0, 587.0),
        Range("Alto", voiceRangeColor, -1, 147.0, 165.0, 784.0, 880.0),
        Range("Soprano", voiceRangeColor, -1, 220.0, 260.0, 1047.0, 1319.0),
        Range("Overtones", overtoneRangeColor, -1, 330.0, 392.0, 2349.0, 3520.0),
    };
}

AmbitusData::AmbitusData(const AmbitusData& other) = default;
AmbitusData::AmbitusData(AmbitusData&& other) noexcept = default;
AmbitusData& AmbitusData::operator=(const AmbitusData& other) = default;
AmbitusData& AmbitusData::operator=(AmbitusData&& other) noexcept = default;
AmbitusData::~AmbitusData() = default;

void AmbitusData::readXML(const XmlElement& element)
{
    ranges.clear();
    for (const XmlElement& child : element.childElements(Range::elementName)) {
        Range range;
        range.readXML(child);
        ranges.push_back(std::move(range));
    }

    categorySource = element.findAttribute("category").value();
    descriptionSource = element.findAttribute("description").value();
    category = SchemaManagerBase::translateContentName(categorySource);
    description = SchemaManagerBase::translateContentName(descriptionSource);

    getXmlInt(rangeBorder, element, "rangeBorder");
    getXmlBool(readOnly, element, "readOnly");
    getXmlBool(isDefault, element, "isDefault");
    getXmlBool(isVisible, element, "isVisible");
    getXmlBool(displayVoiceRanges, element, "displayVoiceRanges");
    getXmlBool(displayNoteLines, element, "displayNoteLines");
    getXmlBool(showCentDistOnLabels, element, "showCentDistOnLabels");
    getXmlBool(repeatAllOctaves, element, "repeatAllOctaves");
    getXmlDouble(centRadius, element, "centRadius");
    getXmlInt(numTracks, element, "numTracks");

    const XmlAttribute mode = element.findAttribute("displayMode");
    if (mode) {
        displayMode = DisplayByBounds;
        getXmlInt(displayMode, mode);
        if (displayMode < DisplayByBounds || displayMode > DisplayByPeriod)
            displayMode = DisplayByBounds;
    } else if (!LoadableFromXML::mergeMode) {
        displayMode = DisplayByBounds;
    }

    applyDisplayMode(false);

    // Profiles laid out around centers or periods are not offered in the profile lists.
    if (displayMode != DisplayByBounds)
        isVisible = false;
}

void AmbitusData::writeXML(XmlElement element)
{
    for (const Range& range : ranges)
        range.writeXML(element.appendChild(Range::elementName));

    setXmlString(element, "category", category);
    setXmlString(element, "description", description);
    setXmlInt(element, "rangeBorder", rangeBorder);
    setXmlBool(element, "readOnly", readOnly);
    setXmlBool(element, "isDefault", isDefault);
    setXmlBool(element, "isVisible", isVisible);
    setXmlBool(element, "displayVoiceRanges", displayVoiceRanges);
    setXmlBool(element, "displayNoteLines", displayNoteLines);
    setXmlBool(element, "showCentDistOnLabels", showCentDistOnLabels);
    setXmlInt(element, "displayMode", displayMode);
    setXmlDouble(element, "centRadius", centRadius);
    setXmlBool(element, "repeatAllOctaves", repeatAllOctaves);
    setXmlInt(element, "numTracks", numTracks);
}

std::string AmbitusData::getElementName() const
{
    return entryElementName;
}

bool AmbitusData::isWritable() const
{
    return !isDefault;
}

void AmbitusData::applyDisplayMode(bool copyDisplayNames)
{
    if (copyDisplayNames) {
        for (Range& range : ranges)
            range.name = range.displayName;
    }

    if (displayMode == DisplayByPeriod) {
        for (Range& range : ranges)
            range.updateFromPeriod(centRadius);
        // Ascending light frequency orders the ranges by their place within the octave.
        std::stable_sort(ranges.begin(), ranges.end(),
                         [](const Range& a, const Range& b) { return a.lightFrequency < b.lightFrequency; });
    } else if (displayMode == DisplayByCenter) {
        for (Range& range : ranges)
            range.applyCentRadius(centRadius);
    }
}

void AmbitusData::retranslate()
{
    for (Range& range : ranges) {
        range.displayName = SchemaManagerBase::translateContentName(range.name);
        range.displayNameText = QString::fromStdString(range.displayName);
    }
    if (!categorySource.empty())
        category = SchemaManagerBase::translateContentName(categorySource);
    if (!descriptionSource.empty())
        description = SchemaManagerBase::translateContentName(descriptionSource);
}

void AmbitusData::addRange(const Range& range)
{
    ranges.push_back(range);
}

std::uint32_t AmbitusData::getNearestRange(float frequency, int& index, float& cents, QColor& color) const
{
    color = colorForFrequency(frequency);
    const std::uint32_t packed = ColorTable::fromQColor(color);
    if (displayMode == DisplayByBounds)
        return packed;

    double bestDistance = 1e9;
    double bestCents = 0.0;
    int best = -1;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const double d = AmbitusDataImpl::centsPerLnRatio * std::log(double(frequency) / ranges[i].center);
        double distance = std::fabs(d);
        if (repeatAllOctaves) {
            distance = std::fmod(distance, 1200.0);
            if (distance >= 600.0)
                distance = 1200.0 - distance;
        }
        // A range without a center (or a frequency of 0) gives no finite distance and never wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            bestCents = d;
            best = static_cast<int>(i);
        }
    }

    index = -1;
    if (best >= 0 && bestDistance <= centRadius && showCentDistOnLabels) {
        index = best;
        cents = static_cast<float>(AmbitusDataImpl::foldIntoOctave(bestCents));
    }
    return packed;
}

} // namespace Options

Options::AmbitusData currentAmbitusData;

namespace AmbitusDataImpl {

/// The shown name of range `index` of the current profile, for the note-slider labels.
std::string currentRangeName(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= currentAmbitusData.ranges.size())
        return std::string();
    return currentAmbitusData.ranges[static_cast<std::size_t>(index)].displayName;
}

// Installed during static initialisation, right after currentAmbitusData is built; the label
// formatter's lookup pointer is constant-initialised, so the order against its file is safe.
[[maybe_unused]] const bool rangeNameLookupInstalled = (NoteLabelFormat::setRangeNameLookup(&currentRangeName), true);

} // namespace AmbitusDataImpl
