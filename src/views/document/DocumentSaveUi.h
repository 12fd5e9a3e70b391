#pragma once
// DocumentSaveUi: what the document view's save flows need from the layers above it -- the save
// file dialog, the progress dialog that runs the save, and the main window's record of a saved
// document. The view knows only this interface; the application installs the implementation of
// the dialogs layer (FileProgressSaveUi) at start-up, and the main window may install its own
// that also records saved documents.
//
// Without an installed one the built-in default is used: QFileDialog, a save without progress
// display, no main-window record (enough for tests and tools without a main window).
//
// Threads: GUI thread only.
#include <QString>

#include <string>

class FileSession;
class QWidget;
class TarveloView;

class DocumentSaveUi
{
public:
    virtual ~DocumentSaveUi() = default;

    /// The save file dialog: caption, starting path, ";;"-joined filters and the selected one
    /// (updated with the user's choice). Empty when the user cancelled.
    virtual QString getSaveFileName(QWidget* parent, const QString& caption, const QString& startPath,
                                    const QString& filters, QString* selectedFilter);
    /// Saves the session to `utf8Path` (the format by its suffix) with progress display; a save
    /// that is not `cancelable` runs to its end. `canceled` tells a user's cancel from a failure.
    virtual bool saveFile(QWidget* parent, FileSession* session, const std::string& utf8Path, bool cancelable,
                          bool& canceled);
    /// Saves the session as a project folder at `utf8Path` with progress display (cancelable);
    /// `copyMedia` asks for the source media files to be copied into it.
    virtual bool saveProject(QWidget* parent, FileSession* session, const std::string& utf8Path, bool copyMedia,
                             bool& canceled);
    /// Asks where the session is saved as a project: `path` (the caller adds ".lmproj" when it is
    /// missing) and whether the source media are copied into it. False when the user cancelled.
    /// The default is the save file dialog from `startPath`, without copying the media.
    virtual bool chooseProjectTarget(QWidget* parent, FileSession* session, const QString& startPath, QString& path,
                                     bool& copyMedia);
    /// Asks where the note sliders go as a MIDI file (and, where the layer above offers them, the
    /// export choices, kept in the options). Empty when the user cancelled. The default is the save
    /// file dialog with `startPath` and `filters`.
    virtual QString chooseMidiFile(QWidget* parent, const QString& startPath, const QString& filters);
    /// The document of `view` was saved under `path`; `renamed` when it was a Save As (the main
    /// window records name, title and recent files), else only its window list needs a refresh.
    virtual void documentSaved(TarveloView* view, const QString& path, bool renamed);

    /// The installed implementation, else the built-in default.
    static DocumentSaveUi& instance();
    /// Installs `ui` (not owned; null: the default again); answers the one installed before.
    static DocumentSaveUi* install(DocumentSaveUi* ui);
};
