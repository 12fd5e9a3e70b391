#include "Engine/settings/AnalyzerData.h"

namespace Options {

AnalyzerData::~AnalyzerData() = default;

void AnalyzerData::readXML(const XmlElement& element)
{
    SchemaBase::readXML(element);
}

void AnalyzerData::writeXML(XmlElement element)
{
    SchemaBase::writeXML(element);
}

std::string AnalyzerData::getElementName() const
{
    return entryElementName;
}

} // namespace Options
