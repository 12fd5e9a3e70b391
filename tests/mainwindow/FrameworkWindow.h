#pragma once
// A main window on the bare command framework (MainWindow_StatusTips with every operation the
// concrete window adds implemented by counters), and a document view that counts its operations.
// They show what the framework itself does, apart from the program's own main window.
#include "mainwindow/MainWindow_StatusTips.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

#include <map>

class CountingView : public SKViewBase
{
public:
#define LUMAREL_COUNT_VIEW_OPERATION(id, name) \
    void name() override { ++operations[id]; }
#define LUMAREL_COUNT_VIEW_UPDATE(id, name) \
    void name(QAction* action) override { ++updates[id]; lastUpdated[id] = action; }
    LUMAREL_VIEW_INTERFACE(LUMAREL_COUNT_VIEW_OPERATION, LUMAREL_COUNT_VIEW_UPDATE)
#undef LUMAREL_COUNT_VIEW_OPERATION
#undef LUMAREL_COUNT_VIEW_UPDATE

    std::map<int, int> operations; ///< command id -> calls
    std::map<int, int> updates;    ///< command id -> calls
    std::map<int, QAction*> lastUpdated;
};

class FrameworkWindow : public MainWindow_StatusTips
{
public:
#define LUMAREL_COUNT_HANDLER(id, name) \
    void name() override { ++handled[id]; }
#define LUMAREL_COUNT_UPDATE(id, name, kind) \
    void name(QAction* action) override { ++updated[id]; lastUpdated[id] = action; }
    LUMAREL_WINDOW_OPERATIONS(LUMAREL_COUNT_HANDLER, LUMAREL_COUNT_UPDATE)
#undef LUMAREL_COUNT_HANDLER
#undef LUMAREL_COUNT_UPDATE

    /// The set-up order of the program's main window, without connecting.
    void setUp()
    {
        createActions();
        fillMenus();
        createToolBars();
        createMenuBar();
    }

    bool createToolbarItem(int, QString&, QIcon&) override { return false; }
    void watchMenu(QMenu* menu) override
    {
        ++watchCalls[menu];
        connect(menu, &QMenu::aboutToShow, this, &FrameworkWindow::updateActionStates, Qt::UniqueConnection);
    }
    void createRecentFileActions() override { recent = hiddenActions(); }
    void addRecentFileActions() override { fileMenu->addActions(recent); }
    void createWindowListActions() override { windowList = hiddenActions(); }
    void addWindowListActions() override { windowMenu->addActions(windowList); }
    SKViewBase* activeView() override { return view; }
    void addMenuHeader(QMenu* menu, QPointer<QLabel>& header) override
    {
        if (!titles)
            return;
        header = new QLabel();
        auto* holder = new QWidgetAction(this);
        holder->setDefaultWidget(header);
        menu->addAction(holder);
    }
    void updateActionStates() override
    {
        ++stateUpdates;
        MainWindow_StatusTips::updateActionStates();
    }

    QList<QAction*> hiddenActions()
    {
        QList<QAction*> list;
        for (int i = 0; i < 10; ++i) {
            list.append(new QAction(this));
            list.back()->setVisible(false);
        }
        return list;
    }

    // Open for the tests.
    using MainWindowBase::contextMenuHeaders;
    QMenu* barMenu(int index) const
    {
        QMenu* const menus[] = {fileMenu, editMenu, viewMenu, tracesMenu, filtersMenu,
                                markersMenu, notesMenu, toolsMenu, windowMenu, helpMenu};
        return menus[index];
    }

    std::map<int, int> handled;
    std::map<int, int> updated;
    std::map<int, QAction*> lastUpdated;
    std::map<QMenu*, int> watchCalls;
    QList<QAction*> recent, windowList;
    SKViewBase* view = nullptr;
    bool titles = true;
    int stateUpdates = 0;
};
