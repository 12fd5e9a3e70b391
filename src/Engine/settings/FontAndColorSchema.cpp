#include "Engine/settings/FontAndColorSchema.h"

FontAndColorSchema::~FontAndColorSchema() = default;

void FontAndColorSchema::readXML(const XmlElement& element)
{
    getXmlBool(readOnly, element, "readOnly");
    getXmlBool(isDefault, element, "isDefault");
}

void FontAndColorSchema::writeXML(XmlElement element)
{
    setXmlTrueIfSet(element, "readOnly", readOnly);
    setXmlTrueIfSet(element, "isDefault", isDefault);
}

std::string FontAndColorSchema::getElementName() const
{
    return entryElementName;
}
