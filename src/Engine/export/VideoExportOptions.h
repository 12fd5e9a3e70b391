#pragma once
// Options::VideoExportOptions: the settings record of the export of videos (element
// "VideoExport"): the remembered folder and name (ExportFileNames, suffix "mp4") and the video
// settings the video export window edits.
//
// Stored attributes after the file-name part: resolution, quality, audioCodec and contentMode are
// range-checked (an out-of-range or empty value gives the default; a missing one resets it except
// while settings are merged); frameRate, includeAudio and audioBitrateKbps keep their value when
// missing or empty; the custom size is the child element "customSize" with "cx" and "cy".
//
// Threads: main thread only.

#include "Engine/export/ExportFileNames.h"

#include <QSize>

#include <string>

namespace Options {

class VideoExportOptions : public ExportFileNames
{
public:
    static constexpr const char* elementName = "VideoExport";

    enum Resolution : int
    {
        SameAsSource = 0,
        Hd720,
        FullHd1080,
        Uhd2160,
        Custom,
        ResolutionCount
    };

    struct CustomSize
    {
        long long cx = 1920;
        long long cy = 1080;
    };

    /// The export folder starts at the documents folder, the base name at "video.mp4".
    VideoExportOptions();
    VideoExportOptions(const VideoExportOptions&) = default;
    VideoExportOptions& operator=(const VideoExportOptions&) = default;
    ~VideoExportOptions() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    /// (0, 720), (0, 1080), (0, 2160), the custom size with even sides, else (0, 0). A width of 0
    /// follows the source's aspect ratio; (0, 0) is the source size.
    QSize targetSize() const;

    int resolution = SameAsSource;
    CustomSize customSize;
    /// Frames per second; 0 or less keeps the source's rate.
    double frameRate = 0.0;
    /// 0 Low, 1 Medium, 2 High, 3 Very High.
    int quality = 2;
    bool includeAudio = true;
    /// 0 AAC, 1 ALAC.
    int audioCodec = 0;
    int audioBitrateKbps = 192;
    /// 0: the edited video as saved; 1: as heard during playback.
    int contentMode = 0;
};

} // namespace Options
