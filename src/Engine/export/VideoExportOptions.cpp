#include "Engine/export/VideoExportOptions.h"

#include "Engine/settings/XmlIntInRange.h"
#include "core/SystemLocations.h"
#include "platform/xml/XmlValues.h"

namespace Options {

VideoExportOptions::VideoExportOptions()
{
    setExportPath(documentsFolder());
    suffix = QStringLiteral("mp4");
    acceptedSuffixes = {QStringLiteral("mp4")};
    setBaseName(QStringLiteral("video"));
}

VideoExportOptions::~VideoExportOptions() = default;

QSize VideoExportOptions::targetSize() const
{
    switch (resolution) {
    case Hd720:
        return {0, 720};
    case FullHd1080:
        return {0, 1080};
    case Uhd2160:
        return {0, 2160};
    case Custom:
        return {static_cast<int>(customSize.cx & ~1LL), static_cast<int>(customSize.cy & ~1LL)};
    default:
        return {0, 0};
    }
}

void VideoExportOptions::readXML(const XmlElement& element)
{
    ExportFileNames::readXML(element);
    getXmlIntInRange(resolution, element, "resolution", ResolutionCount, SameAsSource);
    const XmlElement size = element.findChild("customSize");
    if (!size.isNull()) {
        getXmlInt64(customSize.cx, size, "cx");
        getXmlInt64(customSize.cy, size, "cy");
    }
    getXmlDouble(frameRate, element, "frameRate");
    getXmlIntInRange(quality, element, "quality", 4, 2);
    getXmlBool(includeAudio, element, "includeAudio");
    getXmlIntInRange(audioCodec, element, "audioCodec", 2, 0);
    getXmlInt(audioBitrateKbps, element, "audioBitrateKbps");
    getXmlIntInRange(contentMode, element, "contentMode", 2, 0);
}

void VideoExportOptions::writeXML(XmlElement element)
{
    ExportFileNames::writeXML(element);
    setXmlInt(element, "resolution", resolution);
    XmlElement size = element.findChild("customSize");
    if (size.isNull())
        size = element.appendChild("customSize");
    setXmlInt64(size, "cx", customSize.cx);
    setXmlInt64(size, "cy", customSize.cy);
    setXmlDouble(element, "frameRate", frameRate);
    setXmlInt(element, "quality", quality);
    setXmlBool(element, "includeAudio", includeAudio);
    setXmlInt(element, "audioCodec", audioCodec);
    setXmlInt(element, "audioBitrateKbps", audioBitrateKbps);
    setXmlInt(element, "contentMode", contentMode);
}

std::string VideoExportOptions::getElementName() const
{
    return elementName;
}

} // namespace Options
