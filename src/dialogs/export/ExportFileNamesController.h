#pragma once
// ExportFileNamesController: drives the output-file controls of an export dialog (folder box with
// its browse button and "use location of current recording", file name field with its browse
// button and "use name of current recording") and keeps them in step with the dialog's working
// export record: derives folder and name from a session, checks the target before an export,
// stores the controls into the record and remembers recent folders.
//
// The controls, the record and the recent-folder list belong to the dialog and must outlive the
// controller (a child of the dialog). `updating` and signal blocking keep the controller's own
// writes from being taken for the user's edits.
//
// Threads: GUI thread only.
#include <QObject>
#include <QString>
#include <QStringList>

class ExportFileNames;
class FileSession;
class QAbstractButton;
class QComboBox;
class QLineEdit;
class RecentItemsList;

class ExportFileNamesController : public QObject
{
    Q_OBJECT
public:
    /// `kind` is the translated word for what is exported ("audio"), used in the tool tips. Sets
    /// the record's file type and allowed types to `suffix` and `acceptedSuffixes`.
    ExportFileNamesController(QObject* dialog, QComboBox* folderBox, QAbstractButton* browseFolderButton,
                              QAbstractButton* useRecordingFolderCheck, QWidget* openFolderCheck,
                              QLineEdit* fileNameEdit, QAbstractButton* browseFileButton,
                              QAbstractButton* useRecordingNameCheck, ExportFileNames* record,
                              RecentItemsList* recentFolders, const QString& suffix,
                              const QStringList& acceptedSuffixes, const QString& saveFilter, const QString& kind);

    /// Connects the controls and sets the two "use ... of current recording" boxes from the record.
    void connectControls();
    /// Appends the recent folders (newest first) to the folder box's list.
    void fillRecentFolders();
    void updateFolderFromSession(FileSession* session);
    void updateFileNameFromSession(FileSession* session);
    /// Shows the record's name (with its suffix) unless the name follows the recording.
    void syncFileName();
    /// The checks before an export; shows a warning ("Error") and answers false on the first
    /// refusal. Creates a missing folder once the folder itself is acceptable.
    bool checkTarget(const QString& folderMissingText, const QString& nameMissingText);
    void storeToRecord();
    void rememberFolder();
    /// Folder and name joined, absolute, forward slashes; nothing is checked.
    QString outputPath() const;
    void setFormat(const QString& suffix, const QStringList& acceptedSuffixes, const QString& saveFilter);
    /// A new output format: the name takes the new suffix in place of whatever it had.
    void setSuffix(const QString& suffix);
    /// The entry of the save filter that offers the suffix (any case); empty when none does.
    QString filterForSuffix(const QString& suffix) const;

signals:
    /// fromRecordingOption: the user clicked "use name of current recording".
    void fileNameChanged(bool fromRecordingOption = false);
    /// fromRecordingOption: the user clicked "use location of current recording".
    void outputFolderChanged(bool fromRecordingOption = false);

private:
    QWidget* parentWidget() const;
    void browseFolder();
    void browseFile();
    void setFolderText(const QString& text);
    void setNameText(const QString& text);

    QComboBox* folderBox;
    QAbstractButton* browseFolderButton;
    QAbstractButton* useRecordingFolderCheck;
    QWidget* openFolderCheck;
    QLineEdit* fileNameEdit;
    QAbstractButton* browseFileButton;
    QAbstractButton* useRecordingNameCheck;
    ExportFileNames* record;
    RecentItemsList* recentFolders;
    QString suffix;
    QStringList acceptedSuffixes;
    QString saveFilter;
    bool updating = false;
};
