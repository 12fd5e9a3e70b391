#include "Engine/settings/HotkeySchema.h"

HotkeySchema::~HotkeySchema() = default;

void HotkeySchema::readXML(const XmlElement& element)
{
    // The table stores the name; it is not part of what this record keeps.
    retained.retain(element, {"name", "readOnly", "isDefault"}, {"Hotkeys2"});
    const XmlElement keys = element.findChild("Hotkeys2");
    if (keys.isNull())
        table.clear();
    else
        table.readXML(keys);
    getXmlBool(readOnly, element, "readOnly");
    getXmlBool(isDefault, element, "isDefault");
}

void HotkeySchema::writeXML(XmlElement element)
{
    retained.restore(element);
    table.writeXML(element.getOrCreateChild("Hotkeys2"));
    setXmlBool(element, "readOnly", readOnly);
    setXmlBool(element, "isDefault", isDefault);
}

std::string HotkeySchema::getElementName() const
{
    return entryElementName;
}
