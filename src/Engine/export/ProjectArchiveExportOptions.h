#pragma once
// Options::ProjectArchiveExportOptions: the settings record of Save Project As (element
// "ProjectArchiveExport"): the remembered folder and name (ExportFileNames, suffix "lmproj") and
// whether the source media are copied into the project. `singleZipFile` is only stored and
// restored.
//
// Threads: main thread only.

#include "Engine/export/ExportFileNames.h"

#include <string>

namespace Options {

class ProjectArchiveExportOptions : public ExportFileNames
{
public:
    static constexpr const char* elementName = "ProjectArchiveExport";

    /// The export folder starts at the documents folder, the base name at "project.lmproj".
    ProjectArchiveExportOptions();
    ProjectArchiveExportOptions(const ProjectArchiveExportOptions&) = default;
    ProjectArchiveExportOptions& operator=(const ProjectArchiveExportOptions&) = default;
    ~ProjectArchiveExportOptions() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    bool includeSourceMedia = false;
    bool singleZipFile = false;
};

} // namespace Options
