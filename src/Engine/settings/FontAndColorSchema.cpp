#include "Engine/settings/FontAndColorSchema.h"

FontAndColorSchema::~FontAndColorSchema() = default;

void FontAndColorSchema::readXML(const XmlElement& element)
{
    // Both tables start from their defaults; a missing child leaves them so.
    colors.readXML(element.findChild("Colors"));
    fonts.readXML(element.findChild("Fonts"));
    getXmlBool(readOnly, element, "readOnly");
    getXmlBool(isDefault, element, "isDefault");

    bool isStandard = false;
    getXmlBool(isStandard, element, "isStandard");
    if (isStandard)
        ColorTable::defaultInstance() = colors;
}

void FontAndColorSchema::writeXML(XmlElement element)
{
    ColorTable::ColorTableInstance differences(true);
    differences.storeDifferencesFrom(colors);
    differences.writeXML(element.getOrCreateChild("Colors"));
    fonts.writeXML(element.getOrCreateChild("Fonts"));
    setXmlBool(element, "readOnly", readOnly);
    setXmlBool(element, "isDefault", isDefault);
}

std::string FontAndColorSchema::getElementName() const
{
    return entryElementName;
}

void FontAndColorSchema::resetToDefaults()
{
    colors = ColorTable::ColorTableInstance();
    fonts.resetToDefaults();
}
