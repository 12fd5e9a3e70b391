#include "Engine/settings/HotkeySchema.h"

HotkeySchema::~HotkeySchema() = default;

void HotkeySchema::readXML(const XmlElement& element)
{
    getXmlBool(readOnly, element, "readOnly");
    getXmlBool(isDefault, element, "isDefault");
}

void HotkeySchema::writeXML(XmlElement element)
{
    setXmlTrueIfSet(element, "readOnly", readOnly);
    setXmlTrueIfSet(element, "isDefault", isDefault);
}

std::string HotkeySchema::getElementName() const
{
    return entryElementName;
}
