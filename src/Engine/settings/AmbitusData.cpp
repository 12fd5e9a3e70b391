#include "Engine/settings/AmbitusData.h"

#include "Engine/settings/SchemaManagerBase.h"

namespace Options {

AmbitusData::~AmbitusData() = default;

void AmbitusData::readXML(const XmlElement& element)
{
    categorySource = element.findAttribute("category").value();
    descriptionSource = element.findAttribute("description").value();
    category = SchemaManagerBase::translateContentName(categorySource);
    description = SchemaManagerBase::translateContentName(descriptionSource);
    getXmlBool(readOnly, element, "readOnly");
    getXmlBool(isDefault, element, "isDefault");
    getXmlBool(isVisible, element, "isVisible");
}

void AmbitusData::writeXML(XmlElement element)
{
    setXmlStringIfNotEmpty(element, "category", category);
    setXmlStringIfNotEmpty(element, "description", description);
    setXmlTrueIfSet(element, "readOnly", readOnly);
    setXmlTrueIfSet(element, "isDefault", isDefault);
    if (!isVisible)
        setXmlString(element, "isVisible", "false");
}

std::string AmbitusData::getElementName() const
{
    return entryElementName;
}

void AmbitusData::retranslate()
{
    if (!categorySource.empty())
        category = SchemaManagerBase::translateContentName(categorySource);
    if (!descriptionSource.empty())
        description = SchemaManagerBase::translateContentName(descriptionSource);
}

} // namespace Options
