#include "Engine/settings/SaveNamedSchema.h"

#include "Engine/settings/SchemaManagerBase.h"

#include <utility>

SaveNamedSchema::SaveNamedSchema(SchemaManagerBase* manager, std::string name, const LoadableFromXML* schema)
    : manager(manager), name(std::move(name)), schema(schema)
{
}

SaveNamedSchema::~SaveNamedSchema() = default;

void SaveNamedSchema::readXML(const XmlElement& element)
{
    (void)element;
}

void SaveNamedSchema::writeXML(XmlElement element)
{
    if (manager != nullptr && schema != nullptr)
        manager->writeNamedSchema(element, name, *schema);
}

std::string SaveNamedSchema::getElementName() const
{
    return manager != nullptr ? manager->getElementName() : LoadableFromXML::getElementName();
}
