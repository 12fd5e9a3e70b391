#include "Engine/export/ExportDataOptions.h"

#include "Engine/settings/XmlIntInRange.h"
#include "core/FrameNumberFormatter.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/SystemLocations.h"
#include "platform/xml/XmlValues.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace Options {

namespace {

const QString dataSuffix = QStringLiteral("xlsx");

// File names must read the same in every locale.
QString timeText(const FrameNumberFormatter& formatter, double seconds)
{
    return formatter.format(3, false, seconds).left(29).trimmed();
}

} // namespace

ExportDataOptions::ExportDataContext::ExportDataContext(FileSession* session, int start, int end, int rate)
    : ExportContext(session)
{
    setRange(start, end, rate);
}

ExportDataOptions::ExportDataContext::ExportDataContext(const QString& filePath, const QString& defaultFolder_,
                                                        int start, int end, int rate)
    : ExportContext(filePath, defaultFolder_)
{
    setRange(start, end, rate);
}

void ExportDataOptions::ExportDataContext::setRange(int start, int end, int rate)
{
    startFrame = start;
    endFrame = end;
    sampleRate = rate;
    startSeconds = rate > 0 ? double(start) / rate : 0.0;
    endSeconds = rate > 0 ? double(end) / rate : 0.0;
}

ExportDataOptions::ExportDataOptions()
{
    setExportPath(documentsFolder());
    setBaseName(QStringLiteral("dataExport"));
}

ExportDataOptions::~ExportDataOptions() = default;

void ExportDataOptions::clearContent()
{
    longTermContent = 0;
    shortTermContent = 0;
}

void ExportDataOptions::setNameFormat(int value)
{
    if (value >= 0 && value <= 2)
        nameFormat = value;
}

bool ExportDataOptions::hasContent() const
{
    return (useLongTermContent ? longTermContent : shortTermContent) != 0;
}

bool ExportDataOptions::isComplete() const
{
    return (longTermContent != 0 || shortTermContent != 0) && hasUsableTarget();
}

QString ExportDataOptions::rangeSuffix(int startFrame, int endFrame, int sampleRate) const
{
    if (longTermRange == 2)
        return QString();
    const long long middle = std::llround(startFrame + (double(endFrame) - startFrame) * 0.5);
    const int start = std::max(startFrame, 0);
    const int end = std::max(endFrame, 0);
    const double rate = sampleRate > 0 ? sampleRate : 1;
    if (nameFormat == 2) {
        FrameNumberFormatter formatter(true, false, end / rate);
        formatter.setLocale(QLocale::c());
        if (useLongTermContent)
            return QStringLiteral("-%1-%2").arg(timeText(formatter, start / rate), timeText(formatter, end / rate));
        return QStringLiteral("-%1").arg(timeText(formatter, middle / rate));
    }
    if (nameFormat == 1) {
        if (useLongTermContent)
            return QStringLiteral("-%1-%2").arg(start).arg(end);
        return QStringLiteral("-%1").arg(middle);
    }
    return QStringLiteral("_1");
}

QString ExportDataOptions::dataFilePath(const ExportDataContext& context, bool createFolder) const
{
    const QString folder = outputFolder(context);
    if (createFolder)
        IO::createParentFolder(folder);
    return IO::nextNumberedFileName(folder + baseNameFor(context) +
                                    rangeSuffix(context.startFrame, context.endFrame, context.sampleRate) +
                                    QLatin1Char('.') + dataSuffix);
}

ExportDataOptions::FilePaths ExportDataOptions::dataAndAudioFilePaths(const ExportDataContext& context) const
{
    FilePaths paths;
    paths.data = dataFilePath(context, true);
    if (!saveAudio)
        return paths;
    paths.audio = IO::withSuffix(paths.data, QStringLiteral("wav"));
    while (QFileInfo::exists(paths.audio)) {
        paths.data = IO::nextNumberedFileName(IO::withSuffix(IO::nextNumberedFileName(paths.audio), dataSuffix));
        paths.audio = IO::withSuffix(paths.data, QStringLiteral("wav"));
    }
    return paths;
}

void ExportDataOptions::readXML(const XmlElement& element)
{
    ExportFileNames::readXML(element);
    getXmlIntInRange(nameFormat, element, "nameFormat", 3, 2);
    getXmlBool(useLongTermContent, element, "useLongTermContent");
    getXmlInt(longTermContent, element, "longTermContent");
    getXmlInt(shortTermContent, element, "shortTermContent");
    getXmlIntInRange(longTermRange, element, "longTermRange", 3, 1);
    getXmlDouble(longTermTimeResolution, element, "longTermTimeResolution");
    getXmlBool(visibleFrequenciesOnly, element, "visibleFrequenciesOnly");
    getXmlBool(addChart, element, "addChart");
    getXmlBool(chartsUseCurrentScaleRanges, element, "chartsUseCurrentScaleRanges");
    getXmlIntInRange(chartSize, element, "chartSize", 3, 0);
    getXmlBool(saveAudio, element, "saveAudio");
    getXmlBool(joinAudio, element, "joinAudio");
}

void ExportDataOptions::writeXML(XmlElement element)
{
    ExportFileNames::writeXML(element);
    setXmlInt(element, "nameFormat", nameFormat);
    setXmlBool(element, "useLongTermContent", useLongTermContent);
    setXmlInt(element, "longTermContent", longTermContent);
    setXmlInt(element, "shortTermContent", shortTermContent);
    setXmlInt(element, "longTermRange", longTermRange);
    setXmlDouble(element, "longTermTimeResolution", longTermTimeResolution);
    setXmlBool(element, "visibleFrequenciesOnly", visibleFrequenciesOnly);
    setXmlBool(element, "addChart", addChart);
    setXmlBool(element, "chartsUseCurrentScaleRanges", chartsUseCurrentScaleRanges);
    setXmlInt(element, "chartSize", chartSize);
    setXmlBool(element, "saveAudio", saveAudio);
    setXmlBool(element, "joinAudio", joinAudio);
}

std::string ExportDataOptions::getElementName() const
{
    return elementName;
}

} // namespace Options
