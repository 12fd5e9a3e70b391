#include "Engine/export/ExportFileNames.h"

#include "Engine/export/ExportFolders.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"

#include <QDir>
#include <QFileInfo>

ExportFileNames::ExportContext::ExportContext(FileSession* session)
{
    if (session == nullptr)
        return;
    std::string path = session->getFilePath();
    if (path.empty())
        path = session->getBaseName();
    *this = ExportContext(QString::fromStdString(path), session->getOptions().defaultRecordingFolder);
}

ExportFileNames::ExportContext::ExportContext(const QString& filePath, const QString& defaultFolder_)
    : baseName(QFileInfo(filePath).completeBaseName()), defaultFolder(defaultFolder_)
{
    const QString folderPart = QFileInfo(IO::normalizeSlashes(filePath)).path();
    if (folderPart.isEmpty() || folderPart == QLatin1String("."))
        folder = defaultFolder;
    else
        folder = IO::withTrailingSlash(IO::absoluteFilePath(folderPart));
}

ExportFileNames::ExportContext::~ExportContext() = default;

QString ExportFileNames::ExportContext::nameSuffix() const
{
    return QString();
}

ExportFileNames::~ExportFileNames() = default;

bool ExportFileNames::hasUsableTarget() const
{
    const bool folderOk = useRecordingFolder || (!m_exportPath.isEmpty() && QFileInfo::exists(m_exportPath));
    return folderOk && (useRecordingFilename || !m_baseName.isEmpty());
}

QString ExportFileNames::outputFolder(const ExportContext& context) const
{
    const QString requested = useRecordingFolder ? context.folder : m_exportPath;
    return IO::withTrailingSlash(IO::absoluteFilePath(resolveExportFolder(requested, context.defaultFolder)));
}

QString ExportFileNames::baseNameFor(const ExportContext& context) const
{
    return useRecordingFilename ? context.baseName : QFileInfo(m_baseName).completeBaseName();
}

QString ExportFileNames::fileNameFor(const ExportContext& context) const
{
    if (!useRecordingFilename)
        return applySuffix(m_baseName);
    return suffix.isEmpty() ? context.baseName : context.baseName + QLatin1Char('.') + suffix;
}

QString ExportFileNames::filePathFor(const ExportContext& context) const
{
    return outputFolder(context) + fileNameFor(context);
}

QString ExportFileNames::numberedFilePath(const ExportContext& context, bool createFolder) const
{
    const QString folder = outputFolder(context);
    if (createFolder)
        IO::createParentFolder(folder);
    return IO::nextNumberedFileName(folder + baseNameFor(context) + context.nameSuffix() + QLatin1Char('.') + suffix);
}

bool ExportFileNames::createOutputFolder(const ExportContext& context) const
{
    return IO::createParentFolder(filePathFor(context), true);
}

void ExportFileNames::setExportPath(const QString& path)
{
    m_exportPath = QDir::fromNativeSeparators(path);
}

void ExportFileNames::setBaseName(const QString& name)
{
    m_baseName = applySuffix(name);
}

QString ExportFileNames::applySuffix(const QString& name) const
{
    if (suffix.isEmpty())
        return name;
    const QFileInfo info(name);
    if (info.completeBaseName().isEmpty())
        return QString();
    const QString own = info.suffix();
    if (own.compare(suffix, Qt::CaseInsensitive) == 0 || acceptedSuffixes.contains(own, Qt::CaseInsensitive))
        return name;
    bool extension = !own.isEmpty() && own.size() <= 4;
    bool hasLetter = false;
    for (const QChar c : own) {
        const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        extension = extension && (letter || digit);
        hasLetter = hasLetter || letter;
    }
    if (extension && hasLetter)
        return IO::withSuffix(name, suffix);
    return name + QLatin1Char('.') + suffix;
}

void ExportFileNames::readXML(const XmlElement& element)
{
    QString text;
    if (getXmlQString(text, element, "exportPath"))
        setExportPath(text);
    // Stored as typed: the owning record may set its suffix only after reading.
    if (getXmlQString(text, element, "baseName"))
        m_baseName = text;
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
