#include "Engine/settings/ColorGradientStop.h"

#include "Engine/settings/ColorGradientRounding.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlValues.h"

ColorGradientStop::ColorGradientStop(float position, std::uint32_t packed)
    : pos(position)
{
    setColor(packed);
}

ColorGradientStop::ColorGradientStop(float position, float red, float green, float blue)
    : pos(position)
    , r(red)
    , g(green)
    , b(blue)
{
}

void ColorGradientStop::setColor(std::uint32_t packed)
{
    r = static_cast<float>(ColorGradientRounding::redOf(packed)) / 255.0f;
    g = static_cast<float>(ColorGradientRounding::greenOf(packed)) / 255.0f;
    b = static_cast<float>(ColorGradientRounding::blueOf(packed)) / 255.0f;
}

std::uint32_t ColorGradientStop::toPackedColor(float red, float green, float blue)
{
    using namespace ColorGradientRounding;
    return pack(lowByte(rounded(static_cast<double>(red) * 255.0)),
                lowByte(rounded(static_cast<double>(green) * 255.0)),
                lowByte(rounded(static_cast<double>(blue) * 255.0)));
}

void ColorGradientStop::readXML(const XmlElement& element)
{
    if (element.isNull())
        return;
    getXmlFloat(pos, element, "pos");
    // An empty "color" counts as absent: the stop then takes its colour from "r", "g", "b".
    const XmlAttribute packedAttribute = element.findAttribute("color");
    if (!packedAttribute.isEmpty()) {
        unsigned int packed = 0;
        getXmlUnsigned(packed, packedAttribute);
        setColor(packed);
        return;
    }
    getXmlFloat(r, element, "r");
    getXmlFloat(g, element, "g");
    getXmlFloat(b, element, "b");
}

void ColorGradientStop::writeXML(XmlElement element) const
{
    setXmlFloat(element, "pos", pos);
    setXmlFloat(element, "r", r);
    setXmlFloat(element, "g", g);
    setXmlFloat(element, "b", b);
}
