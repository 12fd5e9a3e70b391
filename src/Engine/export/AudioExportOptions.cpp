#include "Engine/export/AudioExportOptions.h"

#include "core/SystemLocations.h"

namespace Options {

namespace {
const char* const formatSuffixes[AudioExportOptions::FormatCount] = {"wav", "flac", "mp3", "ogg", "m4a", "m4a", "opus"};
}

AudioExportOptions::AudioExportOptions()
{
    setExportPath(documentsFolder());
    fileType = suffixForFormat(format);
    fileTypes = allSuffixes();
    setBaseName(QStringLiteral("audio.") + fileType);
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

void AudioExportOptions::readXML(const XmlElement& element)
{
    ExportFileNames::readXML(element);
    readEnum(format, element.findAttribute("format"), FormatCount, Flac);
    readEnum(contentMode, element.findAttribute("contentMode"), 2, 0);
    getXmlInt(bitDepth, element, "bitDepth");
    getXmlInt(flacCompressionLevel, element, "flacCompressionLevel");
    readEnum(mp3Quality, element.findAttribute("mp3Quality"), 11, 1);
    getXmlInt(lossyBitrateKbps, element, "lossyBitrateKbps");
    fileType = suffixForFormat(format);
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
