#pragma once
// Options::ImageExportOptions: the screenshot and video-capture export settings.
//
// Element "ImageExport": the ExportFileNames attributes of the screenshots, then (defaults in
// brackets) captureCursor [false], exportVideo [false], includeMenu [false], child
// "lastRequestedSize" cx/cy [0, 0], sourceMode int 0..1 [0], sourceWindows unsigned [0],
// compressionLevel int [50], videoFrameRate double [30.0], videoResolution int 0..4 [0], child
// "customVideoSize" cx/cy [1920, 1080], videoRange int 0..2 [0], child "videoOutput" (the
// ExportFileNames of exported videos).
//
// videoResolution: 0 the size of what is captured, 1 1280x720, 2 1920x1080, 3 3840x2160,
// 4 customVideoSize.
//
// Screenshots: the user's pictures folder, base name "screenshot", type "png" of "png", "jpg",
// "jpeg", "webp". Videos: the movies folder, base name "video", type "mp4" of "mp4". A folder
// the system does not report stays empty.
//
// Reading does not reset the record: absent or empty attributes and absent children keep their
// values, except the enumerated ones (ExportFileNames::readEnum: out of range or empty gives 0;
// absent gives 0 unless LoadableFromXML::mergeMode is set).
// Threads: main thread only. The engine owns the process-wide instance.

#include "Engine/export/ExportFileNames.h"

#include <string>

namespace Options {

class ImageExportOptions : public ExportFileNames
{
public:
    /// A size in pixels (the "cx" and "cy" attributes of a size child).
    struct Size {
        long cx = 0;
        long cy = 0;
        bool operator==(const Size&) const = default;
    };

    bool captureCursor = false;
    bool exportVideo = false;
    bool includeMenu = false;
    Size lastRequestedSize;
    int sourceMode = 0;
    unsigned int sourceWindows = 0;
    int compressionLevel = 50;
    double videoFrameRate = 30.0;
    int videoResolution = 0;
    Size customVideoSize{1920, 1080};
    int videoRange = 0;
    ExportFileNames videoOutput;

    ImageExportOptions();
    ImageExportOptions(const ImageExportOptions&) = default;
    ImageExportOptions& operator=(const ImageExportOptions&) = default;
    ~ImageExportOptions() override;

    /// The size of exported video frames for a captured size: by videoResolution 1280x720,
    /// 1920x1080, 3840x2160, customVideoSize (4) or the captured size (0 and any other value);
    /// for the last two, width and height are rounded down to even numbers.
    Size getVideoSize(Size capturedSize) const;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;
};

} // namespace Options
