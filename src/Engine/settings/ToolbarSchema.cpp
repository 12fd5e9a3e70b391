#include "Engine/settings/ToolbarSchema.h"

ToolbarSchema::~ToolbarSchema() = default;

void ToolbarSchema::readXML(const XmlElement& element)
{
    // The table stores the name; it is not part of what this record keeps.
    retained.retain(element, {"name", "readOnly", "isDefault"}, {"Toolbars"});
    table.readXML(element.findChild("Toolbars"));
    getXmlBool(readOnly, element, "readOnly");
    getXmlBool(isDefault, element, "isDefault");
}

void ToolbarSchema::writeXML(XmlElement element)
{
    retained.restore(element);
    table.writeXML(element.getOrCreateChild("Toolbars"));
    setXmlBool(element, "readOnly", readOnly);
    setXmlBool(element, "isDefault", isDefault);
}

std::string ToolbarSchema::getElementName() const
{
    return entryElementName;
}
