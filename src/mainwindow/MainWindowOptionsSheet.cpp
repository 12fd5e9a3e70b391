// The main window's settings sheet: one sheet at a time, opened at a page by the settings
// commands and closed by the application before it switches the interface language.
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowDetail.h"

#include "Engine/audio/AppEngine.h"
#include "dialogs/options/OptionsSheet.h"
#include "mainwindow/MainWindowHost.h"

#include <QCoreApplication>
#include <QEvent>

bool MainWindow::isSettingsSheetVisible() const
{
    return m_optionsSheet && m_optionsSheet->isVisible();
}

OptionsSheet* MainWindow::optionsSheet() const
{
    return m_optionsSheet;
}

OptionsSheet* MainWindow::createOptionsSheet(int pageId)
{
    return new OptionsSheet(tr("Settings"), this, pageId);
}

void MainWindow::showOptionsSheet(int pageId)
{
    if (AppEngine* engine = MainWindowDetail::engine())
        engine->syncOptionsFromCurrentSession();
    if (!m_optionsSheet) {
        OptionsSheet* sheet = createOptionsSheet(pageId);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        connect(sheet, &OptionsSheet::helpRequested, this, [](const QString& topic) {
            if (MainWindowHost* host = MainWindowHost::instance())
                host->showHelpPage(topic.toStdString());
        });
        // The sheet has recorded the page it showed into the options by now; the pages applied
        // their values when it closed.
        connect(sheet, &QObject::destroyed, this, [] {
            if (MainWindowHost* host = MainWindowHost::instance())
                host->saveUserSettings();
        });
        m_optionsSheet = sheet;
    }
    m_optionsSheet->show();
    m_optionsSheet->showNormal();
    // A sheet that was open already comes up as a shown one does, its page list taking the keys.
    m_optionsSheet->focusPageList();
    m_optionsSheet->activateWindow();
    m_optionsSheet->raise();
}

void MainWindow::closeOptionsSheet()
{
    if (!isSettingsSheetVisible())
        return;
    m_optionsSheet->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
