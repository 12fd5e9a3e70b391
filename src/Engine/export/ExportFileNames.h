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
// ExportContext describes the recording an export is made from; with the record it gives the output
// folder and file name. Every folder passes through resolveExportFolder, so an unusable folder
// never fails an export by itself.
//
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"

#include <QString>
#include <QStringList>

class FileSession;

class ExportFileNames : public LoadableFromXML
{
public:
    /// The recording an export is made from: copies of its folder and name, never the session.
    class ExportContext
    {
    public:
        /// All texts empty when there is no session; otherwise as from the session's file path
        /// (its document name when it has no path) with its default recording folder.
        explicit ExportContext(FileSession* session);
        /// `folder` is the path's absolute folder with a trailing "/", or `defaultFolder` when
        /// the path has no folder part.
        ExportContext(const QString& filePath, const QString& defaultFolder);
        ExportContext(const ExportContext&) = default;
        ExportContext& operator=(const ExportContext&) = default;
        virtual ~ExportContext();

        /// Inserted between the base name and the suffix by numberedFilePath.
        virtual QString nameSuffix() const;

        QString folder;
        QString baseName;
        QString defaultFolder;
    };

    /// The default suffix of exported files, without the dot (e.g. "png"); empty: names are kept.
    QString suffix;
    /// Suffixes a typed name may keep.
    QStringList acceptedSuffixes;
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
    /// Stores the name with applySuffix.
    void setBaseName(const QString& name);

    /// The name with the file type applied: kept when its suffix is the file type or one of the
    /// allowed types (any case); a short extension (1 to 4 letters or digits, one letter at least)
    /// is replaced; anything else gets ".<type>" appended. Empty when the name has no base name;
    /// unchanged when there is no file type.
    QString applySuffix(const QString& name) const;
    /// The stored base name with applySuffix.
    QString fileNameWithSuffix() const { return applySuffix(m_baseName); }

    /// (useRecordingFolder or an existing exportPath) and (useRecordingFilename or a base name).
    bool hasUsableTarget() const;
    /// The recording's folder or exportPath, through resolveExportFolder with the context's
    /// default folder; absolute, forward slashes, trailing "/".
    QString outputFolder(const ExportContext& context) const;
    /// The recording's base name, or the complete base name of the stored name.
    QString baseNameFor(const ExportContext& context) const;
    /// The recording's base name with the suffix, or the stored name with applySuffix.
    QString fileNameFor(const ExportContext& context) const;
    QString filePathFor(const ExportContext& context) const;
    /// outputFolder (created first when asked) + baseNameFor + the context's nameSuffix + suffix,
    /// made unique with IO::nextNumberedFileName.
    QString numberedFilePath(const ExportContext& context, bool createFolder) const;
    /// Creates the folder of filePathFor; true when it exists and is writable afterwards.
    bool createOutputFolder(const ExportContext& context) const;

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
