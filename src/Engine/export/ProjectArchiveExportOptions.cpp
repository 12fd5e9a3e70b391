#include "Engine/export/ProjectArchiveExportOptions.h"

#include "core/SystemLocations.h"
#include "platform/xml/XmlValues.h"

namespace Options {

ProjectArchiveExportOptions::ProjectArchiveExportOptions()
{
    setExportPath(documentsFolder());
    suffix = QStringLiteral("lmproj");
    acceptedSuffixes = {QStringLiteral("lmproj")};
    setBaseName(QStringLiteral("project"));
}

ProjectArchiveExportOptions::~ProjectArchiveExportOptions() = default;

void ProjectArchiveExportOptions::readXML(const XmlElement& element)
{
    ExportFileNames::readXML(element);
    getXmlBool(includeSourceMedia, element, "includeSourceMedia");
    getXmlBool(singleZipFile, element, "singleZipFile");
}

void ProjectArchiveExportOptions::writeXML(XmlElement element)
{
    ExportFileNames::writeXML(element);
    setXmlBool(element, "includeSourceMedia", includeSourceMedia);
    setXmlBool(element, "singleZipFile", singleZipFile);
}

std::string ProjectArchiveExportOptions::getElementName() const
{
    return elementName;
}

} // namespace Options
