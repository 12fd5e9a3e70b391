#include "Engine/export/ExportDataOptions.h"

namespace Options {

ExportDataOptions::~ExportDataOptions() = default;

void ExportDataOptions::readXML(const XmlElement& element)
{
    (void)element;
}

void ExportDataOptions::writeXML(XmlElement element)
{
    (void)element;
}

std::string ExportDataOptions::getElementName() const
{
    return elementName;
}

} // namespace Options
