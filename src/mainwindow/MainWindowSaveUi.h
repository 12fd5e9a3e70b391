#pragma once
// MainWindowSaveUi: the document view's save services while a main window exists -- the dialogs'
// save (save file dialog, progress dialog) plus the main window's record of a saved document: after
// a Save As the window takes the new name (title, recent files, window list), after a Save only its
// title and window list follow (the " *" goes).
//
// The main window installs it at init and puts the one installed before back when it goes.
//
// Threads: GUI thread only.
#include "dialogs/FileProgressSaveUi.h"

class MainWindow;

class MainWindowSaveUi : public FileProgressSaveUi
{
public:
    explicit MainWindowSaveUi(MainWindow& window) : m_window(window) {}

    void documentSaved(TarveloView* view, const QString& path, bool renamed) override;

private:
    MainWindow& m_window;
};
