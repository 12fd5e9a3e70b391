#include "Engine/settings/SaveSelectedSchemaItems.h"

#include "Engine/settings/SchemaManagerBase.h"

#include <utility>

SaveSelectedSchemaItems::SaveSelectedSchemaItems(SchemaManagerBase* manager, std::vector<std::string> names)
    : manager(manager), names(std::move(names))
{
}

SaveSelectedSchemaItems::~SaveSelectedSchemaItems() = default;

void SaveSelectedSchemaItems::readXML(const XmlElement& element)
{
    (void)element;
}

void SaveSelectedSchemaItems::writeXML(XmlElement element)
{
    if (manager != nullptr)
        manager->writeSelectedSchemas(element, names);
}

std::string SaveSelectedSchemaItems::getElementName() const
{
    return manager != nullptr ? manager->getElementName() : LoadableFromXML::getElementName();
}
