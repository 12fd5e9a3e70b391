#pragma once
// MainWindow: the program's main window. For now it holds the empty document area (the central
// widget where the document views will go), the command actions the application object asks for,
// the context-menu table, and the first-show and close sequences:
//
// First show (once, on the first show event): take MainWindowHost::takeStartupFiles(), turn
// relative names into startFolder + "/" + name, open them in order (openDocument with 1-based
// position and count), start a recording when StartupOptions::recordImmediately or the options
// root's autoStartRecording is set, store the build number 10106 under QSettings "Settings" /
// "BuildNumber" (unless the host says that a cache clearing for the build change is still owed),
// post MainWindowHost::onPostStartup with a 0 ms single shot, then mark itself started.
//
// Close: a close event stops the engine (AppEngine::stopAll with fade) and accepts, which ends the
// event loop when it was the last window.
//
// Commands: the window is the concrete end of the command framework (MainWindowBase and its text
// and tip layers). initialize() runs the set-up in its fixed order and connects the actions once.
// A language change sets every text, tip and title again. Handlers of commands whose subsystems
// do not exist yet do nothing; their update operations make toggles checkable and enable
// session commands only while the engine has a current file session.
//
// The window installs itself as FileSessionManager::MainAppWindow while it exists and tells the
// host (MainWindowHost::setMainWindow) in its constructor and destructor.
//
// GPU window: at the first show the window creates the one GPU window (RhiMdiParentWindow) over
// the engine's pane layout, embeds it as the document area (a window container), enables its
// rendering, follows its resize signal and re-checks its pixel ratio when the screen changes.
//
// Threads: main thread only.
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "mainwindow/MainWindow_StatusTips.h"
#include "views/ContextMenuKind.h"

#include <QPointer>

#include <memory>

class QAction;
class QMenu;
class QStatusBar;
class RhiChildWindow;
class RhiMdiParentWindow;
class QLabel;
class QToolBar;
struct ToolbarControls;

class MainWindow : public MainWindow_StatusTips, public FileSessionManager::MainAppWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    /// Builds menus, actions, toolbars and the document area; does nothing when the host does not
    /// allow it. Called by main before show().
    void initialize();

    // ---- state the application object reads ----
    /// True once the first-show sequence has run.
    bool isStarted() const { return m_started; }
    /// True while the window does work that a document open must not interrupt.
    bool isBusy() const { return m_busy; }
    void setBusy(bool busy) { m_busy = busy; }

    // ---- documents ----
    /// Opens a document; `position` (1-based) and `count` describe a batch (both 0 for one
    /// document). Returns whether it opened. Until the document views exist it answers false and
    /// logs the request.
    virtual bool openDocument(const QString& path, int position, int count);
    /// Opens a sample file chosen in the sample library (path and the dialog's second text).
    void openSampleFile(const QString& path, const QString& text);

    // ---- commands, menus ----
#define LUMAREL_OVERRIDE_HANDLER(id, name) void name() override;
#define LUMAREL_OVERRIDE_UPDATE(id, name, kind) void name(QAction* action) override;
    LUMAREL_WINDOW_OPERATIONS(LUMAREL_OVERRIDE_HANDLER, LUMAREL_OVERRIDE_UPDATE)
#undef LUMAREL_OVERRIDE_HANDLER
#undef LUMAREL_OVERRIDE_UPDATE

    /// The action of a command id, or null (actionForCommand).
    QAction* action(int commandId) const { return actionForCommand(commandId); }
    /// The view a view context menu was opened for (null otherwise).
    void setContextView(RhiChildWindow* view) { m_contextView = view; }
    RhiChildWindow* contextView() const { return m_contextView; }
    /// FileSessionManager::MainAppWindow: the command's action text without "&" and "...".
    QString commandText(int commandId) override;
    /// The cleaned action text, with the shortcut as "%1 (%2)" when the action has one.
    QString commandToolTip(int commandId) override;
    QWidget* asWidget() override { return this; }

    // ---- GPU window ----
    /// The GPU window (null before the first show and when it is gone).
    RhiMdiParentWindow* gpuWindow() const;

    // ---- settings sheet ----
    bool isSettingsSheetVisible() const;
    /// Closes an open, visible settings sheet and delivers pending deferred deletions.
    void closeSettingsSheet();
    /// Opens the settings sheet on its first page.
    void showSettingsSheet();

    // ---- layout, toolbars, hotkeys ----
    void rebuildToolbars();
    void applyDockLayout();
    void relayoutCurrentView();
    void updateViewLayout();
    void applyHotkeys();

    /// Post-start-up step: hides the menu bar in full-screen presentation; always true.
    bool onPostStartup();
    /// Starts the update check against the staging or production feed (StartupOptions /
    /// UpdateTestSettings::forceUpdate).
    void checkForUpdates();

    // ---- the command framework's set-up and hooks ----
    void createActions() override;
    void fillMenus() override;
    void buildContextMenus() override;
    void createToolBars() override;
    void createMenuBar() override;
    void connectActions() override;
    void updateActionStates() override;
    void watchMenu(QMenu* menu) override;
    void createRecentFileActions() override;
    void addRecentFileActions() override;
    void createWindowListActions() override;
    void addWindowListActions() override;
    SKViewBase* activeView() override;
    void addMenuHeader(QMenu* menu, QPointer<QLabel>& header) override;
    bool createToolbarItem(int type, QString& text, QIcon& icon) override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class UpdateKind
    {
        check,
        check_icon,
        check_enable,
        enable,
        disable_uncheck,
        hide,
        text,
        none,
    };
    void runFirstShow();
    /// What the window does for a command it handles (most do nothing yet).
    void runCommand(int commandId);
    /// The state a main-window update operation gives its action.
    void updateCommand(int commandId, QAction* action, UpdateKind kind);
    /// Puts the current "Copy Special..." submenu into the Edit menu before Paste, once.
    void insertCopySpecialMenu();
    void menuAboutToShow();
    void menuAboutToHide();
    /// Starts a recording through the engine (first show with recordImmediately/autoStartRecording).
    void startRecording();
    /// Creates the GPU window as the document area (first show).
    void createGpuWindow();

    QWidget* m_documentArea = nullptr;
    QPointer<RhiMdiParentWindow> m_gpuWindow;
    bool m_firstShowScheduled = false;
    QStatusBar* m_statusBar = nullptr;
    QPointer<QMenu> m_openMenu;
    QList<QAction*> m_recentFileActions;
    QList<QAction*> m_windowListActions;
    RhiChildWindow* m_contextView = nullptr;
    bool m_initialized = false;
    bool m_started = false;
    bool m_busy = false;

public:
    // ---- toolbars, their controls and the profile selector (MainWindowToolbars.cpp,
    // MainWindowToolbarControls.cpp, MainWindowProfileSelector.cpp) ----
    /// Toolbar icon side in pixels from the option toolbarIconSize (index 0..4: 9, 13, 17, 26,
    /// 34; any other value 17).
    static int toolbarIconSize();
    /// FileSessionManager::MainAppWindow: a title entry for a widget's context menu.
    QLabel* addContextMenuTitle(QMenu* menu) override;
    /// The toolbars built from the current layout, in row order.
    const QList<QToolBar*>& toolBarList() const;
    /// The toolbar widgets (null pointers where the layout has no such element).
    ToolbarControls& toolbarControls() const;
    /// Number-of-sliders editor: sets the slider count of the current slider data.
    void commitChangeNumSliders(double count);
    /// Value labels and tooltips of the brightness, contrast and volume sliders.
    void updateSliderLabels();
    /// Re-reads both volumes into their sliders (not while the window itself writes a volume).
    void refreshVolumeSliders();
    /// Input volume by `delta` percent points (0..100); nothing without a volume control.
    void stepInputVolume(int delta);
    /// Playback volume by `delta` percent points (0..1 as gain).
    void stepOutputVolume(int delta);
    /// The refreshes every action-state update runs: number of sliders, note and frequency
    /// range, brightness and contrast (with labels).
    void refreshToolbarControls();
    /// Fills the profile selector (heading, then the profiles by category).
    virtual void fillProfileSelector();
    /// Applies the profile chosen in the selector (slot of its activated signal).
    void OnSelectProfile(int index);
    /// Announces the applied profile for two seconds through the tray icon.
    virtual void showProfileNotice();
    /// Ends the notice: the selector shows its heading again, the tray icon hides.
    void resetProfileNotice();
    bool isProfileNoticeShown() const;

signals:
    /// The window changed the playback volume (the volume sliders follow).
    void volumeHasChanged();

private:
    void buildToolbarElement(QToolBar* toolbar, int element, bool& lastWasSeparator);
    void addSliderContainer(QToolBar* toolbar, QWidget* slider, int strip, int tile);
    void addProfileSelector(QToolBar* toolbar);
    void addNumSlidersEditor(QToolBar* toolbar);
    void retireToolbarWidgets();
    void onInputVolumeSlider(int value);
    void onMasterVolumeSlider(int value);
    void onBrightnessSlider(int value);
    void onContrastSlider(int value);
    struct ToolbarControlsDeleter
    {
        void operator()(ToolbarControls* controls) const;
    };
    mutable std::unique_ptr<ToolbarControls, ToolbarControlsDeleter> m_toolbarControls;
};
