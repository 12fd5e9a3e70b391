// The main window's document life cycle: making document views, opening files (dialogs, drops,
// the recent list, the application), closing documents and the window itself.
#include "mainwindow/MainWindow.h"

#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/session/MdiPaneManager.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IO.h"
#include "core/Logger.h"
#include "core/SystemLocations.h"
#include "dialogs/FileProgressDialog.h"
#include "dialogs/ProjectAwareFileDialog.h"
#include "dialogs/export/SaveProjectAsDialog.h"
#include "mainwindow/MainWindowDetail.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/MainWindowSaveUi.h"
#include "core/RecentItemsList.h"
#include "rhi/RhiGraphicsGeneration.h"
#include "views/document/TarveloView.h"
#include "views/framework/WaitCursor.h"
#include "widgets/MdiChildWidget.h"
#include "widgets/ModelessDialog.h"
#include "views/framework/PlainTextMessageBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <new>

namespace MainWindowDocumentsDetail {
/// The path documents are matched and opened under: the canonical path of an existing file (links
/// and "." / ".." resolved, letter case kept), else the absolute clean path.
QString documentPath(const QString& path)
{
    QString trimmed = IO::withoutTrailingSlash(path);
    // A project folder is opened as a whole; where a file dialog only enters folders, the
    // project.xml picked inside it stands for it.
    const QFileInfo given(trimmed);
    if (given.fileName() == QLatin1String("project.xml") && given.isFile() &&
        FileSession::isProjectPath(given.absolutePath().toStdString()))
        trimmed = given.absolutePath();
    const QString canonical = QFileInfo(trimmed).canonicalFilePath();
    return canonical.isEmpty() ? IO::absoluteFilePath(trimmed) : canonical;
}
} // namespace MainWindowDocumentsDetail

TarveloView* MainWindow::activeDocumentView() const
{
    AppEngine* engine = MainWindowDetail::engine();
    if (engine == nullptr || !engine->hasCurrentFileSession())
        return nullptr;
    FileSession* session = engine->getCurrentFileSession();
    return session != nullptr ? dynamic_cast<TarveloView*>(session->getMainView()) : nullptr;
}

void MainWindow::discardDocumentView(TarveloView* view)
{
    FileSession* session = view->session();
    delete view;
    if (AppEngine* engine = MainWindowDetail::engine(); engine && session)
        engine->closeFileSession(session);
    scheduleLayout();
}

TarveloView* MainWindow::newDocumentView(bool newFile, const QString& name, FileSession* session)
{
    AppEngine* engine = MainWindowDetail::engine();
    if (engine == nullptr || rhiInitializationFailed.load())
        return nullptr;
    engine->stopAll(1, true);

    if (engine->hasCurrentFileSession()) {
        // One document at a time: the current one goes first, after its own save prompt.
        FileSession* current = engine->getCurrentFileSession();
        auto* currentView = dynamic_cast<TarveloView*>(current->getMainView());
        const bool reuse = !newFile && engine->isCurrentFileEmptyRecording();
        if (reuse && currentView != nullptr) {
            // An untouched new recording simply takes the file.
            currentView->title = name;
            return currentView;
        }
        if (currentView == nullptr || !currentView->queryClose())
            return nullptr;
        discardDocumentView(currentView);
    }

    auto* view = new TarveloView(m_child, session);
    FileSession* viewSession = view->session();
    if (viewSession == nullptr) {
        delete view;
        return nullptr;
    }
    const QString title = !newFile || !name.isEmpty() ? name : nextNewRecordingName();
    engine->getPaneLayout().addItem(viewSession->getSessionId());
    view->title = title;
    watchBusyOf(view);

    if (newFile) {
        try {
            viewSession->setFileName(title.toStdString());
            viewSession->newFile();
            scheduleLayout();
            QCoreApplication::processEvents();
            engine->stopAll(1, true);
        } catch (const std::bad_alloc&) {
            QMessageBox::critical(this, tr("Not enough Memory"), tr("Not enough memory"));
        }
    }
    return view;
}

bool MainWindow::openDocument(const QString& path, int index, int count)
{
    return openDocument(path, QString(), index, count);
}

bool MainWindow::loadDocument(FileSession* session, const QString& path, const QString& extra, bool& cancelled)
{
    // One progress display for all files of a batch; the GPU window does not draw meanwhile.
    if (!m_progressDialog)
        m_progressDialog = new FileProgressDialog(0, this);
    const QByteArray utf8Path = IO::normalizeSlashes(path).toUtf8();
    const QByteArray utf8Extra = extra.toUtf8();
    const bool ok =
        m_progressDialog->openFile(session, utf8Path.constData(), extra.isEmpty() ? nullptr : utf8Extra.constData());
    cancelled = m_progressDialog && (m_progressDialog->wasCanceled() || m_progressDialog->isLoadCanceled());
    return ok;
}

bool MainWindow::openDocument(const QString& givenPath, const QString& extra, int index, int count)
{
    if (closing)
        return false;
    const QString path = MainWindowDocumentsDetail::documentPath(givenPath);
    opening[0] = opening[1] = true;
    const bool lastOfBatch = index == count;
    bool result = false;

    AppEngine* engine = MainWindowDetail::engine();
    if (engine != nullptr && IO::fileExists(path)) {
        FileSessionOperations::MatchesFileName match(path.toStdString());
        if (engine->anyFileSessionMatches(match)) {
            engine->activateFileSessionById(match.getResult());
            result = true;
        } else if (TarveloView* view = newDocumentView(false, IO::fileName(path), nullptr)) {
            bool cancelled = false;
            const bool ok = loadDocument(view->session(), path, extra, cancelled);
            const bool stop = cancelled || closing;
            if (stop || lastOfBatch)
                closeProgressDialog();
            if (ok) {
                onDocumentOpened(path);
                result = !stop;
            } else {
                if (!stop) {
                    // The batch's progress display goes first: it is modal to this window and
                    // shows itself a second after it was made, so over the box it would block the
                    // box (and every close) for good. The next file of the batch makes a new one.
                    closeProgressDialog();
                    // The store knows why a file was refused (missing, no regular file, no
                    // permission, too large, a format it cannot read): the box says so too.
                    QString text = tr("Could not open the file: %1").arg(path);
                    const FileManager* store = view->session() ? view->session()->getFileManager() : nullptr;
                    if (store && !store->getOpenFailureReason().isEmpty())
                        text += QStringLiteral("\n\n") + store->getOpenFailureReason();
                    logError(text);
                    PlainTextMessageBox::warning(this, tr("Open Error"), text);
                }
                if (view->queryClose())
                    discardDocumentView(view);
            }
            engine->getPaneLayout().setDirty();
            scheduleLayout();
            engine->requestUpdate(3, false);
        }
    }

    if (lastOfBatch)
        closeProgressDialog();
    opening[0] = opening[1] = false;
    runDeferredClose();
    return result;
}

void MainWindow::openSampleFile(const QString& path, const QString& text)
{
    openDocument(path, text, 0, 0);
}

void MainWindow::onDocumentOpened(const QString& path)
{
    const QString normalized = IO::normalizeSlashes(path);
    if (TarveloView* view = activeDocumentView())
        view->session()->setFileName(IO::fileName(path).toStdString());
    updateWindowListActions();
    setWindowFilePath(normalized);
    rememberProjectFolder(normalized);
    // Only what can be opened again is listed: a recording restored after a crash that was never
    // saved comes with its name alone, which no recent entry could ever open.
    if (QFileInfo::exists(normalized)) {
        RecentItemsList::recentFiles().add(normalized);
        updateRecentFileActions();
    }
}

bool MainWindow::closeDocumentView(TarveloView* view)
{
    if (view == nullptr || !view->queryClose())
        return false;
    discardDocumentView(view);
    return true;
}

void MainWindow::closeActiveDocument()
{
    closeDocumentView(activeDocumentView());
}

void MainWindow::saveActiveDocument()
{
    if (TarveloView* view = activeDocumentView())
        view->saveWithPrompt(false, false);
    onLayoutChanged();
}

void MainWindow::saveActiveDocumentAs()
{
    if (TarveloView* view = activeDocumentView())
        view->saveWithPrompt(true, false);
    onLayoutChanged();
}

void MainWindow::connectDocumentActions()
{
    connect(action(ID_FILE_SAVE), &QAction::triggered, this, &MainWindow::saveActiveDocument);
    connect(action(ID_FILE_SAVE_AS), &QAction::triggered, this, &MainWindow::saveActiveDocumentAs);
    connect(action(ID_FILE_CLOSE), &QAction::triggered, this, &MainWindow::closeActiveDocument);
}

void MainWindow::installSaveUi()
{
    if (m_saveUi)
        return;
    m_saveUi = std::make_unique<MainWindowSaveUi>(*this);
    m_previousSaveUi = DocumentSaveUi::install(m_saveUi.get());
    SaveProjectAsDialog::helpOpener = [](const std::string& topic) {
        if (MainWindowHost* host = MainWindowHost::instance())
            host->showHelpPage(topic);
    };
}

void MainWindow::uninstallSaveUi()
{
    if (!m_saveUi)
        return;
    if (&DocumentSaveUi::instance() == m_saveUi.get())
        DocumentSaveUi::install(m_previousSaveUi);
    m_saveUi.reset();
}

WaveViewLoadListener* MainWindow::createProgressDisplay(const QString& title, bool flag)
{
    (void)flag;
    AppEngine* engine = MainWindowDetail::engine();
    if (engine == nullptr || !engine->hasCurrentFileSession())
        return nullptr;
    // Type 4 deletes itself once the edit tells it that it finished.
    auto* dialog = new FileProgressDialog(4, this);
    dialog->setWindowTitle(title.isEmpty() ? tr("Edit file") : title);
    dialog->show();
    return dialog;
}

void MainWindow::closeProgressDialog()
{
    if (!m_progressDialog)
        return;
    FileProgressDialog* dialog = m_progressDialog.data();
    m_progressDialog = nullptr;
    dialog->close();
    // Later, not at once: a close asked for from inside the dialog's own event processing would
    // otherwise pull it from under the load it runs.
    dialog->deleteLater();
}

void MainWindow::openBatch(const QStringList& paths)
{
    const int count = static_cast<int>(paths.size());
    for (int i = 0; i < count; ++i)
        if (!openDocument(paths.at(i), i + 1, count))
            break;
}

void MainWindow::showOpenFileDialog(const QString& startFolder)
{
    static const QString filter = tr("Audio Files (") + FileManager::fileTypeFilters() + QStringLiteral(" *.lmproj)") +
                                  QStringLiteral(";;") + tr("Lumarel Project (*.lmproj)");
    ProjectAwareFileDialog dialog(this, tr("Open Audio or Video File"), startFolder, filter);
    if (dialog.exec() != QDialog::Accepted)
        return;
    WaitCursor wait;
    const QStringList paths = dialog.chosenPaths();
    const int count = static_cast<int>(paths.size());
    for (int i = 0; i < count; ++i) {
        const QString& path = paths.at(i);
        if (!openDocument(path, i + 1, count))
            break;
        QSettings settings;
        settings.setValue(QStringLiteral("lastpath"), dialog.chosenFolder());
        settings.setValue(QStringLiteral("lastfile"), path);
        setWindowFilePath(path);
    }
}

QString MainWindow::openDialogFolder(const QString& lastFolder, const QString& recordingFolder)
{
    // An empty or vanished folder would make the dialog start in the working folder, which is
    // usually the program's own.
    for (const QString& folder : {lastFolder, recordingFolder, documentsFolder()})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return QDir::homePath();
}

void MainWindow::showOpenProjectDialog()
{
    AppEngine* engine = MainWindowDetail::engine();
    if (engine != nullptr)
        engine->stopAll(0, true);
    QSettings settings;
    const QString folder = openDialogFolder(
        settings.value(QStringLiteral("lastprojectpath"), settings.value(QStringLiteral("lastpath"))).toString(),
        engine != nullptr ? engine->getOptions().defaultRecordingFolder : QString());
    // The project folder itself is picked in the dialog (or the project.xml inside it).
    ProjectAwareFileDialog dialog(this, tr("Open Project"), folder, tr("Lumarel Project (*.lmproj)"));
    if (dialog.exec() != QDialog::Accepted || dialog.chosenPaths().isEmpty())
        return;
    const QString path = MainWindowDocumentsDetail::documentPath(dialog.chosenPaths().front());
    if (!FileSession::isProjectPath(path.toStdString())) {
        QMessageBox::warning(this, tr("Open Project"),
                             tr("This is not a Lumarel project (it has no project.xml):\n%1").arg(path));
        return;
    }
    WaitCursor wait;
    if (openDocument(path, 0, 0))
        rememberProjectFolder(path);
}

void MainWindow::rememberProjectFolder(const QString& path)
{
    // Open Project starts in the folder that holds the project last opened or saved, by whatever
    // command that was (Open, Open Recent, Save As).
    const QString project = IO::withoutTrailingSlash(path);
    if (FileSession::isProjectPath(project.toStdString()))
        QSettings().setValue(QStringLiteral("lastprojectpath"), QFileInfo(project).absolutePath());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasUrls())
        return;
    event->setDropAction(event->proposedAction());
    event->accept();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasUrls())
        return;
    event->setDropAction(event->proposedAction());
    event->accept();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    WaitCursor wait;
    if (m_progressDialog)
        m_progressDialog->resetCanceled();
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    // A fixed order whatever the order the files were picked in.
    std::sort(paths.begin(), paths.end());
    openBatch(paths);
}

void MainWindow::runDeferredClose()
{
    const bool inStartup = startupDone && !startupComplete && m_child != nullptr;
    if (!m_closeDeferred || opening[0] || inStartup)
        return;
    m_closeDeferred = false;
    // From the event loop, not from inside the open or the start-up that is ending.
    QTimer::singleShot(0, this, &QWidget::close);
}

bool MainWindow::endForQuitSignal()
{
    AppEngine* engine = MainWindowDetail::engine();
    const bool inStartup = startupDone && !startupComplete && m_child != nullptr;
    if (engine == nullptr || opening[0] || inStartup) {
        close(); // deferred until the open or the start-up ends, as for the close button
        return false;
    }
    // A running take ends here, so that it is whole on disk and counts as an unsaved change.
    engine->beginShutdown();
    bool unsaved = false;
    engine->applyToFileSessionsWith([&](FileSession& session) { unsaved = unsaved || session.hasUnsavedChanges(); },
                                    false);
    if (!unsaved) {
        close();
        return false;
    }
    closing = true;
    const QList<QWidget*> dialogs = ModelessDialog::openDialogs;
    for (QWidget* dialog : dialogs)
        dialog->close();
    saveWindowSettings();
    for (QTimer* timer : {m_layoutTimer, m_settingsTimer})
        if (timer != nullptr)
            timer->stop();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Refused while a file opens and while the first-show start-up runs: a close taken from the
    // event loop inside either would shut the engine down under work that then goes on (and may
    // start recording on it).
    const bool inStartup = startupDone && !startupComplete && m_child != nullptr;
    if (opening[0] || inStartup) {
        // Not dropped: the user asked to quit, so the window closes as soon as the work ends.
        m_closeDeferred = true;
        event->ignore();
        return;
    }
    closing = true;
    const QList<QWidget*> dialogs = ModelessDialog::openDialogs;
    for (QWidget* dialog : dialogs)
        dialog->close();

    AppEngine* engine = MainWindowDetail::engine();
    if (engine != nullptr)
        engine->beginShutdown();
    saveWindowSettings();
    if (engine == nullptr || engine->closeAllFileSessions(true)) {
        if (engine != nullptr)
            engine->shutdown();
        // The state saved above is the one of this run: a pending timed save must not overwrite
        // it with the documents already gone.
        for (QTimer* timer : {m_layoutTimer, m_settingsTimer})
            if (timer != nullptr)
                timer->stop();
        event->accept();
        return;
    }
    // Refused: everything goes on as before, and the next close asks again.
    engine->cancelShutdown();
    closing = false;
    event->ignore();
}
