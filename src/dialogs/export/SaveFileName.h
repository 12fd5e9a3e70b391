#pragma once
// The save-file prompt of the program: a save dialog that is shown again, after "Invalid Location",
// while the user picks a folder inside the applications folder or the application's own folder.
//
// Threads: GUI thread only.
#include <QFileDialog>
#include <QString>

/// The chosen path, or an empty text when the user cancelled. Only protected folders are refused;
/// a folder that is not writable is the caller's concern.
QString getValidSaveFileName(QWidget* parent, const QString& caption, const QString& startPath,
                             const QString& filter, QString* selectedFilter, QFileDialog::Options options);

/// The start path moved into a usable folder (resolveExportFolder); an empty path gives the
/// documents folder. A path whose folder is usable comes back unchanged.
QString saveDialogStartPath(const QString& path);
