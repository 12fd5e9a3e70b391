// The main window's first show: the GPU window, the documents a crashed run left, the files given
// at start or the previous run's file, a new recording when nothing is open, and automatic
// recording.
#include "mainwindow/MainWindow.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/filestore/RecordingTempFolders.h"
#include "Engine/session/CrashedSessionRestore.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/MdiPaneManager.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IO.h"
#include "core/Logger.h"
#include "core/StartupOptions.h"
#include "dialogs/FileProgressDialog.h"
#include "mainwindow/MainWindowDetail.h"
#include "mainwindow/MainWindowHost.h"
#include "views/document/TarveloView.h"
#include "views/framework/CDPI.h"
#include "views/framework/WaitCursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

namespace MainWindowStartupDetail {
/// The window side of a crash restore: documents are views of this window.
class RestoredDocuments : public CrashedSessionRestore::Documents
{
public:
    explicit RestoredDocuments(MainWindow& window) : window(window) {}

    bool openDocument(const std::string& path, int position) override
    {
        return window.openDocument(QString::fromStdString(path), position, 0);
    }
    FileSession* newDocument(const std::string& path) override
    {
        TarveloView* view = window.newDocumentView(false, QString::fromStdString(path), nullptr);
        return view != nullptr ? view->session() : nullptr;
    }
    void onDocumentOpened(FileSession* session, const std::string& path) override
    {
        (void)session;
        window.onDocumentOpened(QString::fromStdString(path));
        opened = true;
    }
    void closeDocument(FileSession* session) override
    {
        auto* view = dynamic_cast<TarveloView*>(session->getMainView());
        AppEngine* engine = MainWindowDetail::engine();
        delete view;
        if (engine != nullptr)
            engine->closeFileSession(session);
        window.scheduleLayout();
    }
    void onInstanceDone() override { window.closeProgressDialog(); }

    MainWindow& window;
    bool opened = false;
};
} // namespace MainWindowStartupDetail

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_firstShowScheduled)
        return;
    m_firstShowScheduled = true;
    // Deferred so that the window is on screen before documents open.
    QTimer::singleShot(0, this, &MainWindow::firstShowStartup);
}

void MainWindow::firstShowStartup()
{
    if (startupDone)
        return;
    if (opening[0]) {
        // An open runs (its progress display lets events through): the start-up work follows it.
        QTimer::singleShot(50, this, &MainWindow::firstShowStartup);
        return;
    }
    startupDone = true;
    if (m_child == nullptr)
        return;
    AppEngine* engine = MainWindowDetail::engine();
    if (!qFuzzyCompare(devicePixelRatio(), CDPI::devicePixelRatio())) {
        // Shown on a screen of another scale than the one measured at start: metrics, panes and
        // toolbar icons follow it.
        refreshDisplayScale();
        if (engine != nullptr)
            engine->requestUpdate(4, false);
        m_toolbarRebuildPending = true;
    }
    createGpuWindow();
    ensureSoundFont(this);

    const bool safeMode = MainWindowDetail::isSafeMode();
    MainWindowHost* host = MainWindowHost::instance();
    if (!safeMode) {
        WaitCursor wait;
        if (!restoreCrashedSessions()) {
            QCoreApplication::processEvents();
            const QStringList files = host != nullptr ? host->takeStartupFiles() : QStringList();
            const QString folder = host != nullptr ? host->startFolder() : QString();
            const int count = static_cast<int>(files.size());
            for (int i = 0; i < count; ++i) {
                const QString& name = files.at(i);
                const QString path = QDir::isRelativePath(name) ? folder + QLatin1Char('/') + name : name;
                // Names that are no file are skipped; a file that fails ends the list.
                if (IO::fileExists(path) && !openDocument(path, i + 1, count))
                    break;
            }
            closeProgressDialog();
            if (files.isEmpty())
                reopenSessionFiles();
        }
    }

    if (engine != nullptr && !engine->hasCurrentFileSession())
        newDocumentView(true, QString(), nullptr);

    const Options::SkarnelOptions* options = MainWindowDetail::options();
    if (engine != nullptr && !safeMode && (startupOptions().recordImmediately || (options && options->autoStartRecording))) {
        // The take is an ordinary new recording: once it holds audio, closing it asks to save.
        logMessage("autostart recording");
        engine->startRecording();
    }

    if (host == nullptr || host->storesBuildNumber()) {
        QSettings settings;
        settings.setValue(QStringLiteral("Settings/BuildNumber"), MainWindowDetail::buildNumber);
    }
    setFocus(Qt::OtherFocusReason);
    onLayoutChanged();
    QTimer::singleShot(0, this, &MainWindow::onDeferredShow);

    if (QWindow* native = windowHandle())
        connect(native, &QWindow::screenChanged, this, &MainWindow::onScreenChanged, Qt::UniqueConnection);
    connectScreenSignals();
    QTimer::singleShot(0, this, [] {
        if (MainWindowHost* current = MainWindowHost::instance())
            current->onPostStartup();
    });
    readyForFiles = true;
    startupComplete = true;
    runDeferredClose();
}

bool MainWindow::restoreCrashedSessions()
{
    AppEngine* engine = MainWindowDetail::engine();
    if (engine == nullptr || engine->getMarkerDB() == nullptr)
        return false;
    MainWindowStartupDetail::RestoredDocuments documents(*this);
    // The record files of documents whose database row could not be written lie in the store
    // folders of the recording temp folder.
    const std::vector<std::string> recordFolders =
        RecordingTempFolders::storeParentFolders(engine->getDeviceOptionsManager().getRecordingTempFolder());
    return CrashedSessionRestore(*engine->getMarkerDB(), engine->getAppInstanceId(), recordFolders)
        .run(documents, nullptr);
}

void MainWindow::reopenSessionFiles()
{
    const Options::SkarnelOptions* options = MainWindowDetail::options();
    if (options == nullptr || !options->reopenLastSession || options->isSafeMode())
        return;
    QSettings settings;
    settings.beginGroup(QStringLiteral("mainwindow"));
    const QStringList list = settings.value(QStringLiteral("sessionFiles")).toStringList();
    logMessage(QStringLiteral("reopenSessionFiles: %1").arg(list.join(QLatin1Char(';'))));
    // Cleared first, so that a crash while reopening does not repeat at the next start.
    settings.setValue(QStringLiteral("sessionFiles"), QStringList());
    settings.sync();
    if (m_progressDialog)
        m_progressDialog->resetCanceled();

    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        const QString& entry = list.at(i);
        if (!IO::fileExists(entry))
            continue;
        if (openDocument(entry, i + 1, count)) {
            settings.setValue(QStringLiteral("sessionFiles"), QStringList{entry});
            settings.sync();
        }
        break;
    }
    settings.endGroup();
    closeProgressDialog();
    logMessage(QStringLiteral("reopened %1 files").arg(list.size()));
    if (AppEngine* engine = MainWindowDetail::engine()) {
        const AnalyzerDisplayMode* mode = AnalyzerDisplayMode::get(engine->getOptions().analyzerDisplayMode);
        engine->getPaneLayout().restoreState(engine->getOptions().windowLayout, mode != nullptr && mode->showsSpectrum());
    }
    onLayoutChanged();
}
