#include "Engine/filestore/FileFormatData.h"

#include <cmath>

void FileFormatData::readXML(const XmlElement& element)
{
    const XmlAttribute type = element.findAttribute("channelType");
    if (type) {
        const int value = XmlValues::parseInt(type.value());
        channelType = value >= 0 && value <= 5 ? value : channelTypeNotSet;
    } else if (!LoadableFromXML::mergeMode) {
        channelType = channelTypeNotSet;
    }

    rotationDegrees = -1000.0;
    getXmlDouble(rotationDegrees, element, "rotationDegrees");
    mirrored = -1;
    getXmlInt(mirrored, element, "mirrored");
}

void FileFormatData::writeXML(XmlElement element)
{
    setXmlInt(element, "channelType", channelType);
    if (std::fabs(rotationDegrees) <= 360.0)
        setXmlDouble(element, "rotationDegrees", rotationDegrees);
    if (mirrored >= 0)
        setXmlInt(element, "mirrored", mirrored);
}
