#include "Engine/settings/ColorGradientModel.h"

#include "platform/xml/XmlValues.h"

#include <string_view>

namespace ColorGradientModelXml {

// The options root's gradient: black, then blue, green, yellow and orange to red, with most of the
// range spent on the upper colours.
constexpr const char* builtInDefaultText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<ColorGradient readOnly=\"true\" isDefault=\"true\">"
    "<Sliders>"
    "<Slider pos=\"0.0\" color=\"0\"/>"
    "<Slider pos=\"0.03125\" color=\"0\"/>"
    "<Slider pos=\"0.0625\" color=\"16711680\"/>"
    "<Slider pos=\"0.125\" color=\"65280\"/>"
    "<Slider pos=\"0.25\" color=\"65535\"/>"
    "<Slider pos=\"0.5\" color=\"33023\"/>"
    "<Slider pos=\"1.0\" color=\"255\"/>"
    "</Sliders>"
    "</ColorGradient>";

// "interpolateColors": "true" is 1, otherwise an integer 0..2 ("false" reads as 0); anything else,
// an empty value and an absent attribute give 1.
int readInterpolation(const XmlElement& element)
{
    const XmlAttribute attribute = element.findAttribute("interpolateColors");
    if (attribute.isEmpty() || attribute.value() == "true")
        return 1;
    const int mode = XmlValues::parseInt(attribute.value());
    return mode >= 0 && mode <= 2 ? mode : 1;
}

// "generator": 0 or 1; anything else and an empty value give 0; an absent attribute gives 0, or
// keeps the current value while a stored file is laid over the values in memory.
int readGenerator(const XmlElement& element, int current)
{
    const XmlAttribute attribute = element.findAttribute("generator");
    if (attribute.isNull())
        return LoadableFromXML::mergeMode ? current : 0;
    if (attribute.isEmpty())
        return 0;
    const int value = XmlValues::parseInt(attribute.value());
    return value == 0 || value == 1 ? value : 0;
}

} // namespace ColorGradientModelXml

ColorGradientModel::ColorGradientModel(bool loadDefault)
{
    if (loadDefault)
        loadBuiltInDefault();
}

ColorGradientModel::ColorGradientModel(const ColorGradientModel& other)
    : LoadableFromXML(other)
{
    copyFrom(other);
}

ColorGradientModel& ColorGradientModel::operator=(const ColorGradientModel& other)
{
    if (this != &other) {
        LoadableFromXML::operator=(other);
        copyFrom(other);
    }
    return *this;
}

ColorGradientModel::~ColorGradientModel() = default;

void ColorGradientModel::copyFrom(const ColorGradientModel& other)
{
    stops = other.stops;
    segments = other.segments;
    readOnly = other.readOnly;
    isDefault = other.isDefault;
    interpolation = other.interpolation;
    linkedColors = other.linkedColors;
    useGenerator = other.useGenerator;
    generator = other.generator;
    gamma = other.gamma;
    offset = other.offset;
    range = other.range;
    // Selection and drag state belong to the editing copy they were made in.
    selectedStop = nullptr;
    resetDragState();
}

void ColorGradientModel::readXML(const XmlElement& element)
{
    if (element.isNull())
        return;
    clear();

    for (const XmlElement& sliderElement : element.findChild("Sliders").childElements("Slider")) {
        ColorGradientStop stop;
        stop.readXML(sliderElement);
        stops.push_back(stop);
    }

    getXmlBool(readOnly, element, "readOnly");
    getXmlBool(isDefault, element, "isDefault");
    interpolation = ColorGradientModelXml::readInterpolation(element);
    getXmlBool(useGenerator, element, "useGenerator");
    generator = ColorGradientModelXml::readGenerator(element, generator);
    getXmlDouble(gamma, element, "gamma");
    getXmlDouble(offset, element, "offset");
    getXmlDouble(range, element, "range");

    sortStops();
    if (stops.empty() || stops.front().pos != 0.0f)
        stops.push_front(ColorGradientStop(0.0f, 0.0f, 0.0f, 0.0f));
    if (stops.back().pos != 1.0f)
        stops.push_back(ColorGradientStop(1.0f, 1.0f, 1.0f, 1.0f));

    // A missing child reads as the null element, which leaves every entry "not set".
    linkedColors.readXML(element.findChild("LinkedColors"));
}

void ColorGradientModel::writeXML(XmlElement element)
{
    if (!stops.empty()) {
        XmlElement sliders = element.appendChild("Sliders");
        for (const ColorGradientStop& stop : stops)
            stop.writeXML(sliders.appendChild("Slider"));
    }

    setXmlBool(element, "readOnly", readOnly);
    setXmlBool(element, "isDefault", isDefault);
    setXmlInt(element, "interpolateColors", interpolation);
    if (gamma != 1.0)
        setXmlDouble(element, "gamma", gamma);
    if (useGenerator) {
        setXmlBool(element, "useGenerator", true);
        setXmlInt(element, "generator", generator);
        setXmlDouble(element, "offset", offset);
        setXmlDouble(element, "range", range);
    }

    XmlElement linked = element.appendChild("LinkedColors");
    linkedColors.writeXML(linked);
}

bool ColorGradientModel::isWritable() const
{
    return !isDefault;
}

std::string ColorGradientModel::getElementName() const
{
    return entryElementName;
}

void ColorGradientModel::loadBuiltInDefault()
{
    LoadableFromXML::tryLoadFromString(*this, ColorGradientModelXml::builtInDefaultText);
}

void ColorGradientModel::clear()
{
    stops.clear();
    segments.clear();
    selectedStop = nullptr;
    resetDragState();
    interpolation = 1;
}

void ColorGradientModel::setInterpolation(int mode)
{
    if (mode >= 0 && mode <= 2)
        interpolation = mode;
}
