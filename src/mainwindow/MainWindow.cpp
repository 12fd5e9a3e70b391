#include "mainwindow/MainWindow.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/PortMixerVolumeControl.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/Logger.h"
#include "core/StartupOptions.h"
#include "dialogs/options/OptionsSheet.h"
#include "dialogs/options/SettingsPageServices.h"
#include "mainwindow/ActionStateWatch.h"
#include "core/UpdateTestSettings.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/session/MdiPaneManager.h"
#include "mainwindow/MainWindowDetail.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/MainWindowSaveUi.h"
#include "mainwindow/PlaceholderWidget.h"
#include "rhi/RhiMdiParentWindow.h"
#include "views/document/PaneLayouter.h"
#include "views/framework/CDPI.h"
#include "views/document/TarveloView.h"
#include "widgets/MdiParentWidget.h"
#include "widgets/WidgetHelpers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QScreen>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <iterator>


MainWindow::MainWindow(QWidget* parent)
    : MainWindow_StatusTips(parent)
{
    setWindowTitle(QStringLiteral("Lumarel"));
    FileSessionManager::setMainAppWindow(this);
    // The window's own volume controls follow every volume change it hears of.
    addVolumeListener(this);
    if (MainWindowHost* host = MainWindowHost::instance())
        host->setMainWindow(this);
    DeviceAccessChecker::addListener(this);
    setAcceptDrops(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setWindowIcon(QIcon(QStringLiteral(":/res/lm_icon_512.png")));
    // The settings pages open help and refresh this window through these.
    SettingsPageServices::refreshMainWindow = [this] { updateActionStates(); };
    SettingsPageServices::commandAction = [this](int commandId) { return actionForCommand(commandId); };
    SettingsPageServices::reapplyMainWindowSetting = [this](SettingsPageServices::MainWindowSetting setting) {
        switch (setting) {
        case SettingsPageServices::MainWindowSetting::Toolbars:
            rebuildToolbars();
            break;
        case SettingsPageServices::MainWindowSetting::SpectrogramOrientation:
            refreshSpectrogramOrientation();
            break;
        case SettingsPageServices::MainWindowSetting::ContextMenus:
            buildContextMenus();
            break;
        }
    };
    SettingsPageServices::openHelp = [](const std::string& topic) {
        if (MainWindowHost* host = MainWindowHost::instance())
            host->showHelpPage(topic);
    };
}

MainWindow::~MainWindow()
{
    // The engine's input volume control tells this window of every change of its source, on the
    // sound server's event thread, and does so until it is closed. The engine closes it at its
    // shutdown, which a window close runs before the window goes; an end that deletes the window
    // with the engine still up (a quit signal while a file opens or the start-up runs) would let
    // the next event of the source -- another client starting to record from it is enough -- call
    // into a window half taken apart. Closed here, it has stopped before anything of the window
    // goes; the engine's shutdown finds it closed.
    if (FileSessionManager::mainAppWindow() == this)
        if (AppEngine* engine = MainWindowDetail::engine())
            if (PortMixerInputVolumeControl* control = engine->getInputVolumeControl())
                control->close();
    // Nothing the teardown below changes is to start a refresh of a window that is going.
    delete m_actionStateWatch;
    m_actionStateWatch = nullptr;
    SettingsPageServices::refreshMainWindow = nullptr;
    SettingsPageServices::commandAction = nullptr;
    SettingsPageServices::reapplyMainWindowSetting = nullptr;
    SettingsPageServices::openHelp = nullptr;
    DeviceAccessChecker::removeListener(this);
    removeVolumeListener(this);
    if (FileSessionManager::mainAppWindow() == this)
        FileSessionManager::setMainAppWindow(nullptr);
    if (MainWindowHost* host = MainWindowHost::instance())
        host->setMainWindow(nullptr);
    uninstallSaveUi();
    closeProgressDialog();
    // The settings sheet goes while this window is whole: it hands the focus back to it. The
    // application saves the settings at exit itself.
    if (m_optionsSheet) {
        m_optionsSheet->disconnect(this);
        delete m_optionsSheet.data();
    }
    // The GPU window first: its QRhi goes and the panes drop their resources through their hooks.
    // Then the views, which belong to the window; the sessions they show stay with the engine,
    // which closes them at its shutdown.
    delete m_gpuWindow.data();
    if (AppEngine* engine = MainWindowDetail::engine())
        engine->applyToFileSessionsWith([](FileSession& session) {
            if (auto* view = dynamic_cast<TarveloView*>(session.getMainView()))
                delete view;
        }, true);
}

bool MainWindowDetail::isSafeMode()
{
    const Options::SkarnelOptions* current = options();
    return current != nullptr && current->isSafeMode();
}

void MainWindow::init()
{
    if (m_initialized)
        return;
    if (MainWindowHost* host = MainWindowHost::instance(); host && !host->allowsMainWindowInit())
        return;
    m_initialized = true;

    createDocumentHost();
    installSaveUi();
    const bool safeMode = MainWindowDetail::isSafeMode();
    if (safeMode)
        QSettings().remove(QStringLiteral("mainwindow"));

    // The framework's order: actions before menus, menus and context menus before their texts,
    // hotkeys on existing actions; the actions are connected once, at the deferred show.
    createActions();
    fillMenus();
    createToolBars();
    createPlaceholderDock();
    createStatusBar();
    createMenuBar();
    if (!safeMode)
        loadWindowSettings();
    applyHotkeys();
    createTimers();
    // Until the first show connects them, the actions would run nothing; a window that is never
    // shown (tests, a refused start) still has working actions.
    onDeferredShow();
    // Sees every object's events from now on: focus, popups, Escape, Space, the screenshot key.
    qApp->installEventFilter(this);
}

void MainWindow::createDocumentHost()
{
    AppEngine* engine = MainWindowDetail::engine();
    if (engine != nullptr) {
        m_tabHost = new MdiParentWidget(&engine->getPaneLayout(), &engine->getOptions().windowLayout, this);
        m_tabHost->setObjectName(QStringLiteral("documentArea"));
        m_child = m_tabHost->child();
        connect(m_tabHost, &MdiParentWidget::activateFileSession, this, [this](int id) {
            if (AppEngine* current = MainWindowDetail::engine())
                current->activateFileSessionById(id);
            scheduleLayout();
        });
        connect(m_tabHost, &MdiParentWidget::requestFileSessionClose, this, [this](int id) {
            AppEngine* current = MainWindowDetail::engine();
            FileSession* session = current ? current->findFileSessionById(id) : nullptr;
            if (session != nullptr)
                closeDocumentView(dynamic_cast<TarveloView*>(session->getMainView()));
        });
        connect(m_tabHost, &MdiParentWidget::tabOrderChanged, this, &MainWindow::scheduleLayout);
        setCentralWidget(m_tabHost);
        m_tabHost->rebuildPanes();
        // The placeholder and the tab bar go into the host's layout now, so the placeholder has
        // its place before the GPU window is put over it.
        m_tabHost->refreshTabs(true);
    } else {
        m_child = new MdiChildWidget(this);
        m_child->setObjectName(QStringLiteral("documentArea"));
        setCentralWidget(m_child);
    }
    // The GPU window is a native child of this window: the placeholder pushes its own area, in this
    // window's coordinates, as the GPU window's geometry.
    m_child->container = this;
}

void MainWindow::createTimers()
{
    auto makeTimer = [this](int ms, auto slot) {
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setInterval(ms);
        connect(timer, &QTimer::timeout, this, slot);
        return timer;
    };
    m_layoutTimer = makeTimer(25, &MainWindow::onLayoutChanged);
    m_settingsTimer = makeTimer(2000, &MainWindow::saveWindowSettings);
    m_focusTimer = makeTimer(5000, [this] { setFocus(Qt::OtherFocusReason); });
    m_actionStateTimer = makeTimer(25, &MainWindow::updateActionStates);
    m_actionStateWatch = new ActionStateWatch([this] { scheduleActionStates(); }, this);
    // A window that changes its state or size leaves the native cursor areas of its widgets
    // where they were; they are reset once the window has settled.
    m_cursorTimer = makeTimer(250, [this] { resetCursorRects(this); });
    m_cursorTimer->setObjectName(QStringLiteral("cursorTimer"));
    m_spectrumTimer = makeTimer(25, [] {
        if (AppEngine* engine = MainWindowDetail::engine()) {
            FileSessionOperations::EnableSpectrum spectrumOff(false);
            engine->applyToFileSessions(spectrumOff, true);
        }
    });
}

void MainWindow::onDockWidgetVisibilityChanged()
{
    if (m_spectrumTimer != nullptr)
        m_spectrumTimer->start();
}

void MainWindow::scheduleLayout()
{
    if (m_layoutTimer != nullptr)
        m_layoutTimer->start();
}

void MainWindow::onDeferredShow()
{
    if (!m_actionsConnected) {
        m_actionsConnected = true;
        connectActions();
        connectDocumentActions();
    }
    if (m_toolbarRebuildPending) {
        m_toolbarRebuildPending = false;
        // The icons for the new scale, once the window has settled on its screen.
        QTimer::singleShot(200, this, [this] { createToolBars(); });
    }
}

void MainWindow::refreshDisplayScale()
{
    // The window's own measure of its screen; refresh re-measures and publishes the scale.
    static CDPI screenScale;
    screenScale.refresh();
    PaneLayouter::refreshLayoutMetrics(CDPI::uiScaleFactor());
}

void MainWindow::onLayoutChanged()
{
    if (m_tabHost)
        m_tabHost->refreshTabs(false);
    if (m_child != nullptr)
        m_child->updateWindow();
    updateWindowListActions();
    if (m_settingsTimer != nullptr)
        m_settingsTimer->start();
}

void MainWindow::createPlaceholderDock()
{
    if (!QSettings().value(QStringLiteral("PlaceholderWidget"), false).toBool())
        return;
    m_dock = new PlaceholderWidget(this);
    m_dock->setObjectName(QStringLiteral("PlaceholderWidget"));
    addDockWidget(Qt::RightDockWidgetArea, m_dock);
    connect(m_dock, &QDockWidget::visibilityChanged, this, &MainWindow::onDockWidgetVisibilityChanged);
}

void MainWindow::createStatusBar()
{
    // Built only while the option asks for it; a bar built before is only shown again.
    if (!statusBarOptionOn())
        return;
    if (m_statusBar == nullptr) {
        m_statusBar = statusBar();
        applyStatusBarStyle();
        addStatusBarWidgets();
    }
    m_statusBar->show();
}

QString MainWindow::stripMenuText(QString text)
{
    text.remove(QStringLiteral("..."));
    text.remove(QLatin1Char('&'));
    return text;
}

QString MainWindow::commandText(int commandId)
{
    const QAction* found = action(commandId);
    if (!found)
        return QString();
    return stripMenuText(found->text());
}

QString MainWindow::menuTitle(int index)
{
    // The Traces menu has no index.
    const QMenu* menus[] = {fileMenu,    editMenu,  viewMenu,   filtersMenu, markersMenu,
                            notesMenu,   toolsMenu, windowMenu, helpMenu};
    if (index >= 0 && index < int(std::size(menus)))
        return menus[index] != nullptr ? stripMenuText(menus[index]->title()) : QString();
    if (index == 9)
        return tr("Notes");
    if (index == 10)
        return tr("Settings");
    return QString();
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

MdiParentWidget* MainWindow::tabHost() const
{
    return m_tabHost.data();
}

RhiMdiParentWindow* MainWindow::gpuWindow() const
{
    return m_gpuWindow.data();
}

void MainWindow::createGpuWindow()
{
    if (m_gpuWindow || m_child == nullptr)
        return;
    AppEngine* engine = MainWindowDetail::engine();
    MdiPaneManager* paneLayout = engine != nullptr ? &engine->getPaneLayout() : nullptr;
    // Only the placeholder places the GPU window (MdiChildWidget::pushGeometry, after 100 ms of
    // quiet): a window container around it would set the geometry too, and the two fought.
    winId(); // the native window the GPU window lives in, also before the first show
    m_gpuWindow = new RhiMdiParentWindow(paneLayout, windowHandle());
    m_child->setWindow(m_gpuWindow);
    m_child->setActive(true);
    connect(m_gpuWindow, &RhiMdiParentWindow::resized, this, &MainWindow::relayoutCurrentView);
    if (m_tabHost)
        connect(m_gpuWindow, &RhiMdiParentWindow::resized, m_tabHost, &MdiParentWidget::onWindowResized);
    m_gpuWindow->installEventFilter(this);
}

void MainWindow::connectScreenSignals()
{
    QWindow* native = windowHandle();
    if (native == nullptr || native->screen() == nullptr)
        return;
    connect(native->screen(), &QScreen::physicalDotsPerInchChanged, this, &MainWindow::onScreenDpiChanged,
            Qt::UniqueConnection);
    connect(native->screen(), &QScreen::logicalDotsPerInchChanged, this, &MainWindow::onScreenDpiChanged,
            Qt::UniqueConnection);
}

void MainWindow::onScreenChanged()
{
    connectScreenSignals();
    onScreenDpiChanged();
}

void MainWindow::onScreenDpiChanged()
{
    refreshDisplayScale();
    createToolBars();
    if (m_gpuWindow)
        m_gpuWindow->checkDevicePixelRatio();
    if (AppEngine* engine = MainWindowDetail::engine())
        engine->requestUpdate(4, false);
}

void MainWindow::applyDockLayout()
{
    // A layout profile brings its own arrangement of the document panes.
    AppEngine* engine = MainWindowDetail::engine();
    if (engine == nullptr)
        return;
    const AnalyzerDisplayMode* mode = AnalyzerDisplayMode::get(engine->getOptions().analyzerDisplayMode);
    engine->getPaneLayout().restoreState(engine->getOptions().windowLayout, mode != nullptr && mode->showsSpectrum());
    engine->getPaneLayout().setDirty();
    if (m_tabHost)
        m_tabHost->refreshTabs(false);
    if (m_child != nullptr)
        m_child->updateWindow();
}

void MainWindow::relayoutCurrentView()
{
    if (TarveloView* view = activeDocumentView())
        view->layoutChildWindows(true);
    if (m_child != nullptr)
        m_child->updateWindow();
}

void MainWindow::updateViewLayout()
{
    AppEngine* engine = MainWindowDetail::engine();
    if (engine != nullptr) {
        MdiPaneManager& panes = engine->getPaneLayout();
        panes.setDirty();
        const AnalyzerDisplayMode* mode = AnalyzerDisplayMode::get(engine->getOptions().analyzerDisplayMode);
        panes.updateScaleSharing(engine->getOptions().windowLayout, mode != nullptr && mode->showsSpectrum());
        FileSessionOperations::InvalidateViewLayout invalidate;
        engine->applyToFileSessions(invalidate, true);
    }
    if (m_tabHost)
        m_tabHost->refreshTabs(false);
    if (m_child != nullptr)
        m_child->updateWindow();
}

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

