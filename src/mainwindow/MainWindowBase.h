#pragma once
// MainWindowBase: the abstract base of the main window. It owns one action per command id 0..345
// (menus, context menus, toolbars and hotkeys all use that one object), the ten menus of the menu
// bar and the 27 context menus with their header labels, and declares one operation per command
// that the main window handles itself. Everything that depends on the running program (what a
// command does, the active document view, recent files, open windows) is left to pure operations
// of the concrete main window.
//
// The commands, their routes, menus, texts and tips come from res/Commands.tsv; the generated lists
// (mainwindow/MainWindowCommandLists.h) expand into the declarations and tables here.
//
// Set-up order (the concrete main window's initialisation): createActions; fillMenus (which ends
// with buildContextMenus); createToolBars; createMenuBar (texts, tips, titles); hotkeys; then
// connectActions, once. createMenuBar runs again on every change of the interface language.
// Before connectActions, triggering an action runs nothing.
//
// Routes: a window-handled command's action calls the virtual handler (on + the command's words,
// ID_FILE_NEW -> onFileNew); a view command's action calls a forwarder of the same name here,
// which calls the active view's operation (SKViewBase) and does nothing without a view.
// updateActionStates calls every main-window update operation with its action, then, with an
// active view, every view update operation.
//
// Threads: main thread only.
#include "mainwindow/MainWindowCommandLists.h"
#include "views/SKViewBase.h"

#include <QMainWindow>
#include <QPointer>

#include <vector>

class QAction;
class QIcon;
class QLabel;
class QMenu;

class MainWindowBase : public QMainWindow
{
    Q_OBJECT
public:
    enum CommandId : int
    {
#include "mainwindow/CommandIdEnum.inc"
    };
    /// Command ids 0 .. actionIdCount - 1 can have an action.
    static constexpr int actionIdCount = 346;
    /// Context kinds 1 .. contextKindCount.
    static constexpr int contextKindCount = 27;

    explicit MainWindowBase(QWidget* parent = nullptr);
    ~MainWindowBase() override;

    // ---- command operations, implemented by the main window ----
#define LUMAREL_DECLARE_HANDLER(id, name) virtual void name() = 0;
#define LUMAREL_DECLARE_UPDATE(id, name, kind) virtual void name(QAction* action) = 0;
    LUMAREL_WINDOW_OPERATIONS(LUMAREL_DECLARE_HANDLER, LUMAREL_DECLARE_UPDATE)
#undef LUMAREL_DECLARE_HANDLER
#undef LUMAREL_DECLARE_UPDATE

    /// The action of a command id; null for ids without one (15, unassigned numbers, 346 and
    /// above, negative ids). Constant time. The window owns the action.
    virtual QAction* actionForCommand(int id) const;
    /// The context menu of a kind (1..27) while it exists; null otherwise.
    virtual QMenu* contextMenu(int kind) const;
    /// Deletes and builds again all 27 context menus (and their headers, when the window gives
    /// them one). The menus' headers and submenu titles get their texts from createMenuBar.
    virtual void buildContextMenus();
    /// Display name and icon of a toolbar control type (toolbar controls, separator, spacer).
    virtual bool createToolbarItem(int type, QString& text, QIcon& icon) = 0;
    /// Builds the toolbars; nothing here.
    virtual void createToolBars();
    /// Creates every command action, unconnected and without texts (but the fixed ones).
    virtual void createActions();
    /// Gives actions their texts and tips, menus their titles and context menus their headers, in
    /// the current language.
    virtual void createMenuBar();
    virtual void setActionTexts() = 0;
    virtual void setStatusTips() = 0;
    /// Creates and fills the ten menus of the menu bar, then builds the context menus.
    virtual void fillMenus();
    /// Connects every action to its handler or forwarder. Call once.
    virtual void connectActions();
    /// Refreshes the state of every action that has an update operation.
    virtual void updateActionStates();
    /// From now on, opening the menu runs updateActionStates first (once per opening).
    virtual void watchMenu(QMenu* menu) = 0;
    virtual void createRecentFileActions() = 0;
    virtual void addRecentFileActions() = 0;
    virtual void createWindowListActions() = 0;
    virtual void addWindowListActions() = 0;
    /// The command interface of the active document view, or null.
    virtual SKViewBase* activeView() = 0;
    /// Adds a bold header label to the (still empty) menu when context-menu titles are on.
    virtual void addMenuHeader(QMenu* menu, QPointer<QLabel>& header) = 0;

    // ---- forwarders of the view commands (connection targets) ----
#define LUMAREL_DECLARE_FORWARDER(id, name, viewOperation) void name();
    LUMAREL_VIEW_FORWARDERS(LUMAREL_DECLARE_FORWARDER)
#undef LUMAREL_DECLARE_FORWARDER

protected:
    /// A menu's entry list: command ids, and these markers.
    enum MenuEntry : int
    {
        separatorEntry = -1,
        recentFilesEntry = -2,
        windowListEntry = -3,
    };
    struct BarMenu
    {
        QMenu* MainWindowBase::*menu;
        const char* title; ///< source text, context "MainWindowBase"
        std::vector<int> entries;
    };
    struct ContextMenuLayout
    {
        int kind;
        bool header;       ///< gets a header (when titles are on)
        bool watched;      ///< refreshes action states when it opens
        const char* title; ///< header or submenu title, context "MainWindowBase"; null for none
        std::vector<int> entries;
    };
    /// The ten menu-bar menus in menu-bar order, and the 27 context menus in kind order.
    static const std::vector<BarMenu>& barMenus();
    static const std::vector<ContextMenuLayout>& contextMenuLayouts();

    /// Index: command id; null where a command has no action.
    QAction* commandActions[actionIdCount] = {};

    QMenu* fileMenu = nullptr;
    QMenu* editMenu = nullptr;
    QMenu* viewMenu = nullptr;
    QMenu* tracesMenu = nullptr;
    QMenu* filtersMenu = nullptr;
    QMenu* markersMenu = nullptr;
    QMenu* notesMenu = nullptr;
    QMenu* toolsMenu = nullptr;
    QMenu* windowMenu = nullptr;
    QMenu* helpMenu = nullptr;

    /// Index: context kind (0 unused).
    QPointer<QMenu> contextMenus[contextKindCount + 1];
    QPointer<QLabel> contextMenuHeaders[contextKindCount + 1];
};
