#include "Engine/export/ExportFileNames.h"

#include <QDir>

ExportFileNames::~ExportFileNames() = default;

void ExportFileNames::setExportPath(const QString& path)
{
    m_exportPath = QDir::fromNativeSeparators(path);
}

void ExportFileNames::setBaseName(const QString& name)
{
    m_baseName = name;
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
