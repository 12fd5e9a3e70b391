#include "Engine/export/ProjectArchiveExportOptions.h"

namespace Options {

ProjectArchiveExportOptions::~ProjectArchiveExportOptions() = default;

void ProjectArchiveExportOptions::readXML(const XmlElement& element)
{
    (void)element;
}

void ProjectArchiveExportOptions::writeXML(XmlElement element)
{
    (void)element;
}

std::string ProjectArchiveExportOptions::getElementName() const
{
    return elementName;
}

} // namespace Options
