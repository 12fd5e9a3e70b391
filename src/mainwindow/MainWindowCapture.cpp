// MainWindow: the window-state text kept with the window-layout settings, pictures of single
// widgets, and the debug-mode run that pictures every settings page in every UI language.
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScreenshotJob.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/AuxWindowLayout.h"
#include "Engine/settings/ImageExportOptions.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/Logger.h"
#include "core/MainApp.h"
#include "dialogs/options/OptionsPage.h"
#include "dialogs/options/OptionsSheet.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTabWidget>

namespace MainWindowCaptureDetail {
/// The UI languages the screenshot run walks through (the application's own, not the system's).
constexpr int firstLanguage = 1;
constexpr int lastLanguage = 9;
/// Pages left out of the run (no settings of their own to document).
constexpr int firstSkippedPage = 8;
constexpr int lastSkippedPage = 11;

MainApp* mainApp()
{
    AppEngine* engine = AppEngine::getRegistered();
    return engine != nullptr && engine->hasImplementation() ? engine->getMainApp() : nullptr;
}
} // namespace MainWindowCaptureDetail

void MainWindow::saveStateText(Options::AuxWindowLayout& layout)
{
    layout.stateData = QString::fromUtf8(saveState(0).toBase64());
}

void MainWindow::restoreStateText(const Options::AuxWindowLayout& layout)
{
    // Qt refuses bytes that are no saved state and leaves the window as it is.
    restoreState(QByteArray::fromBase64(layout.stateData.toUtf8()), 0);
}

void MainWindow::saveWidgetScreenshot(ScreenshotJob& job, const std::string& pageName)
{
    if (pageName.empty() || job.widget == nullptr)
        return;
    const QString file = job.pathPrefix + job.baseName + QStringLiteral("-") + QString::fromStdString(pageName) +
                         QStringLiteral(".png");
    if (job.widget->grab(QRect(0, 0, -1, -1)).save(file)) {
        ++job.counter;
        return;
    }
    logErrorf("Failed to save screenshot %s", file.toUtf8().constData());
}

void MainWindow::exportOptionsSheetScreenshots()
{
    using namespace MainWindowCaptureDetail;
    MainApp* app = mainApp();
    AppEngine* engine = AppEngine::getRegistered();
    if (app == nullptr || engine == nullptr)
        return;
    const int language = app->uiLanguage();
    showOptionsSheet(0);
    int rememberedPage = 0;
    if (OptionsSheet* sheet = optionsSheet()) {
        const auto pages = sheet->pagesWithIds();
        const int index = sheet->currentPageIndex();
        rememberedPage = index >= 0 && index < static_cast<int>(pages.size()) ? pages[std::size_t(index)].first : 0;
    }
    const QString folder = IO::withTrailingSlash(engine->getImageExportOptions().getExportPath());
    if (folder.isEmpty() || !IO::createParentFolder(folder, true)) {
        logErrorf("Could not create output folder for screenshots: %s", folder.toUtf8().constData());
        return;
    }
    ScreenshotJob job;
    job.pathPrefix = folder;
    for (int index = firstLanguage; index <= lastLanguage; ++index) {
        // Retranslating may close and reopen the sheet: it is looked up again each time.
        app->switchUiLanguage(index);
        QCoreApplication::processEvents();
        OptionsSheet* sheet = optionsSheet();
        if (sheet == nullptr)
            continue;
        job.baseName = QString::fromStdString(app->uiLanguageCode());
        job.widget = sheet;
        for (const auto& [id, page] : sheet->pagesWithIds()) {
            if (id >= firstSkippedPage && id <= lastSkippedPage)
                continue;
            sheet->selectPage(id);
            QCoreApplication::processEvents();
            // A page with tabs is pictured once per tab, named after the tab's own page.
            auto* tabs = page->findChild<QTabWidget*>();
            if (tabs == nullptr) {
                saveWidgetScreenshot(job, page->getHelpTopic());
                continue;
            }
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                QCoreApplication::processEvents();
                auto* tabPage = qobject_cast<OptionsPage*>(tabs->widget(tab));
                saveWidgetScreenshot(job, (tabPage != nullptr ? tabPage : page)->getHelpTopic());
            }
        }
    }
    app->switchUiLanguage(language);
    QCoreApplication::processEvents();
    if (rememberedPage != 0)
        if (OptionsSheet* sheet = optionsSheet())
            sheet->selectPage(rememberedPage);
    logf(LogLevel::Message, "Exported %d OptionsSheet screenshots to %s", job.counter, folder.toUtf8().constData());
}
