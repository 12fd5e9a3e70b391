#include "dialogs/export/ExportFileNamesController.h"

#include "Engine/export/ExportFileNames.h"
#include "Engine/export/ExportFolders.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/RecentItemsList.h"
#include "dialogs/export/SaveFileName.h"
#include "views/framework/PlainTextMessageBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalBlocker>

ExportFileNamesController::ExportFileNamesController(
    QObject* dialog, QComboBox* folderBox_, QAbstractButton* browseFolderButton_,
    QAbstractButton* useRecordingFolderCheck_, QWidget* openFolderCheck_, QLineEdit* fileNameEdit_,
    QAbstractButton* browseFileButton_, QAbstractButton* useRecordingNameCheck_, ExportFileNames* record_,
    RecentItemsList* recentFolders_, const QString& suffix_, const QStringList& acceptedSuffixes_,
    const QString& saveFilter_, const QString& kind)
    : QObject(dialog),
      folderBox(folderBox_),
      browseFolderButton(browseFolderButton_),
      useRecordingFolderCheck(useRecordingFolderCheck_),
      openFolderCheck(openFolderCheck_),
      fileNameEdit(fileNameEdit_),
      browseFileButton(browseFileButton_),
      useRecordingNameCheck(useRecordingNameCheck_),
      record(record_),
      recentFolders(recentFolders_),
      suffix(suffix_),
      acceptedSuffixes(acceptedSuffixes_),
      saveFilter(saveFilter_)
{
    record->suffix = suffix;
    record->acceptedSuffixes = acceptedSuffixes;
    folderBox->setToolTip(tr("Folder where the exported %1 will be saved.").arg(kind));
    browseFolderButton->setToolTip(tr("Browse for the output folder."));
    useRecordingFolderCheck->setToolTip(tr("Save the %1 in the same folder as the current recording.").arg(kind));
    if (openFolderCheck != nullptr)
        openFolderCheck->setToolTip(tr("Open the output folder after exporting."));
    fileNameEdit->setToolTip(tr("Name of the exported %1 file.").arg(kind));
    browseFileButton->setToolTip(tr("Browse to choose the output file name and location."));
    useRecordingNameCheck->setToolTip(tr("Use the name of the current recording for the exported %1.").arg(kind));
}

QWidget* ExportFileNamesController::parentWidget() const
{
    return qobject_cast<QWidget*>(parent());
}

void ExportFileNamesController::setFolderText(const QString& text)
{
    const QSignalBlocker blocker(folderBox);
    const bool wasUpdating = updating;
    updating = true;
    folderBox->setEditText(text);
    updating = wasUpdating;
}

void ExportFileNamesController::setNameText(const QString& text)
{
    const QSignalBlocker blocker(fileNameEdit);
    fileNameEdit->setText(text);
}

void ExportFileNamesController::connectControls()
{
    QLineEdit* folderEdit = folderBox->lineEdit();
    connect(folderEdit, &QLineEdit::textChanged, this, [this] {
        if (updating)
            return;
        const QSignalBlocker blocker(useRecordingFolderCheck);
        useRecordingFolderCheck->setChecked(false);
        record->useRecordingFolder = false;
    });
    connect(folderEdit, &QLineEdit::editingFinished, this, [this] {
        record->setExportPath(folderBox->currentText());
        emit outputFolderChanged(false);
    });
    connect(fileNameEdit, &QLineEdit::textChanged, this, [this] {
        if (updating)
            return;
        const QSignalBlocker blocker(useRecordingNameCheck);
        useRecordingNameCheck->setChecked(false);
        record->useRecordingFilename = false;
    });
    connect(fileNameEdit, &QLineEdit::editingFinished, this, [this] {
        record->setBaseName(record->applySuffix(fileNameEdit->text()));
        syncFileName();
        emit fileNameChanged(false);
    });
    connect(browseFolderButton, &QAbstractButton::clicked, this, &ExportFileNamesController::browseFolder);
    connect(browseFileButton, &QAbstractButton::clicked, this, &ExportFileNamesController::browseFile);
    connect(useRecordingNameCheck, &QAbstractButton::clicked, this, [this] {
        record->useRecordingFilename = useRecordingNameCheck->isChecked();
        emit fileNameChanged(true);
    });
    connect(useRecordingFolderCheck, &QAbstractButton::clicked, this, [this] {
        record->useRecordingFolder = useRecordingFolderCheck->isChecked();
        emit outputFolderChanged(true);
    });
    useRecordingNameCheck->setChecked(record->useRecordingFilename);
    useRecordingFolderCheck->setChecked(record->useRecordingFolder);
}

void ExportFileNamesController::fillRecentFolders()
{
    const QSignalBlocker blocker(folderBox);
    updating = true;
    const QString text = folderBox->currentText();
    folderBox->addItems(recentFolders->items());
    folderBox->setEditText(text);
    updating = false;
}

void ExportFileNamesController::updateFolderFromSession(FileSession* session)
{
    if (session == nullptr)
        return;
    setFolderText(defaultFolderFor(session, record->getExportPath(), useRecordingFolderCheck->isChecked()));
}

void ExportFileNamesController::updateFileNameFromSession(FileSession* session)
{
    if (session == nullptr)
        return;
    updating = true;
    setNameText(fileNameForSession(session, record->fileNameWithSuffix(), useRecordingNameCheck->isChecked(), suffix));
    updating = false;
}

void ExportFileNamesController::syncFileName()
{
    if (!useRecordingNameCheck->isChecked() && fileNameEdit->text() != record->fileNameWithSuffix())
        setNameText(record->fileNameWithSuffix());
}

bool ExportFileNamesController::checkTarget(const QString& folderMissingText, const QString& nameMissingText)
{
    const auto refuse = [this](const QString& text) {
        PlainTextMessageBox::warning(parentWidget(), tr("Error"), text);
        return false;
    };
    const QString folder = folderBox->currentText();
    if (folder.isEmpty())
        return refuse(folderMissingText);
    if (IO::isProtectedFolder(folder))
        return refuse(tr("Invalid target folder. Please choose a folder in your Documents or another location."));
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    const QFileInfo info(folder);
    if (!info.exists() || !info.isDir() || !info.isWritable())
        return refuse(tr("The output folder cannot be created or is not writable:\n%1").arg(folder));
    if (QFileInfo(fileNameEdit->text()).completeBaseName().isEmpty())
        return refuse(nameMissingText);
    syncFileName();
    return true;
}

void ExportFileNamesController::storeToRecord()
{
    record->useRecordingFolder = useRecordingFolderCheck->isChecked();
    record->useRecordingFilename = useRecordingNameCheck->isChecked();
    if (!record->useRecordingFolder)
        record->setExportPath(folderBox->currentText());
    if (!record->useRecordingFilename)
        record->setBaseName(record->applySuffix(fileNameEdit->text()));
}

void ExportFileNamesController::rememberFolder()
{
    recentFolders->add(IO::normalizeSlashes(folderBox->currentText()));
}

QString ExportFileNamesController::outputPath() const
{
    return IO::absoluteFilePath(QDir(folderBox->currentText()).filePath(fileNameEdit->text()));
}

void ExportFileNamesController::setFormat(const QString& suffix_, const QStringList& acceptedSuffixes_,
                                          const QString& saveFilter_)
{
    suffix = suffix_;
    acceptedSuffixes = acceptedSuffixes_;
    saveFilter = saveFilter_;
    record->suffix = suffix;
    record->acceptedSuffixes = acceptedSuffixes;
}

void ExportFileNamesController::setSuffix(const QString& suffix_)
{
    suffix = suffix_;
    record->suffix = suffix;
    updating = true;
    QString name = fileNameEdit->text();
    const QString base = QFileInfo(name).completeBaseName();
    if (!base.isEmpty())
        name = base + QLatin1Char('.') + suffix;
    setNameText(name);
    record->setBaseName(record->applySuffix(name));
    emit fileNameChanged(false);
    updating = false;
}

QString ExportFileNamesController::filterForSuffix(const QString& wanted) const
{
    if (wanted.isEmpty())
        return QString();
    const QString pattern = QStringLiteral("*.") + wanted.toLower() + QLatin1Char(')');
    const QStringList entries = saveFilter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    for (const QString& entry : entries)
        if (entry.contains(pattern, Qt::CaseInsensitive))
            return entry;
    return QString();
}

void ExportFileNamesController::browseFolder()
{
    const QString start = resolveExportFolder(folderBox->currentText(), QString());
    const QString answer =
        QFileDialog::getExistingDirectory(parentWidget(), tr("Select Folder"), start, QFileDialog::ShowDirsOnly);
    if (answer.isEmpty() || answer == folderBox->currentText())
        return;
    setFolderText(QDir::fromNativeSeparators(answer));
    record->setExportPath(answer);
    record->useRecordingFolder = false;
    {
        const QSignalBlocker blocker(useRecordingFolderCheck);
        useRecordingFolderCheck->setChecked(false);
    }
    emit outputFolderChanged(false);
}

void ExportFileNamesController::browseFile()
{
    const QString folder = folderBox->currentText();
    const QString start = fileNameEdit->text().isEmpty() ? folder : QDir(folder).filePath(fileNameEdit->text());
    QString selected = filterForSuffix(QFileInfo(fileNameEdit->text()).suffix());
    const QString answer = getValidSaveFileName(parentWidget(), tr("Save As"), start, saveFilter, &selected,
                                                QFileDialog::DontConfirmOverwrite);
    if (answer.isEmpty())
        return;
    const QFileInfo info(answer);
    updating = true;
    setNameText(info.fileName());
    setFolderText(QDir::fromNativeSeparators(info.absolutePath()));
    updating = false;
    {
        const QSignalBlocker nameBlocker(useRecordingNameCheck);
        const QSignalBlocker folderBlocker(useRecordingFolderCheck);
        useRecordingNameCheck->setChecked(false);
        useRecordingFolderCheck->setChecked(false);
    }
    record->setBaseName(record->applySuffix(info.fileName()));
    record->setExportPath(folderBox->currentText());
    record->useRecordingFilename = false;
    record->useRecordingFolder = false;
    emit fileNameChanged(false);
    emit outputFolderChanged(false);
}
