#pragma once
// FileProgressSaveUi: the document view's save services built from this layer's dialogs -- the
// save runs in a FileProgressDialog ("Saving file"), the save file dialog asks again while the
// chosen folder cannot take the file (after a box that says why), a project's place is chosen in the SaveProjectAsDialog.
// The application installs one at start-up (DocumentSaveUi::install); the main window's record
// of saved documents is not part of it.
//
// Threads: GUI thread only.
#include "views/document/DocumentSaveUi.h"

class FileProgressSaveUi : public DocumentSaveUi
{
public:
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& startPath,
                            const QString& filters, QString* selectedFilter) override;
    bool saveFile(QWidget* parent, FileSession* session, const std::string& utf8Path, bool cancelable,
                  bool& canceled) override;
    bool saveProject(QWidget* parent, FileSession* session, const std::string& utf8Path, bool copyMedia,
                     bool& canceled) override;
    /// The MIDI export dialog (file, export mode and rounding); the start path is its own.
    QString chooseMidiFile(QWidget* parent, const QString& startPath, const QString& filters) override;
    /// The project save dialog (folder, name, source media); it starts from the remembered project
    /// choices or the recording, not from `startPath`.
    bool chooseProjectTarget(QWidget* parent, FileSession* session, const QString& startPath, QString& path,
                             bool& copyMedia) override;
};
