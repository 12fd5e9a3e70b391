#include "dialogs/FileProgressSaveUi.h"

#include "core/IOFiles.h"
#include "core/Logger.h"
#include "dialogs/FileProgressDialog.h"
#include "dialogs/export/ExportMidiFileDialog.h"
#include "dialogs/export/SaveProjectAsDialog.h"
#include "views/framework/PlainTextMessageBox.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

QString FileProgressSaveUi::getSaveFileName(QWidget* parent, const QString& caption, const QString& startPath,
                                            const QString& filters, QString* selectedFilter)
{
    QString start = startPath;
    for (;;) {
        const QString chosen = QFileDialog::getSaveFileName(parent, caption, start, filters, selectedFilter);
        const QString folder = QFileInfo(chosen).absolutePath();
        if (chosen.isEmpty() || IO::isUsableFolder(folder))
            return chosen;
        // A folder that cannot take the file: the user learns why, then picks again.
        QString text = QCoreApplication::translate("FileProgressSaveUi", "The file cannot be saved in the folder %1.")
                           .arg(folder);
        if (const QString reason = IO::whyNotWritable(folder); !reason.isEmpty())
            text += QStringLiteral("\n\n") + reason;
        text += QStringLiteral("\n\n") + QCoreApplication::translate("FileProgressSaveUi", "Please choose another folder.");
        logWarning(text);
        PlainTextMessageBox::warning(parent, caption, text, QMessageBox::Ok);
        start = chosen;
    }
}

bool FileProgressSaveUi::saveFile(QWidget* parent, FileSession* session, const std::string& utf8Path,
                                  bool cancelable, bool& canceled)
{
    FileProgressDialog dialog(1, parent, cancelable);
    const bool ok = dialog.saveFile(session, utf8Path.c_str());
    canceled = dialog.wasCanceled();
    dialog.close();
    return ok;
}

bool FileProgressSaveUi::saveProject(QWidget* parent, FileSession* session, const std::string& utf8Path,
                                     bool copyMedia, bool& canceled)
{
    FileProgressDialog dialog(1, parent, true);
    const bool ok = dialog.saveProject(session, utf8Path.c_str(), copyMedia);
    canceled = dialog.wasCanceled();
    dialog.close();
    return ok;
}

QString FileProgressSaveUi::chooseMidiFile(QWidget* parent, const QString& startPath, const QString& filters)
{
    (void)startPath;
    (void)filters;
    ExportMidiFileDialog dialog(parent);
    return dialog.exec() == QDialog::Accepted ? dialog.fileName() : QString();
}

bool FileProgressSaveUi::chooseProjectTarget(QWidget* parent, FileSession* session, const QString& startPath,
                                             QString& path, bool& copyMedia)
{
    (void)startPath;
    return SaveProjectAsDialog::run(parent, session, path, copyMedia);
}
