#include "Engine/export/AudioExportOptions.h"

#include "core/SystemLocations.h"

namespace Options {

namespace {
const char* const formatSuffixes[AudioExportOptions::FormatCount] = {"wav", "flac", "mp3", "ogg", "m4a", "m4a", "opus"};
}

AudioExportOptions::AudioExportOptions()
{
    setExportPath(documentsFolder());
    suffix = suffixForFormat(format);
    acceptedSuffixes = allSuffixes();
    setBaseName(QStringLiteral("audio"));
}

AudioExportOptions::~AudioExportOptions() = default;

QString AudioExportOptions::suffixForFormat(int value)
{
    if (value < 0 || value >= FormatCount)
        return QStringLiteral("flac");
    return QString::fromLatin1(formatSuffixes[value]);
}

QStringList AudioExportOptions::allSuffixes()
{
    QStringList suffixes;
    for (const char* suffix : formatSuffixes) {
        const QString text = QString::fromLatin1(suffix);
        if (!suffixes.contains(text))
            suffixes << text;
    }
    return suffixes;
}

bool AudioExportOptions::isLossyFormat(int value)
{
    return value == Mp3 || value == Ogg || value == Aac || value == Opus || value > Opus;
}

QStringList AudioExportOptions::ffmpegCodecArguments() const
{
    if (format == Aac)
        return {QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"),
                QStringLiteral("%1k").arg(lossyBitrateKbps)};
    if (format == Alac)
        return {QStringLiteral("-c:a"), QStringLiteral("alac")};
    return {};
}

void AudioExportOptions::readXML(const XmlElement& element)
{
    ExportFileNames::readXML(element);
    readEnum(format, element.findAttribute("format"), FormatCount, Flac);
    readEnum(contentMode, element.findAttribute("contentMode"), 2, 0);
    getXmlInt(bitDepth, element, "bitDepth");
    getXmlInt(flacCompressionLevel, element, "flacCompressionLevel");
    readEnum(mp3Quality, element.findAttribute("mp3Quality"), 11, 1);
    getXmlInt(lossyBitrateKbps, element, "lossyBitrateKbps");
    suffix = suffixForFormat(format);
}

void AudioExportOptions::writeXML(XmlElement element)
{
    ExportFileNames::writeXML(element);
    setXmlInt(element, "format", format);
    setXmlInt(element, "contentMode", contentMode);
    setXmlInt(element, "bitDepth", bitDepth);
    setXmlInt(element, "flacCompressionLevel", flacCompressionLevel);
    setXmlInt(element, "mp3Quality", mp3Quality);
    setXmlInt(element, "lossyBitrateKbps", lossyBitrateKbps);
}

std::string AudioExportOptions::getElementName() const
{
    return elementName;
}

} // namespace Options
