// The document view's save flows: the question before a modified document closes, Save and Save
// As of a recording as a sound file, and the save of a document that must be kept as a project. The dialogs above this layer (save file dialog, progress
// dialog) and the main window's record of a saved document are reached through DocumentSaveUi.
#include "views/document/TarveloView.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/Logger.h"
#include "core/SystemLocations.h"
#include "views/document/DocumentSaveUi.h"
#include "views/framework/PlainTextMessageBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>
#include <QMessageBox>
#include <QSettings>
#include <QWidget>

namespace {

// Index into audioSaveFilters for a suffix (any case); 0 for an unknown one.
int filterIndexOfSuffix(const QString& suffix)
{
    const QString s = suffix.toLower();
    if (s == QLatin1String("flac"))
        return 1;
    if (s == QLatin1String("mp3"))
        return 2;
    if (s == QLatin1String("ogg") || s == QLatin1String("oga"))
        return 3;
    return 0;
}

// An existing file that cannot be written, or anything in the applications folder.
bool isReadOnlyTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable())
        return true;
    return IO::isSameOrInside(applicationsFolder(), path);
}

// A read-only target was chosen: true when the user picks another name, false to give up.
bool askForAnotherName(QWidget* parent)
{
    return QMessageBox::information(
               parent, QStringLiteral("Lumarel"),
               QCoreApplication::translate(
                   "TarveloView", "The selected file is read-only and cannot be modified.\nPlease pick a different name."),
               QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

// The documents folder, made when it does not exist yet (a fresh home has none): the save file
// dialog would otherwise start in the working folder, often the program's own folder, which it
// refuses to save into. The home folder when the documents folder cannot be made.
QString existingDocumentsFolder()
{
    const QString folder = documentsFolder();
    if (!folder.isEmpty() && QDir().mkpath(folder))
        return folder;
    return QDir::homePath();
}

} // namespace

QStringList TarveloView::audioSaveFilters()
{
    return {tr("Wav - uncompressed (*.wav)"), tr("Flac - lossless compression (*.flac)"),
            tr("MP3 - lossy compression (*.mp3)"), tr("Ogg - lossy compression (*.ogg *.oga)")};
}

bool TarveloView::isModified() const
{
    return m_session != nullptr && m_session->hasUnsavedChanges();
}

bool TarveloView::saveWithPrompt(bool saveAs, bool prompt)
{
    if (m_session == nullptr)
        return true;
    if (m_session->hasProjectData())
        return saveProjectWithPrompt(saveAs, prompt);
    QWidget* parent = qobject_cast<QWidget*>(m_hostWidget);
    Options::SkarnelOptions& options = m_engine->getOptions();

    QString path = QString::fromStdString(m_session->getFileManager()->getFilePath());
    // A recording never saved has no file path, or only a name without a folder (one restored
    // after a crash keeps the name its record holds). A bare name would be taken relative to the
    // working folder, the program's own: the name goes into the recording folder instead, or
    // into the documents folder.
    if (path.isEmpty() || QFileInfo(path).isRelative()) {
        QString folder = options.defaultRecordingFolder;
        if (!folder.isEmpty() && !QFileInfo(folder).isDir())
            folder.clear();
        if (folder.isEmpty())
            folder = existingDocumentsFolder();
        const QString name =
            path.isEmpty() ? QString::fromStdString(m_session->getSourceFilePath()) : IO::fileName(path);
        path = IO::withTrailingSlash(folder) + name;
        saveAs = true;
    }
    // A path the document did not come from is offered, never written over unasked.
    saveAs = saveAs || m_session->needsSaveAs();
    bool supported = false;
    FileManager::supportedAudioSuffixes(IO::fileSuffix(path), supported);
    if (supported) {
        saveAs = saveAs || !QFileInfo(path).isWritable();
    } else {
        path = IO::withSuffix(path, QString::fromStdString(options.getDefaultFileExtension()));
        saveAs = true;
    }

    // Nothing to save; a close never asks about a document without changes, not even a new one.
    if ((!saveAs || prompt) && !m_session->hasUnsavedChanges())
        return true;

    if (prompt) {
        QString name = IO::fileName(path);
        if (name.isEmpty())
            name = QString::fromStdString(m_session->getSourceFilePath());
        const auto answer = QMessageBox::question(parent, tr("Save Changes?"),
                                                  tr("Do you want to save the changes made to %1?").arg(name),
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                  QMessageBox::Yes);
        if (answer == QMessageBox::No)
            return true;
        if (answer != QMessageBox::Yes)
            return false;
    }

    DocumentSaveUi& ui = DocumentSaveUi::instance();
    if (saveAs) {
        const QStringList filters = audioSaveFilters();
        for (;;) {
            QString selected = filters.value(filterIndexOfSuffix(IO::fileSuffix(path)));
            const QString chosen =
                ui.getSaveFileName(parent, tr("Save As"), path, filters.join(QLatin1String(";;")), &selected);
            if (chosen.isEmpty())
                return false;
            path = IO::absoluteFilePath(chosen);
            if (!isReadOnlyTarget(path))
                break;
            if (!askForAnotherName(parent))
                return false;
        }
    }

    bool canceled = false;
    const QString target = IO::normalizeSlashes(path);
    if (ui.saveFile(parent, m_session, target.toStdString(), saveAs, canceled)) {
        m_session->setSaved();
        options.defaultRecordingFolder = IO::normalizeSlashes(QFileInfo(target).absolutePath());
        ui.documentSaved(this, path, saveAs);
        return true;
    }
    if (canceled)
        return false;
    // With the system's reason (a full disk, a read-only disk, no permission) the user knows what
    // to change before trying again.
    QString text = tr("There was an error saving the file: %1").arg(path);
    if (const QString reason = m_session->getFileManager()->getSaveFailureReason(); !reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    logError(text);
    PlainTextMessageBox::warning(parent, tr("Save Error"), text, QMessageBox::Ok);
    // The document was not saved: a close that asked for this save must not go on and lose it.
    return false;
}

void TarveloView::showProjectSaveNotice()
{
    QSettings settings;
    if (settings.value(QStringLiteral("hideProjectSaveNudge"), false).toBool())
        return;
    QMessageBox box(qobject_cast<QWidget*>(m_hostWidget));
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(tr("Saving as a Project"));
    box.setText(tr("Your edits are kept in a project, so your original file stays untouched and you can keep "
                   "editing."));
    box.setInformativeText(tr("To create a finished audio file you can share, use the Export Audio command."));
    auto* hide = new QCheckBox(tr("Don't show this again"), &box);
    box.setCheckBox(hide);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    if (hide->isChecked())
        settings.setValue(QStringLiteral("hideProjectSaveNudge"), true);
}

bool TarveloView::saveProjectWithPrompt(bool saveAs, bool prompt)
{
    QWidget* parent = qobject_cast<QWidget*>(m_hostWidget);
    QString path = QString::fromStdString(m_session->getFileManager()->getFilePath());
    const bool isProject = m_session->isProject();
    if (!saveAs && !m_session->hasUnsavedChanges())
        return true;
    if (prompt) {
        const auto answer = QMessageBox::question(
            parent, tr("Save Changes?"),
            tr("Do you want to save the changes made to %1?").arg(m_session->getImplementation()->getFilePathText()),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::No)
            return true;
        if (answer != QMessageBox::Yes)
            return false;
    }

    DocumentSaveUi& ui = DocumentSaveUi::instance();
    const bool chooseFolder = !isProject || saveAs;
    bool copyMedia = false;
    if (chooseFolder) {
        if (!isProject)
            showProjectSaveNotice();
        QString start = path;
        if (start.isEmpty() || QFileInfo(start).isRelative()) {
            QString folder = m_engine->getOptions().defaultRecordingFolder;
            if (folder.isEmpty() || !QFileInfo(folder).isDir())
                folder = existingDocumentsFolder();
            start = IO::withTrailingSlash(folder) +
                    (start.isEmpty() ? QString::fromStdString(m_session->getSourceFilePath()) : IO::fileName(start));
        }
        start = IO::withSuffix(start, QStringLiteral("lmproj"));
        for (;;) {
            QString chosen;
            if (!ui.chooseProjectTarget(parent, m_session, start, chosen, copyMedia))
                return false;
            path = IO::absoluteFilePath(IO::withoutTrailingSlash(chosen));
            if (IO::fileSuffix(path).toLower() != QLatin1String("lmproj"))
                path += QStringLiteral(".lmproj");
            if (!isReadOnlyTarget(path))
                break;
            if (!askForAnotherName(parent))
                return false;
            start = path;
        }
    }

    bool canceled = false;
    const QString target = IO::normalizeSlashes(path);
    if (ui.saveProject(parent, m_session, target.toStdString(), copyMedia, canceled)) {
        m_session->setSaved();
        ui.documentSaved(this, path, chooseFolder);
        return true;
    }
    if (canceled)
        return false;
    PlainTextMessageBox::warning(parent, tr("Save Error"), tr("There was an error saving the project: %1").arg(path),
                                 QMessageBox::Ok);
    return false;
}
