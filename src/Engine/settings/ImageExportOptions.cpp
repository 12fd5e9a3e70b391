#include "Engine/settings/ImageExportOptions.h"

#include "core/SystemLocations.h"

namespace ImageExportOptionsImpl {

Options::ImageExportOptions::Size readSize(const XmlElement& element, Options::ImageExportOptions::Size size)
{
    getXmlSize(element, size.cx, size.cy);
    return size;
}

// Video encoders take even frame sizes only.
Options::ImageExportOptions::Size evenSize(Options::ImageExportOptions::Size size)
{
    return {size.cx & ~1L, size.cy & ~1L};
}

} // namespace ImageExportOptionsImpl

namespace Options {

ImageExportOptions::ImageExportOptions()
{
    setExportPath(picturesFolder());
    setBaseName(QStringLiteral("screenshot"));
    suffix = QStringLiteral("png");
    acceptedSuffixes = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("webp")};

    videoOutput.setExportPath(moviesFolder());
    videoOutput.setBaseName(QStringLiteral("video"));
    videoOutput.suffix = QStringLiteral("mp4");
    videoOutput.acceptedSuffixes = {QStringLiteral("mp4")};
}

ImageExportOptions::~ImageExportOptions() = default;

ImageExportOptions::Size ImageExportOptions::getVideoSize(Size capturedSize) const
{
    switch (videoResolution) {
    case 1:
        return {1280, 720};
    case 2:
        return {1920, 1080};
    case 3:
        return {3840, 2160};
    case 4:
        return ImageExportOptionsImpl::evenSize(customVideoSize);
    default:
        return ImageExportOptionsImpl::evenSize(capturedSize);
    }
}

void ImageExportOptions::readXML(const XmlElement& element)
{
    ExportFileNames::readXML(element);
    getXmlBool(captureCursor, element, "captureCursor");
    getXmlBool(exportVideo, element, "exportVideo");
    getXmlBool(includeMenu, element, "includeMenu");
    lastRequestedSize = ImageExportOptionsImpl::readSize(element.findChild("lastRequestedSize"), lastRequestedSize);
    readEnum(sourceMode, element.findAttribute("sourceMode"), 2, 0);
    getXmlUnsigned(sourceWindows, element, "sourceWindows");
    getXmlInt(compressionLevel, element, "compressionLevel");
    getXmlDouble(videoFrameRate, element, "videoFrameRate");
    readEnum(videoResolution, element.findAttribute("videoResolution"), 5, 0);
    customVideoSize = ImageExportOptionsImpl::readSize(element.findChild("customVideoSize"), customVideoSize);
    readEnum(videoRange, element.findAttribute("videoRange"), 3, 0);
    if (const XmlElement output = element.findChild("videoOutput"))
        videoOutput.readXML(output);
}

void ImageExportOptions::writeXML(XmlElement element)
{
    ExportFileNames::writeXML(element);
    setXmlBool(element, "captureCursor", captureCursor);
    setXmlBool(element, "exportVideo", exportVideo);
    setXmlBool(element, "includeMenu", includeMenu);
    setXmlSize(element.getOrCreateChild("lastRequestedSize"), lastRequestedSize.cx, lastRequestedSize.cy);
    setXmlInt(element, "sourceMode", sourceMode);
    setXmlUnsigned(element, "sourceWindows", sourceWindows);
    setXmlInt(element, "compressionLevel", compressionLevel);
    setXmlDouble(element, "videoFrameRate", videoFrameRate);
    setXmlInt(element, "videoResolution", videoResolution);
    setXmlSize(element.getOrCreateChild("customVideoSize"), customVideoSize.cx, customVideoSize.cy);
    setXmlInt(element, "videoRange", videoRange);
    videoOutput.writeXML(element.getOrCreateChild("videoOutput"));
}

std::string ImageExportOptions::getElementName() const
{
    return "ImageExport";
}

} // namespace Options
