#pragma once
// Options::ProjectArchiveExportOptions: the settings record of the export of project archives (element "ProjectArchiveExport").
//
// The engine owns one, hands it out and adds it to the settings profiles. The export subsystem
// gives the record its fields; until then it reads and writes an element without attributes.
//
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"

#include <string>

namespace Options {

class ProjectArchiveExportOptions : public LoadableFromXML
{
public:
    static constexpr const char* elementName = "ProjectArchiveExport";

    ProjectArchiveExportOptions() = default;
    ~ProjectArchiveExportOptions() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;
};

} // namespace Options
