#include "Engine/settings/ToneGeneratorOptions.h"

namespace Options {

ToneGeneratorOptions::~ToneGeneratorOptions() = default;

void ToneGeneratorOptions::readXML(const XmlElement& element)
{
    SchemaBase::readXML(element);
}

void ToneGeneratorOptions::writeXML(XmlElement element)
{
    SchemaBase::writeXML(element);
}

std::string ToneGeneratorOptions::getElementName() const
{
    return entryElementName;
}

} // namespace Options
