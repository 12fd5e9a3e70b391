#include "mainwindow/MainWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/Logger.h"
#include "core/StartupOptions.h"
#include "core/UpdateTestSettings.h"
#include "mainwindow/MainWindowHost.h"
#include "Engine/session/MdiPaneManager.h"
#include "rhi/RhiMdiParentWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

namespace MainWindowDetail {
// The build number of this release, stored at the first show so the next start can tell a new build.
constexpr int buildNumber = 10106;

// Where the update check reads its feed and release notes.
const char* const productionFeed = "https://updates.lumarel.app/appcast.xml";
const char* const productionNotes = "https://updates.lumarel.app/release-notes.html";
const char* const stagingFeed = "https://staging.updates.lumarel.app/appcast.xml";
const char* const stagingNotes = "https://staging.updates.lumarel.app/release-notes.html";

Options::SkarnelOptions* options()
{
    AppEngine* engine = AppEngine::getRegistered();
    return engine && engine->hasImplementation() ? &engine->getOptions() : nullptr;
}
} // namespace MainWindowDetail

MainWindow::MainWindow(QWidget* parent)
    : MainWindow_StatusTips(parent)
{
    setWindowTitle(QStringLiteral("Lumarel"));
    FileSessionManager::setMainAppWindow(this);
    if (MainWindowHost* host = MainWindowHost::instance())
        host->setMainWindow(this);
}

MainWindow::~MainWindow()
{
    if (FileSessionManager::mainAppWindow() == this)
        FileSessionManager::setMainAppWindow(nullptr);
    if (MainWindowHost* host = MainWindowHost::instance())
        host->setMainWindow(nullptr);
}

void MainWindow::initialize()
{
    if (m_initialized)
        return;
    if (MainWindowHost* host = MainWindowHost::instance(); host && !host->allowsMainWindowInit())
        return;
    m_initialized = true;

    // The framework's order: actions before menus, menus and context menus before their texts,
    // hotkeys on existing actions, and the actions connected once at the end.
    createActions();
    fillMenus();
    createToolBars();
    m_statusBar = statusBar();
    m_documentArea = new QWidget(this);
    m_documentArea->setObjectName(QStringLiteral("documentArea"));
    setCentralWidget(m_documentArea);
    createMenuBar();
    applyHotkeys();
    connectActions();
}

QString MainWindow::commandText(int commandId)
{
    const QAction* found = action(commandId);
    if (!found)
        return QString();
    QString text = found->text();
    text.remove(QStringLiteral("..."));
    text.remove(QLatin1Char('&'));
    return text;
}

QString MainWindow::commandToolTip(int commandId)
{
    const QAction* found = action(commandId);
    if (!found)
        return QString();
    const QString text = commandText(commandId);
    if (found->shortcut().isEmpty())
        return text;
    return tr("%1 (%2)").arg(text, found->shortcut().toString(QKeySequence::NativeText));
}

RhiMdiParentWindow* MainWindow::gpuWindow() const
{
    return m_gpuWindow.data();
}

void MainWindow::createGpuWindow()
{
    if (m_gpuWindow || m_documentArea == nullptr)
        return;
    AppEngine* engine = AppEngine::getRegistered();
    MdiPaneManager* paneLayout = engine && engine->hasImplementation() ? &engine->getPaneLayout() : nullptr;
    m_gpuWindow = new RhiMdiParentWindow(paneLayout);
    // The container owns the window; the panes are drawn in it, inside the main window.
    QWidget* container = QWidget::createWindowContainer(m_gpuWindow, m_documentArea);
    container->setObjectName(QStringLiteral("gpuWindowContainer"));
    auto* layout = new QVBoxLayout(m_documentArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
    container->show();
    m_gpuWindow->setRenderingEnabled(true);
    connect(m_gpuWindow, &RhiMdiParentWindow::resized, this, &MainWindow::relayoutCurrentView);
    m_gpuWindow->installEventFilter(this);
    if (QWindow* native = windowHandle()) {
        connect(native, &QWindow::screenChanged, m_gpuWindow, &RhiMdiParentWindow::checkDevicePixelRatio,
                Qt::UniqueConnection);
    }
}

bool MainWindow::openDocument(const QString& path, int position, int count)
{
    (void)position;
    (void)count;
    logWarning(QStringLiteral("Cannot open '%1': document views are not available yet").arg(path));
    return false;
}

void MainWindow::openSampleFile(const QString& path, const QString& text)
{
    (void)text;
    openDocument(path, 0, 0);
}

void MainWindow::startRecording()
{
    // A recording needs a document view to show it; the new-recording command makes one.
    runCommand(ID_FILE_NEW);
}

bool MainWindow::isSettingsSheetVisible() const
{
    return false;
}

void MainWindow::closeSettingsSheet() {}

void MainWindow::showSettingsSheet() {}

void MainWindow::applyDockLayout() {}

void MainWindow::relayoutCurrentView() {}

void MainWindow::updateViewLayout() {}

void MainWindow::applyHotkeys() {}

bool MainWindow::onPostStartup()
{
    const Options::SkarnelOptions* options = MainWindowDetail::options();
    if (options && options->windowLayout.fullScreen) {
        // Full-screen presentation: only the document area stays.
        menuBar()->hide();
        const QList<QToolBar*> toolBars = findChildren<QToolBar*>();
        for (QToolBar* bar : toolBars)
            bar->hide();
        if (QStatusBar* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
            bar->hide();
    }
    return true;
}

void MainWindow::checkForUpdates()
{
    const bool staging = UpdateTestSettings::instance().forceUpdate;
    const QString feed = QString::fromLatin1(staging ? MainWindowDetail::stagingFeed : MainWindowDetail::productionFeed);
    const QString notes = QString::fromLatin1(staging ? MainWindowDetail::stagingNotes : MainWindowDetail::productionNotes);
    logMessage(QStringLiteral("Update check: feed %1, release notes %2").arg(feed, notes));
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_firstShowScheduled)
        return;
    m_firstShowScheduled = true;
    // Deferred so that the window is on screen before documents open.
    QTimer::singleShot(0, this, &MainWindow::runFirstShow);
}

void MainWindow::runFirstShow()
{
    createGpuWindow();
    MainWindowHost* host = MainWindowHost::instance();
    if (host) {
        const QStringList files = host->takeStartupFiles();
        const QString folder = host->startFolder();
        const int count = static_cast<int>(files.size());
        for (int i = 0; i < count; ++i) {
            const QString& name = files.at(i);
            const QString path = QDir::isRelativePath(name) ? folder + QLatin1Char('/') + name : name;
            openDocument(path, i + 1, count);
        }
    }

    const Options::SkarnelOptions* options = MainWindowDetail::options();
    if (startupOptions().recordImmediately || (options && options->autoStartRecording))
        startRecording();

    if (host == nullptr || host->storesBuildNumber()) {
        QSettings settings;
        settings.beginGroup(QStringLiteral("Settings"));
        settings.setValue(QStringLiteral("BuildNumber"), MainWindowDetail::buildNumber);
        settings.endGroup();
    }

    QTimer::singleShot(0, this, [] {
        if (MainWindowHost* current = MainWindowHost::instance())
            current->onPostStartup();
    });
    m_started = true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    AppEngine* engine = AppEngine::getRegistered();
    if (engine && engine->hasImplementation())
        engine->stopAll(0, true);
    event->accept();
}
