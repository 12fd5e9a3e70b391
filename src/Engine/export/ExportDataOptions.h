#pragma once
// Options::ExportDataOptions: the settings record of the export of analysis data to a spreadsheet
// (element "DataExport"): the remembered folder and name (ExportFileNames, no default suffix; data
// files are always ".xlsx") and the content and naming settings.
//
// Stored after the file-name part: nameFormat, longTermRange and chartSize are range-checked (an
// out-of-range or empty value gives the default; a missing one resets it except while settings are
// merged); the others keep their value when missing or empty.
//
// Threads: main thread only.

#include "Engine/export/ExportFileNames.h"

#include <string>

namespace Options {

class ExportDataOptions : public ExportFileNames
{
public:
    static constexpr const char* elementName = "DataExport";

    /// The exported range of a recording, with its times.
    class ExportDataContext : public ExportFileNames::ExportContext
    {
    public:
        ExportDataContext(FileSession* session, int startFrame, int endFrame, int sampleRate);
        ExportDataContext(const QString& filePath, const QString& defaultFolder, int startFrame, int endFrame,
                          int sampleRate);

        int startFrame = 0;
        int endFrame = 0;
        int sampleRate = 0;
        /// The range ends in seconds; both 0 when the sample rate is not positive.
        double startSeconds = 0.0;
        double endSeconds = 0.0;

    private:
        void setRange(int start, int end, int rate);
    };

    struct FilePaths
    {
        QString data;
        /// Empty unless saveAudio is set.
        QString audio;
    };

    /// The export folder starts at the documents folder, the base name at "dataExport".
    ExportDataOptions();
    ExportDataOptions(const ExportDataOptions&) = default;
    ExportDataOptions& operator=(const ExportDataOptions&) = default;
    ~ExportDataOptions() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    void clearContent();
    /// Ignored outside 0 to 2.
    void setNameFormat(int value);
    /// The content set of the chosen kind is not empty.
    bool hasContent() const;
    /// Either content set is not empty and hasUsableTarget.
    bool isComplete() const;
    /// The text naming the exported range: "-start-end" or "-middle" as times (nameFormat 2) or
    /// frames (1), "_1" for nameFormat 0, empty for longTermRange 2.
    QString rangeSuffix(int startFrame, int endFrame, int sampleRate) const;
    /// outputFolder (created when asked) + baseNameFor + rangeSuffix + ".xlsx", made unique.
    QString dataFilePath(const ExportDataContext& context, bool createFolder) const;
    /// The data path and, with saveAudio, a free ".wav" path beside it.
    FilePaths dataAndAudioFilePaths(const ExportDataContext& context) const;

    /// 0 "_1", 1 frames, 2 times.
    int nameFormat = 2;
    bool useLongTermContent = true;
    int longTermContent = 0;
    int shortTermContent = 0;
    /// 2 adds no range to the file name.
    int longTermRange = 1;
    double longTermTimeResolution = 12.0;
    bool visibleFrequenciesOnly = true;
    bool addChart = true;
    bool chartsUseCurrentScaleRanges = true;
    int chartSize = 0;
    bool saveAudio = false;
    bool joinAudio = false;
};

} // namespace Options
