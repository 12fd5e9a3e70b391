#include "Engine/export/ExportFileNames.h"

#include "core/IOPaths.h"

#include <QDir>
#include <QFileInfo>

ExportFileNames::~ExportFileNames() = default;

void ExportFileNames::setExportPath(const QString& path)
{
    m_exportPath = QDir::fromNativeSeparators(path);
}

void ExportFileNames::setBaseName(const QString& name)
{
    m_baseName = name;
}

QString ExportFileNames::applySuffix(const QString& name) const
{
    if (fileType.isEmpty())
        return name;
    const QFileInfo info(name);
    if (info.completeBaseName().isEmpty())
        return QString();
    const QString suffix = info.suffix();
    if (suffix.compare(fileType, Qt::CaseInsensitive) == 0 || fileTypes.contains(suffix, Qt::CaseInsensitive))
        return name;
    bool extension = !suffix.isEmpty() && suffix.size() <= 4;
    bool hasLetter = false;
    for (const QChar c : suffix) {
        const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        extension = extension && (letter || digit);
        hasLetter = hasLetter || letter;
    }
    if (extension && hasLetter)
        return IO::withSuffix(name, fileType);
    return name + QLatin1Char('.') + fileType;
}

void ExportFileNames::readXML(const XmlElement& element)
{
    QString text;
    if (getXmlQString(text, element, "exportPath"))
        setExportPath(text);
    if (getXmlQString(text, element, "baseName"))
        setBaseName(text);
    getXmlBool(makeNamesUnique, element, "makeNamesUnique");
    getXmlBool(useRecordingFilename, element, "useRecordingFilename");
    getXmlBool(useRecordingFolder, element, "useRecordingFolder");
}

void ExportFileNames::writeXML(XmlElement element)
{
    setXmlString(element, "exportPath", m_exportPath.toStdString());
    setXmlString(element, "baseName", m_baseName.toStdString());
    setXmlBool(element, "makeNamesUnique", makeNamesUnique);
    setXmlBool(element, "useRecordingFilename", useRecordingFilename);
    setXmlBool(element, "useRecordingFolder", useRecordingFolder);
}

void ExportFileNames::readEnum(int& target, const XmlAttribute& attribute, int limit, int fallback)
{
    if (attribute.isNull()) {
        if (!LoadableFromXML::mergeMode)
            target = fallback;
        return;
    }
    if (attribute.isEmpty()) {
        target = fallback;
        return;
    }
    const int value = XmlValues::parseInt(attribute.value());
    target = (value >= 0 && value < limit) ? value : fallback;
}
