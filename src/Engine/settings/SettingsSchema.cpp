#include "Engine/settings/SettingsSchema.h"

#include "Engine/settings/SchemaManagerBase.h"

SettingsSchema::SettingsSchema()
    : contentDescriptions(contentKindCount)
{
}

SettingsSchema::~SettingsSchema() = default;

void SettingsSchema::readXML(const XmlElement& element)
{
    getXmlBool(readOnly, element, "readOnly");
    getXmlBool(isDefault, element, "isDefault");
    getXmlBool(isVisible, element, "isVisible");
    categorySource = element.findAttribute("category").value();
    descriptionSource = element.findAttribute("description").value();
    category = SchemaManagerBase::translateContentName(categorySource);
    description = SchemaManagerBase::translateContentName(descriptionSource);
}

void SettingsSchema::writeXML(XmlElement element)
{
    setXmlTrueIfSet(element, "readOnly", readOnly);
    setXmlTrueIfSet(element, "isDefault", isDefault);
    if (!isVisible)
        setXmlString(element, "isVisible", "false");
    setXmlStringIfNotEmpty(element, "category", category);
    setXmlStringIfNotEmpty(element, "description", description);
}

std::string SettingsSchema::getElementName() const
{
    return entryElementName;
}

void SettingsSchema::translateTexts()
{
    if (!descriptionSource.empty())
        description = SchemaManagerBase::translateContentName(descriptionSource);
    if (!categorySource.empty())
        category = SchemaManagerBase::translateContentName(categorySource);
}
