#pragma once
// SaveSchemaDialog: the modal dialog through which every schema editor names a schema -- to save
// the current settings as a schema ("Save Profile"), to rename or copy the current schema
// ("Rename / Copy Profile") or to create a new one ("Create New Profile"). It asks for a name, a
// description and a category, offers "overwrite existing" and "set as new Vowel Chart Profile"
// where the caller allows them, lets the user choose between Rename and Copy, and can export the
// schema being saved to a settings file of its own.
//
// The dialog changes no schema table: the caller reads the answers after exec() returned Accepted
// (getName, getDescription, getCategory, isOverwriteExisting, isSetAsDefaultVowelChartProfile,
// saveAction) and applies them itself. It does not check the name either (the table refuses an
// empty one).
//
// Export ("Export to file", shown only with an export source): asks for a path below the folder
// last used (QSettings "SaveSchemaDialog-lastDir"), writes the dialog's description and category
// into the export source, and saves a settings document holding the table element with that one
// schema. A write failure is shown in an "Error" box; the export never closes the dialog.
//
// Threads: GUI thread only.
#include <QDialog>
#include <QStringList>

#include <functional>
#include <string>

class LoadableFromXML;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SchemaManagerBase;

/// The extension of settings files and single-schema exports (compare ignoring case).
extern const QString settingsFileExtension;

class SaveSchemaDialog : public QDialog
{
    Q_OBJECT
public:
    enum SaveAction { NoAction = 0, RenameAction = 1, CopyAction = 2 };

    /// `name`, `description` and `category` are UTF-8 (null reads as empty). `categories` are the
    /// category choices (may be null); `infoText` is shown above the fields (null hides it).
    /// `manager` and `exportSource` serve only the export (null source: no export button); neither
    /// is owned.
    SaveSchemaDialog(const char* name, const char* description, const char* category, bool allowOverwrite,
                     bool allowRename, bool showDetails, bool offerVowelChartProfile, QWidget* parent,
                     SchemaManagerBase* manager, LoadableFromXML* exportSource, const QStringList* categories,
                     const QString* infoText);
    ~SaveSchemaDialog() override;

    /// Titles a dialog "Create New Profile" (createNew) or "Rename / Copy Profile".
    static void setTitleForMode(QWidget* dialog, bool createNew);
    /// The file-dialog filter of settings files: "Lumarel Settings (*.lmxp);;All Files (*.*)".
    static QString settingsFileFilter();

    /// How the export writes the typed description and category into the export source (its shown
    /// and stored forms); without it the source is exported as it is.
    using ExportTextsWriter = std::function<void(const std::string& description, const std::string& category)>;
    void setExportTextsWriter(ExportTextsWriter writer) { m_exportTextsWriter = std::move(writer); }

    QString getName() const;
    QString getDescription() const;
    QString getCategory() const;
    bool isOverwriteExisting() const;
    bool isSetAsDefaultVowelChartProfile() const;

    bool allowOverwrite = false;
    bool offerVowelChartProfile = false;
    bool allowRename = false;
    /// RenameAction or CopyAction after exec (NoAction only if neither button is checked).
    int saveAction = NoAction;
    SchemaManagerBase* manager = nullptr;
    LoadableFromXML* exportSource = nullptr;

    // The form's controls (object names as their member names).
    QLabel* m_titleLabel = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* m_schemaName = nullptr;
    QLabel* m_descriptionLabel = nullptr;
    QLineEdit* m_schemaDescription = nullptr;
    QLabel* m_categoryLabel = nullptr;
    QComboBox* m_category = nullptr;
    QWidget* overwritePanel = nullptr;
    QCheckBox* m_overwriteExistingControl = nullptr;
    QCheckBox* m_setAsDefaultVowelChartProfile = nullptr;
    QGroupBox* m_groupBox = nullptr;
    QRadioButton* m_renameAction = nullptr;
    QRadioButton* m_copyAction = nullptr;
    QPushButton* m_exportToFileButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    // Handlers of the buttons.
    /// Accepts when Rename or Copy is chosen; otherwise asks for a choice and stays open.
    void onAccept();
    /// Exports the schema to a file of the user's choice; the dialog stays open.
    void exportToFile();

protected:
    /// Called once by the constructor: sets the controls from the options.
    virtual void initControls();

private:
    void buildForm();
    void retranslateForm();

    ExportTextsWriter m_exportTextsWriter;
};
