#pragma once
// MainWindow: the program's one top-level window. It hosts the document area (the tab host
// MdiParentWidget with its placeholder MdiChildWidget, over which the one GPU window is kept), the
// menus and actions of the command framework, the status bar and an optional placeholder dock, and
// it carries the document life cycle:
//
// Documents: exactly one document view (TarveloView) is open at a time; making one for another
// document first closes the current one after its own save prompt. openDocument opens a file
// (activating the document that already holds it, matched by its canonical path), newDocumentView
// makes a view for a new recording or a file, closeDocumentView / closeActiveDocument close one.
// A batch of files (a dialog selection, a drop, the command line, a restore) is numbered 1..count;
// a single open passes 0 and 0.
//
// First show (once): firstShowStartup creates the GPU window, restores the documents of runs that
// crashed or otherwise opens the files given at start (else reopens the last session's file),
// makes a new recording when nothing is open, may start recording, then posts the deferred-show
// step (onDeferredShow) and marks itself ready for files.
//
// Close: refused while a file opens; otherwise the engine's shutdown begins, the window settings
// are saved and every session is asked whether it may close. A refusal cancels the engine's
// shutdown, keeps the window and clears the closing flag, so a later close asks again.
//
// Window settings (QSettings group "mainwindow"): geometry, toolbar state, maximized, pos and size,
// the current document ("sessionFiles", "activeSessionFile"). The first start opens at the top-left
// of the primary screen's available area at three quarters of its size, maximized; later starts
// restore the saved geometry, kept on the screens that exist.
//
// Commands: the window is the concrete end of the command framework (MainWindowBase and its text
// and tip layers). init() runs the set-up in its fixed order; the actions are connected once.
//
// The window installs itself as FileSessionManager::MainAppWindow while it exists and tells the
// host (MainWindowHost::setMainWindow) in its constructor and destructor.
//
// Threads: main thread only.
#include "Engine/audio/DeviceAccessChecker.h"
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/viewmodel/StatusbarHost.h"
#include "mainwindow/MainWindow_StatusTips.h"
#include "views/ContextMenuKind.h"

#include <QBasicTimer>
#include <QKeySequence>
#include <QPointer>
#include <QStringList>

class ActionStateWatch;
class FileSession;
class MainView;
class MdiChildWidget;
class MdiParentWidget;
class PlaceholderWidget;
class DocumentSaveUi;
class FileProgressDialog;
class NewVersionDialog;
class MainWindowSaveUi;
class VowelChartWindow;
#include <memory>
#include <string>

class QAction;
struct ScreenshotJob;
namespace Options {
class AuxWindowLayout;
}
class QMenu;
class QStatusBar;
class RhiChildWindow;
class RhiMdiParentWindow;
class SetSelectionDialog;
class OptionsSheet;
class TarveloView;
class QTimer;
class ZoomActionProxy;
namespace Options {
class SkarnelOptions;
}
class BusyIndicator;
class QLabel;
class QToolBar;
struct ToolbarControls;

class MainWindow : public MainWindow_StatusTips,
                   public FileSessionManager::MainAppWindow,
                   public CustomUIListener,
                   public StatusbarHost,
                   public DeviceAccessChecker::Listener
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    /// The second construction step: document host, actions, menus, toolbars, dock, status bar,
    /// window settings, hotkeys, timers. Does nothing when the host does not allow it; runs once.
    void init();
    /// The same as init (the application's and the tests' older name).
    void initialize() { init(); }

    // ---- state the application object reads ----
    /// True once the first-show start-up has run to its end (files may be opened).
    bool isStarted() const { return readyForFiles; }
    /// True while a document is being opened (the application's pending-file opener waits).
    bool isBusy() const { return m_busy || opening[1]; }
    void setBusy(bool busy) { m_busy = busy; }
    bool isStartupComplete() const { return startupComplete; }
    bool isClosing() const { return closing; }
    /// The end asked for by SIGTERM or SIGINT: nobody is there to answer a question. Recording and
    /// playback stop; without unsaved changes the window closes as its close button does (false).
    /// With unsaved changes nothing is asked and nothing is closed: the window settings are saved
    /// and true tells the caller to end the program with the documents' records left for the next
    /// start to restore (CSkarnelApp::endKeepingDocumentsForRestore).
    bool endForQuitSignal();

    // ---- documents ----
    /// Opens a document; `index` (1-based) and `count` describe a batch (both 0 for one
    /// document). True when the file is open afterwards (also when it already was).
    virtual bool openDocument(const QString& path, int index, int count);
    bool openDroppedFile(const QString& path, int index, int count) override { return openDocument(path, index, count); }
    bool openDocumentFile(const QString& path) override { return openDocument(path, 0, 0); }
    /// The same with the extra text handed unchanged to the session's open (the sample library's
    /// chosen sample; empty for every other caller).
    bool openDocument(const QString& path, const QString& extra, int index, int count);
    /// Opens a sample file chosen in the sample library (path and the dialog's second text).
    void openSampleFile(const QString& path, const QString& text);
    /// Makes the document view for a new recording (newFile; an empty name takes the next
    /// new-recording name) or for a file about to be opened (name: its display name). `session`:
    /// the document to show, or null for a new one. Null when the GPU failed, when the current
    /// document refused to close, or without an engine.
    TarveloView* newDocumentView(bool newFile, const QString& name, FileSession* session);
    /// A document was opened from (or saved as) `path`: title, window list and recent files follow
    /// (the recent files only when something exists at `path`).
    void onDocumentOpened(const QString& path);
    /// When path is a project, "lastprojectpath" becomes the folder that holds it.
    static void rememberProjectFolder(const QString& path);
    /// Closes the view's document after its save prompt; false when refused or null.
    bool closeDocumentView(TarveloView* view);
    /// The view of the engine's current document, or null.
    TarveloView* activeDocumentView() const;
    void closeActiveDocument();
    void saveActiveDocument();
    void saveActiveDocumentAs();
    /// Closes and deletes the file progress dialog of a batch, if there is one.
    virtual void closeProgressDialog();
    /// The open-file dialog, starting in `startFolder`; opens the chosen files in order.
    void showOpenFileDialog(const QString& startFolder);
    /// The folder the open dialogs start in: the first of the last opened file's folder, the
    /// recording folder and the documents folder that exists; the home folder when none does.
    static QString openDialogFolder(const QString& lastFolder, const QString& recordingFolder);
    /// The open-project dialog (ID_FILE_OPEN_PROJECT).
    void showOpenProjectDialog();

    // ---- start-up and sessions ----
    /// The first-show start-up work; runs once.
    void firstShowStartup();
    /// Downloads the piano SoundFont when no verified one is there (not in safe mode); asks
    /// Retry or Cancel when the download fails. Waits for a background check still running; does
    /// nothing when the start-up font search has not run.
    void ensureSoundFont(QWidget* parent);
    /// ID_FILE_OPEN_VIDEOLINK (while web links are enabled): the web-link dialog; after Open the
    /// download runs under a progress dialog and the file (the audio file when two were written)
    /// opens as a document.
    void openVideoLink();
    /// Consent, release lookup, download dialog and installation of yt-dlp / the script runtime.
    bool installYTDownloader(QWidget* parent) override;
    bool installJsRuntime(QWidget* parent) override;
    /// ID_HELP_CHECKFORNEWVERSION: the new-version dialog, filled in by a GET of the version
    /// service when its answer arrives.
    void checkForNewVersion();
    /// The second step after the first show: connects the actions (once per process).
    void onDeferredShow();
    /// Restores the documents that crashed runs left; true when one was opened.
    bool restoreCrashedSessions();
    /// Reopens the previous run's document (option reopenLastSession).
    void reopenSessionFiles();
    /// The current document's file path as a one-entry list (empty without a document).
    QStringList currentSessionFiles() const;
    void connectScreenSignals();
    void onScreenChanged();
    void onScreenDpiChanged();

    // ---- window structure ----
    /// Refreshes the document host, the window title and the window list; saves the window
    /// settings 2 s later. Runs 25 ms after documents come, go or move (the layout timer).
    void onLayoutChanged();
    /// Starts the layout timer.
    void scheduleLayout();
    /// The window title and the Window menu from the sessions.
    void updateWindowListActions() override;
    /// A self-deleting file progress dialog ("Edit file" when `title` is empty) for a long edit of
    /// the current document; null without one.
    WaveViewLoadListener* createProgressDisplay(const QString& title, bool flag) override;
    /// The name of the next new recording, "hv" + date + "_" + a running number of the day that
    /// no two running instances hand out twice.
    QString nextNewRecordingName();
    void loadWindowSettings();
    void saveWindowSettings();
    void updateRecentFileActions();
    /// The document host: the tab host's placeholder (or the plain placeholder without an engine).
    MdiChildWidget* documentHost() const { return m_child; }
    MdiParentWidget* tabHost() const;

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
    /// FileSessionManager::MainAppWindow: the cleaned title of a menu by its index.
    QString menuTitle(int index) override;
    /// `text` without "&" and "...".
    static QString stripMenuText(QString text);
    QWidget* asWidget() override { return this; }
    /// The input-volume control's listener: this window.
    VolumeControlListener* getVolumeControlListener() override { return this; }
    /// VolumeControlListener: emits volumeHasChanged (queued when told on another thread, as the
    /// mixer's notifications are).
    void onInputVolumeChanged() override;
    void onOutputVolumeChanged() override;
    /// CustomUIListener: the status bar's style and the toolbar controls' labels are made again
    /// and the window repainted.
    void customUIChanged() override;
    /// 0: other views use the size of their own button.
    int preferredControlHeight() const { return 0; }
    /// FileSessionManager::MainAppWindow: closes the document of the view as the close command
    /// does (the record command's close of a document that holds a file); false when refused.
    bool closeDocumentOfView(MainView* view) override;
    /// Access to the audio input was granted after the user was asked: the start the user asked
    /// for runs on the next turn of the event loop. Nothing when it was refused.
    void onDeviceAccessChecked(bool granted) override;

    // ---- GPU window ----
    /// The GPU window (null before the first show and when it is gone).
    RhiMdiParentWindow* gpuWindow() const;

    // ---- settings sheet (MainWindowOptionsSheet.cpp) ----
    bool isSettingsSheetVisible() const;
    /// Closes an open, visible settings sheet and delivers pending deferred deletions, so that the
    /// sheet is gone (and its pages applied) before the caller goes on.
    void closeOptionsSheet();
    /// Opens the one settings sheet at the page (0: the page shown last) and brings it to the
    /// front; an open sheet keeps the page it shows.
    void showOptionsSheet(int pageId);
    /// The open settings sheet (null when there is none).
    OptionsSheet* optionsSheet() const;
    /// Builds a new sheet (tests give it other pages).
    virtual OptionsSheet* createOptionsSheet(int pageId);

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
    /// The enabled, checked, visible and text states of the command actions alone (not the
    /// toolbar's value controls, whose fields a user may be typing into).
    void refreshCommandStates();
    /// updateActionStates 25 ms after the last of a burst of calls (the action-state timer).
    void scheduleActionStates();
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
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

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
    /// What the window does for a command it handles (most do nothing yet).
    void runCommand(int commandId);
    // ---- command handlers (MainWindowCommandHandlers.cpp) ----
    /// Runs the window's handler of a command; false for commands it does not handle there.
    bool runHandler(int commandId);
    /// The window-visibility commands (set, clear or flip one bit, then an update or a commit).
    bool runVisibilityCommand(int commandId);
    /// An options change with a text for the log: the update of level 3.
    void commitOptionsChange(const char* text);
    /// A wheel notch at the mouse into the GPU window, when the mouse is over it.
    void zoomAtMouse(bool zoomIn);
    /// The marker-type filter: flips one kind bit (1 range, 2 point, 4 automatic markers) or, with
    /// `all`, clears the three when any is set and sets them otherwise.
    void filterMarkerTypes(unsigned int bit, bool all);
    /// The display-option commands (MainWindowDisplayHandlers.cpp).
    bool runDisplayCommand(int commandId);
    /// The add-node and delete-node commands of the vowel chart window and the chart menu's
    /// resonance reset and path deletion (MainWindowVowelChart.cpp).
    bool handleVowelChartCommand(int commandId);
    /// The tone generator's resonance path emptied (whether or not the chart is open); the
    /// listeners are told. Nothing happens to a path without nodes.
    void deleteAllPathNodes();
    /// Full screen (no menu bar, status bar or document tabs) or the normal window, as the
    /// options' fullScreen says; the toolbars are built again.
    void applyWindowLayout();
    /// The state a main-window update operation gives its action.
    void updateCommand(int commandId, QAction* action, UpdateKind kind);
    /// Puts the current "Copy Special..." submenu into the Edit menu before Paste, once.
    void insertCopySpecialMenu();
    void menuAboutToShow();
    void menuAboutToHide();
    /// Creates the GPU window over the document host (first show).
    void createGpuWindow();
    void createDocumentHost();
    void createPlaceholderDock();
    void createStatusBar();
    void createTimers();
    /// Deletes the view and closes its document (the prompt has been answered).
    void discardDocumentView(TarveloView* view);
    /// Opens the files of a batch in order, stopping at the first that fails.
    void openBatch(const QStringList& paths);
    void openRecentFile(QAction* entry);
    void activateWindowAction(QAction* entry);
    /// Runs the session's open; the file progress dialog hooks in here. `cancelled`: the user
    /// stopped the load.
    bool loadDocument(FileSession* session, const QString& path, const QString& extra, bool& cancelled);

    MdiChildWidget* m_child = nullptr;
    QPointer<MdiParentWidget> m_tabHost;
    QPointer<RhiMdiParentWindow> m_gpuWindow;
    QPointer<PlaceholderWidget> m_dock;
    QTimer* m_layoutTimer = nullptr;
    QTimer* m_settingsTimer = nullptr;
    QTimer* m_focusTimer = nullptr;
    QTimer* m_actionStateTimer = nullptr;
    /// Starts the action-state timer on the engine's and the clipboard's changes.
    ActionStateWatch* m_actionStateWatch = nullptr;
    QTimer* m_spectrumTimer = nullptr;
    /// Resets the window's native cursor areas 250 ms after the last state change or resize
    /// while one is pending (object name "cursorTimer").
    QTimer* m_cursorTimer = nullptr;
    bool m_firstShowScheduled = false;
    QStatusBar* m_statusBar = nullptr;
    QPointer<QMenu> m_openMenu;
    QList<QAction*> m_recentFileActions;
    QList<QAction*> m_windowListActions;
    RhiChildWindow* m_contextView = nullptr;
    bool m_initialized = false;
    bool m_busy = false;
    bool m_actionsConnected = false;

    // Document life cycle flags, all false at construction.
    bool startupDone = false;
    /// [0]: the close event refuses while set; [1]: the pending-file opener waits while set.
    bool opening[2] = {false, false};
    bool closing = false;
    bool readyForFiles = false;
    bool startupComplete = false;

    // ---- actions, menus, hotkeys, action states, events ----
public:
    /// Puts the two spectrogram-orientation entries into, or takes them out of, the Long-Term
    /// View context menu and the spectrogram button's drop-down, after the option
    /// showSpectrogramOrientation changed. Never duplicates them.
    void refreshSpectrogramOrientation();
    /// Selects the settings profile of profile hotkey slot `index` (172..184), when it names one.
    void OnToolsSelectprofileCmd(int index);
    /// The status bar's colours from the current palette (darker window colour, a top border).
    void applyStatusBarStyle();
    /// Long operations of the document view: the busy indicator shows while any runs.
    void beginBusy();
    void endBusy();
    /// Closes every dock widget of the window.
    void closeDockWidgets();
    /// Restarts the engine's input monitoring 100 ms after the last of a burst of calls.
    void scheduleMonitoringRestart() override;
    void cancelMonitoringRestart() override;
    /// The key sequence that key presses are swallowed for (the screenshot hotkey); empty for none.
    QKeySequence swallowedKeySequence() const { return m_swallowedKeys; }
    /// The menu shown at the moment (menu bar, context or drop-down), or null.
    QMenu* openMenu() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    /// The toolbar's undo and redo buttons, when the toolbars have them.
    QPointer<QAction> m_undoToolbarAction;
    QPointer<QAction> m_redoToolbarAction;

private:
    void refreshSpectrogramDropDown(bool show);
    void updateOrientationIcons(int commandId, QAction* action, const Options::SkarnelOptions* options);

    ZoomActionProxy* m_zoomProxy = nullptr;
    QKeySequence m_swallowedKeys;
    bool m_menuOpen = false;
    QPointer<QWidget> m_comboPopup;
    QBasicTimer m_monitoringRestartTimer;
    int m_busyCount = 0;
    // The orientations the analyzer buttons' icons show.
    bool m_spectrogramVertical = true;
    bool m_spectrumVertical = true;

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

    // ---- saved documents and the GPU window's place (MainWindowDocuments.cpp, MainWindow.cpp) ----
private:
    /// Installs the save services that record saved documents here; the destructor puts the
    /// previous ones back.
    void installSaveUi();
    void uninstallSaveUi();
    /// Save, Save As and Close reach the window's document handlers (the command framework has no
    /// handler of its own for them); once, with the other actions.
    void connectDocumentActions();
    /// Measures the screen's scale again and publishes the pane layout metrics for it.
    void refreshDisplayScale();
    /// Set at the first show when the screen's scale changed: the deferred show rebuilds the
    /// toolbars for it.
    bool m_toolbarRebuildPending = false;
    /// A close asked for while a file opened or the start-up ran: carried out once they end.
    bool m_closeDeferred = false;
    /// Closes the window now that nothing holds a close back, when one was asked for meanwhile.
    void runDeferredClose();
    std::unique_ptr<MainWindowSaveUi> m_saveUi;
    DocumentSaveUi* m_previousSaveUi = nullptr;
    /// The progress display of the files of one batch; made by the first open, closed after the
    /// batch's last file or a cancel.
    QPointer<FileProgressDialog> m_progressDialog;
    QPointer<NewVersionDialog> m_newVersionDialog;

public:
    // ---- tool dialogs and the undo and redo drop-downs (MainWindowToolDialogs.cpp,
    // MainWindowToolbars.cpp) ----
    /// FileSessionManager::MainAppWindow: runs the insert-silence dialog for the session.
    void runInsertSilenceDialog(FileSession* session, QWidget* parent) override;
    /// FileSessionManager::MainAppWindow: runs the project media browser for the session.
    void runProjectMediaBrowser(FileSession* session, QWidget* parent) override;
    /// FileSessionManager::MainAppWindow: opens the track offset tool window (or brings the open
    /// one forward) with the streams of `trackMask` checked.
    void showTrackOffsetDialog(FileSession* session, int trackMask) override;
    /// The set-selection tool window while it is open (null otherwise).
    SetSelectionDialog* setSelectionDialog() const;

private:
    /// Adds the undo (or redo) button with its step menu to the toolbar.
    void addUndoRedoButton(QToolBar* toolbar, bool redo);
    /// Enables the two buttons and fills their step menus from the active document's history.
    void refreshUndoRedoMenus();
    /// The tool-dialog commands this window runs itself; false for any other command.
    bool runToolDialogCommand(int commandId);
    /// Edit > Normalize Volume: the dialog on the current session, then its one undoable edit.
    void runNormalizeDialog();
    /// Tools > Save Profile: the save-profile dialog, the profile manager when it asks for it, then
    /// the profile selector shows its heading and lists the profiles again (MainWindowSaveProfile.cpp).
    void runSaveProfileDialog();
    /// The profile manager, run modally over the window.
    void runProfileManager();
    // ---- the Generate Sound window (MainWindowToneGenerator.cpp) ----
public:
    /// True while the Generate Sound window exists and is visible (the check mark of its command).
    static bool isSoundGeneratorVisible();
    /// Shows the vowel chart tool window (made on first use) and brings it forward, or hides it.
    void showVowelChart(bool show);
    /// The vowel chart window, or null before it was first shown.
    VowelChartWindow* vowelChartWindow() const;

private:
    /// Edit > Generate Sound: brings the open window forward or makes one; without a document
    /// a recording session in the generator's format (mono at its rate) is made first.
    void openSoundGenerator();
    /// View > Sound Generator: closes a visible window, otherwise as openSoundGenerator.
    void toggleSoundGenerator();
    QPointer<SetSelectionDialog> m_setSelectionDialog;
    QPointer<VowelChartWindow> m_vowelChart;
    QPointer<OptionsSheet> m_optionsSheet;
    // ---- volume and speed commands, the scale controls, listeners and system notifications
    // (MainWindowToolbarControls.cpp, MainWindowNotifications.cpp) ----
public:
    /// Playback speed factor x from the toolbar: the speed in use is kept as the last custom
    /// speed unless it is 0.5, 1 or 2; then the option, the engine and the options listeners.
    void changePlaybackSpeed(double speed);
    /// The speed editor shows playbackSpeed; the last-custom-speed entry shows that speed and is
    /// visible only when it is not 1.
    void refreshPlaybackSpeedControls();
    /// The note selectors and frequency editors follow the engine's frequency scale (no commit).
    void refreshScaleControls();
    /// The toolbar's scale controller asked for the scale it changed to be applied.
    void commitScaleChange();
    /// A dock widget was shown or hidden: shortly afterwards every document computes its spectrum
    /// again only while a spectrum pane shows it (the spectrum timer).
    void onDockWidgetVisibilityChanged();
    /// The audio devices changed: the volume sliders re-read their devices.
    void onDevicesChanged();
    /// Registers the window for the engine's device changes (once, when there is an engine).
    void watchDevices();
    /// Whether the average spectrum follows the marker (ID_MARKER_SYNC_LTAS; not saved).
    bool ltasFollowsMarker() const { return m_ltasFollowsMarker; }

protected:
    void moveEvent(QMoveEvent* event) override;

private:
    void addPlaybackSpeedControls(QToolBar* toolbar);
    void addScaleController(QToolBar* toolbar);
    /// The volume step commands; false for every other command.
    bool runVolumeCommand(int commandId);
    /// The display and application commands of MainWindowNotifications.cpp; false for others.
    bool runNotificationCommand(int commandId);
    class DeviceListener;
    struct DeviceListenerDeleter
    {
        void operator()(DeviceListener* listener) const;
    };
    std::unique_ptr<DeviceListener, DeviceListenerDeleter> m_deviceListener;
    bool m_ltasFollowsMarker = false;

    // ---- window-state text and pictures (MainWindowCapture.cpp) ----
public:
    /// The dock and toolbar state (saveState version 0) as Base64 text into the record.
    void saveStateText(Options::AuxWindowLayout& layout);
    /// Restores that state; text that is no valid state leaves the window as it is.
    void restoreStateText(const Options::AuxWindowLayout& layout);
    /// Saves the job's widget whole as prefix + base name + "-" + pageName + ".png" and counts it;
    /// nothing for an empty page name; a failure is logged and not counted.
    void saveWidgetScreenshot(ScreenshotJob& job, const std::string& pageName);
    /// An extra widget the image export adds to its picture of the GPU window: none.
    QWidget* captureOverlayWidget() const { return nullptr; }
    /// Help > Export OptionsSheet Screenshots (debug mode): one picture per settings page and tab
    /// in every UI language, through the application's language switch.
    void exportOptionsSheetScreenshots();
    /// Export Image and the screenshot hotkey: a picture of this window (or of the GPU window's
    /// export area, as the image-export record chooses) named by that record; the pointer is
    /// drawn in when `withCursor` and the record asks for it. Nothing without an active document.
    void exportWindowImage(bool withCursor);
    /// A picture of `widget` alone, with the pointer when the record asks for it; the widget gets
    /// the focus back afterwards.
    void exportWidgetImage(QWidget* widget);

    // ---- the status bar's readout and busy indicator (MainWindowStatusBar.cpp) ----
public:
    /// StatusbarHost: the pane's readout in the labels (time, frequency, note, intensity); only
    /// with the status-bar option on, a built status bar and a current document. Value labels
    /// only grow, so the bar does not jump while the mouse moves.
    void showReadout(StatusbarSource* source) override;
    void clearReadout(bool alsoTime) override;
    /// Caption and value label of readout `which` (0 time, 1 frequency, 2 note, 3 intensity);
    /// null before the status bar is built and for other indexes.
    QLabel* readoutCaption(int which) const;
    QLabel* readoutValue(int which) const;
    /// The status bar's busy indicator, shown while beginBusy calls outnumber endBusy calls.
    BusyIndicator* busyIndicator() const;
    /// The document's pitch analysis counts as busy while it runs (also when the view goes
    /// before it ends).
    void watchBusyOf(TarveloView* view);

private:
    /// Whether the window-visibility option asks for the status bar (true without an engine).
    static bool statusBarOptionOn();
    /// Readout labels and busy indicator into the new status bar (createStatusBar).
    void addStatusBarWidgets();
    /// The readout captions ("Time:" ...) in the current language, also on the labels on show.
    void retranslateReadoutCaptions();
    /// Empties the readout when another document (or none) became the active one: what it shows
    /// belongs to the document under the pointer when it was filled.
    void forgetReadoutOfOtherDocument();

    StatusbarHost::Registration m_statusbarRegistration{this};
    QPointer<QLabel> m_readoutCaptions[4];
    QPointer<QLabel> m_readoutValues[4];
    QStringList m_readoutCaptionTexts;
    int m_readoutWidths[4] = {0, 0, 0, 0};
    int m_readoutSessionId = -1; ///< the active document when the readout was last checked, -1 none
    QPointer<BusyIndicator> m_busyIndicator;
};
