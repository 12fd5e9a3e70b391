#include "Engine/export/AudioExportOptions.h"

namespace Options {

AudioExportOptions::~AudioExportOptions() = default;

void AudioExportOptions::readXML(const XmlElement& element)
{
    (void)element;
}

void AudioExportOptions::writeXML(XmlElement element)
{
    (void)element;
}

std::string AudioExportOptions::getElementName() const
{
    return elementName;
}

} // namespace Options
