#include "Engine/settings/SchemaBase.h"

#include "Engine/settings/SchemaManagerBase.h"
#include "core/SettingsLoadingFlag.h"

SchemaBase::~SchemaBase() = default;

void SchemaBase::readXML(const XmlElement& element)
{
    if (isSettingsLoading()) {
        getXmlNonEmptyString(category, element, "category");
        getXmlNonEmptyString(description, element, "description");
        categorySource = category;
        descriptionSource = description;
    } else {
        categorySource = element.findAttribute("category").value();
        descriptionSource = element.findAttribute("description").value();
        category = SchemaManagerBase::translateContentName(categorySource);
        description = SchemaManagerBase::translateContentName(descriptionSource);
    }
    getXmlBool(readOnly, element, "readOnly");
    getXmlBool(isDefault, element, "isDefault");
    isVisible = true;
    getXmlBool(isVisible, element, "isVisible");
}

void SchemaBase::writeXML(XmlElement element)
{
    setXmlStringIfNotEmpty(element, "category", category);
    setXmlStringIfNotEmpty(element, "description", description);
    setXmlTrueIfSet(element, "readOnly", readOnly);
    setXmlTrueIfSet(element, "isDefault", isDefault);
    if (!isVisible)
        setXmlString(element, "isVisible", "false");
}

void SchemaBase::translateTexts()
{
    if (!categorySource.empty())
        category = SchemaManagerBase::translateContentName(categorySource);
    if (!descriptionSource.empty())
        description = SchemaManagerBase::translateContentName(descriptionSource);
}
