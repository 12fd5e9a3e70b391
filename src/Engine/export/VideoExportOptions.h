#pragma once
// Options::VideoExportOptions: the settings record of the export of videos (element "VideoExport").
//
// The engine owns one, hands it out and adds it to the settings profiles. The export subsystem
// gives the record its fields; until then it reads and writes an element without attributes.
//
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"

#include <string>

namespace Options {

class VideoExportOptions : public LoadableFromXML
{
public:
    static constexpr const char* elementName = "VideoExport";

    VideoExportOptions() = default;
    ~VideoExportOptions() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;
};

} // namespace Options
