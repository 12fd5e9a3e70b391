#include "Engine/settings/ToneGeneratorOptions.h"

namespace Options {

ToneGeneratorOptions::~ToneGeneratorOptions() = default;

void ToneGeneratorOptions::readXML(const XmlElement& element)
{
    // A table stores the name itself.
    retained.retain(element, {"name", "category", "description", "readOnly", "isDefault", "isVisible"}, {});
    SchemaBase::readXML(element);
}

void ToneGeneratorOptions::writeXML(XmlElement element)
{
    retained.restore(element);
    SchemaBase::writeXML(element);
}

std::string ToneGeneratorOptions::getElementName() const
{
    return entryElementName;
}

} // namespace Options
