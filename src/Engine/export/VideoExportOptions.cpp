#include "Engine/export/VideoExportOptions.h"

namespace Options {

VideoExportOptions::~VideoExportOptions() = default;

void VideoExportOptions::readXML(const XmlElement& element)
{
    (void)element;
}

void VideoExportOptions::writeXML(XmlElement element)
{
    (void)element;
}

std::string VideoExportOptions::getElementName() const
{
    return elementName;
}

} // namespace Options
