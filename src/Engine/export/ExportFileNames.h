#pragma once
// ExportFileNames: the file-name part shared by the export option records: the export folder, the
// base name of exported files, the file type with the types allowed for it, and three naming
// switches.
//
// Persisted on the owning record's element (or an element of its own) as the attributes, in this
// order: "exportPath", "baseName" (each read only when present and not empty), "makeNamesUnique",
// "useRecordingFilename", "useRecordingFolder" (bools; absent or empty keeps the value).
// The file type and the allowed types are not persisted: the owning record sets them.
//
// Defaults: empty export path and base name, no file type, no allowed types, the three switches on.
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"

#include <QString>
#include <QStringList>

class ExportFileNames : public LoadableFromXML
{
public:
    /// The file type of exported files (a suffix without the dot, e.g. "png").
    QString fileType;
    /// The file types the owner allows.
    QStringList fileTypes;
    bool makeNamesUnique = true;
    bool useRecordingFilename = true;
    bool useRecordingFolder = true;

    ExportFileNames() = default;
    ExportFileNames(const ExportFileNames&) = default;
    ExportFileNames& operator=(const ExportFileNames&) = default;
    ~ExportFileNames() override;

    const QString& getExportPath() const { return m_exportPath; }
    /// Stores the folder with forward slashes.
    void setExportPath(const QString& path);
    const QString& getBaseName() const { return m_baseName; }
    /// Stores the base name of exported files.
    void setBaseName(const QString& name);

    /// The name with the file type applied: kept when its suffix is the file type or one of the
    /// allowed types (any case); a short extension (1 to 4 letters or digits, one letter at least)
    /// is replaced; anything else gets ".<type>" appended. Empty when the name has no base name;
    /// unchanged when there is no file type.
    QString applySuffix(const QString& name) const;
    /// The stored base name with applySuffix.
    QString fileNameWithSuffix() const { return applySuffix(m_baseName); }

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;

    /// The enumerated-attribute reader of the export records: absent gives `fallback` unless
    /// LoadableFromXML::mergeMode is set (then the target is unchanged); an empty value gives
    /// `fallback`; otherwise the value when 0 <= value < limit, else `fallback`.
    static void readEnum(int& target, const XmlAttribute& attribute, int limit, int fallback);

private:
    QString m_exportPath;
    QString m_baseName;
};
