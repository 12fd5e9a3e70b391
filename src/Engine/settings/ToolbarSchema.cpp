#include "Engine/settings/ToolbarSchema.h"

ToolbarSchema::~ToolbarSchema() = default;

void ToolbarSchema::readXML(const XmlElement& element)
{
    getXmlBool(readOnly, element, "readOnly");
    getXmlBool(isDefault, element, "isDefault");
}

void ToolbarSchema::writeXML(XmlElement element)
{
    setXmlTrueIfSet(element, "readOnly", readOnly);
    setXmlTrueIfSet(element, "isDefault", isDefault);
}

std::string ToolbarSchema::getElementName() const
{
    return entryElementName;
}
