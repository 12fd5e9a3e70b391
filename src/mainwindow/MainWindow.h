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
// The window installs itself as FileSessionManager::MainAppWindow while it exists and tells the
// host (MainWindowHost::setMainWindow) in its constructor and destructor.
//
// GPU window: at the first show the window creates the one GPU window (RhiMdiParentWindow) over
// the engine's pane layout, embeds it as the document area (a window container), enables its
// rendering, follows its resize signal and re-checks its pixel ratio when the screen changes.
//
// Threads: main thread only.
#include "Engine/session/FileSessionManagerMainAppWindow.h"

#include <QMainWindow>
#include <QPointer>

#include <map>

class QAction;
class QMenu;
class RhiChildWindow;
class RhiMdiParentWindow;

class MainWindow : public QMainWindow, public FileSessionManager::MainAppWindow
{
    Q_OBJECT
public:
    /// Command ids the application object uses.
    /// Command ids the application object uses (the program's command numbering, see
    /// Engine/settings/CommandIds.h).
    enum CommandId
    {
        ID_FILE_NEW = 0,                        ///< new recording (the first command of the table)
        ID_TOOLS_OPTIONS = 133,                 ///< the settings command
        ID_VIEW_HIDE_STAFF_VIEW = 258,
        ID_VIEW_HIDE_SPECTRUM_STAFF_VIEW = 259,
        ID_VIEW_HIDE_PIANO = 260,
        ID_VIEW_HIDE_SPECTRUM_PIANO = 261,
        ID_FREQSCALE_DELETERULER = 271,
        ID_AMPLITUDESCALE_DELETERULER = 289,
        ID_VIEW_HIDE_AMPLITUDE_SCALE = 295,
        ID_HIDE_THIS_TRACK = 297,
        ID_ALIGN_THIS_TRACK = 298,
        ID_SHOW_ALL_HIDDEN_TRACKS = 299,
        ID_REMOVE_SECONDARY_AUDIO_TRACK = 300,
    };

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
    /// The new-recording command (the first command of the command table).
    void onFileNew();

    // ---- commands, menus ----
    /// The action of a command id, or null.
    QAction* action(int commandId) const;
    /// The context menu of a context id (1 to 27), or null when there is none or it is empty.
    QMenu* contextMenu(int contextId) const;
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

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void runFirstShow();
    /// Creates the action of a command id with its text (once per id).
    QAction* addCommand(int commandId, const QString& text);
    void createActions();
    void createMenus();
    void createContextMenus();
    /// Starts a recording through the engine (first show with recordImmediately/autoStartRecording).
    void startRecording();
    /// Creates the GPU window as the document area (first show).
    void createGpuWindow();

    QWidget* m_documentArea = nullptr;
    QPointer<RhiMdiParentWindow> m_gpuWindow;
    bool m_firstShowScheduled = false;
    std::map<int, QAction*> m_actions;
    std::map<int, QMenu*> m_contextMenus;
    RhiChildWindow* m_contextView = nullptr;
    bool m_initialized = false;
    bool m_started = false;
    bool m_busy = false;
};
