#include "dialogs/FileProgressSaveUi.h"

#include "core/IOFiles.h"
#include "dialogs/FileProgressDialog.h"
#include "dialogs/export/ExportMidiFileDialog.h"
#include "dialogs/export/SaveProjectAsDialog.h"

#include <QFileDialog>
#include <QFileInfo>

QString FileProgressSaveUi::getSaveFileName(QWidget* parent, const QString& caption, const QString& startPath,
                                            const QString& filters, QString* selectedFilter)
{
    QString start = startPath;
    for (;;) {
        const QString chosen = QFileDialog::getSaveFileName(parent, caption, start, filters, selectedFilter);
        if (chosen.isEmpty() || IO::isUsableFolder(QFileInfo(chosen).absolutePath()))
            return chosen;
        start = chosen; // a folder that cannot take the file: ask again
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
