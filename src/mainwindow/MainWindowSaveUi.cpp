#include "mainwindow/MainWindowSaveUi.h"

#include "mainwindow/MainWindow.h"

void MainWindowSaveUi::documentSaved(TarveloView* view, const QString& path, bool renamed)
{
    (void)view;
    if (renamed)
        m_window.onDocumentOpened(path);
    else
        m_window.updateWindowListActions();
}
