// The command framework under the main window, checked against the command table file: one action
// per command, the texts and tips verbatim, the menus and context menus with their entries, the
// routes of every command and the calls of updateActionStates.
#include "common/CommandTable.h"
#include "mainwindow/FrameworkWindow.h"

#include <QCoreApplication>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace CommandFrameworkTest_detail {

using CommandTable::Command;

// A menu's entries as the window holds them, in the table's encoding (-1 separator, -2 and -3 the
// recent-file and window-list actions).
std::vector<int> entriesOf(const FrameworkWindow& window, const QMenu* menu)
{
    std::vector<int> entries;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            entries.push_back(-1);
        } else if (window.recent.contains(action)) {
            if (action == window.recent.front())
                entries.push_back(-2);
        } else if (window.windowList.contains(action)) {
            if (action == window.windowList.front())
                entries.push_back(-3);
        } else if (qobject_cast<QWidgetAction*>(action) == nullptr) {
            int id = -100;
            for (int i = 0; i < MainWindowBase::actionIdCount; ++i)
                if (window.actionForCommand(i) == action)
                    id = i;
            entries.push_back(id);
        }
    }
    return entries;
}

TEST(CommandFramework, OneDistinctActionPerCommandUpTo345)
{
    FrameworkWindow window;
    for (int kind = 1; kind <= 27; ++kind)
        EXPECT_EQ(window.contextMenu(kind), nullptr) << "no menu before the first build " << kind;
    window.createActions();
    std::set<QAction*> seen;
    for (const Command& c : CommandTable::table().commands) {
        SCOPED_TRACE(c.name.toStdString());
        QAction* action = window.actionForCommand(c.id);
        EXPECT_EQ(action != nullptr, c.hasAction());
        EXPECT_EQ(c.hasAction(), c.id <= 345 && c.id != 15);
        if (action) {
            EXPECT_TRUE(seen.insert(action).second) << "two ids share an action";
            EXPECT_EQ(action->parent(), &window);
            EXPECT_FALSE(action->isCheckable());
            EXPECT_TRUE(action->statusTip().isEmpty());
            EXPECT_EQ(action->text().isEmpty(), !c.fixedText());
        }
    }
    EXPECT_EQ(seen.size(), 343u);
    for (int id : {15, 150, 151, 346, 377, 378, 379, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(window.actionForCommand(id), nullptr) << id;

    // Among the window's actions in creation order, the recent-file actions take the place of
    // ID_FILE_MRU_FILE and the window list follows the Window menu's commands.
    const QList<QAction*> children = window.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
    const auto at = [&](QAction* a) { return children.indexOf(a); };
    EXPECT_EQ(at(window.recent.front()), at(window.actionForCommand(14)) + 1);
    EXPECT_EQ(at(window.actionForCommand(16)), at(window.recent.back()) + 1);
    EXPECT_EQ(at(window.windowList.front()), at(window.actionForCommand(140)) + 1);
    EXPECT_EQ(at(window.actionForCommand(141)), at(window.windowList.back()) + 1);
}

TEST(CommandFramework, TextsAndTipsAreTheTablesVerbatim)
{
    FrameworkWindow window;
    window.setUp();
    for (int run = 0; run < 2; ++run) { // a second run leaves the same texts
        for (const Command& c : CommandTable::table().commands) {
            if (!c.hasAction())
                continue;
            SCOPED_TRACE(c.name.toStdString());
            const QAction* action = window.actionForCommand(c.id);
            EXPECT_EQ(action->text(), c.fixedText() ? c.text.mid(1) : c.text);
            EXPECT_EQ(action->statusTip(), c.tip);
            EXPECT_TRUE(action->shortcuts().isEmpty());
        }
        window.createMenuBar();
    }
    EXPECT_EQ(window.actionForCommand(MainWindowBase::ID_USESHARPACCIDENTAL)->statusTip(),
              QStringLiteral("Use sharp (\u266F) instead of flat (\u266D) notation."));
    EXPECT_EQ(window.actionForCommand(MainWindowBase::ID_PROFILES_PROFILE12)->text(), QStringLiteral("SelectProfile12"));
    EXPECT_EQ(window.actionForCommand(MainWindowBase::ID_HELP_EDIT_TRANSLATION)->text(), QStringLiteral("Edit Translation"));
}

TEST(CommandFramework, MenuBarHoldsTheTablesMenusInOrder)
{
    FrameworkWindow window;
    window.createActions();
    window.fillMenus();
    const auto& menus = CommandTable::table().menus;
    const QList<QAction*> bar = window.menuBar()->actions();
    ASSERT_EQ(bar.size(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(menus[i].key.toStdString());
        ASSERT_EQ(menus[i].kind, "bar");
        QMenu* menu = window.barMenu(i);
        EXPECT_EQ(bar[i]->menu(), menu);
        EXPECT_TRUE(menu->title().isEmpty()) << "titles wait for createMenuBar";
        EXPECT_EQ(entriesOf(window, menu), CommandTable::menuEntries(menus[i].key));
        EXPECT_EQ(window.watchCalls[menu], 1);
    }
    window.createMenuBar();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(window.barMenu(i)->title(), menus[i].title);
    EXPECT_EQ(window.barMenu(0)->title(), QStringLiteral("&File"));
    EXPECT_EQ(window.barMenu(3)->actions().size(), 2) << "Traces: two entries, no separator";
    // The ten recent-file actions stand together, hidden, between two separators.
    const QList<QAction*> file = window.barMenu(0)->actions();
    const int first = file.indexOf(window.recent.front());
    EXPECT_TRUE(file[first - 1]->isSeparator());
    EXPECT_TRUE(file[first + 10]->isSeparator());
    for (QAction* entry : window.recent)
        EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(window.barMenu(8)->actions().mid(window.barMenu(8)->actions().size() - 10), window.windowList);
}

TEST(CommandFramework, ContextMenusHoldTheTablesEntriesAndHeaders)
{
    FrameworkWindow window;
    window.setUp();
    const auto& menus = CommandTable::table().menus;
    std::set<QMenu*> distinct;
    int actions = 0, separators = 0;
    for (int kind = 1; kind <= 27; ++kind) {
        const CommandTable::Menu& layout = menus[9 + kind];
        SCOPED_TRACE(layout.symbol.toStdString());
        QMenu* menu = window.contextMenu(kind);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(distinct.insert(menu).second);
        EXPECT_EQ(menu->parent(), &window);
        const std::vector<int> entries = entriesOf(window, menu);
        EXPECT_EQ(entries, CommandTable::menuEntries(layout.key));
        for (int e : entries)
            (e == -1 ? separators : actions)++;
        EXPECT_EQ(window.watchCalls[menu], kind <= 25 ? 1 : 0);
        QLabel* header = window.contextMenuHeaders[kind];
        EXPECT_EQ(header != nullptr, layout.kind == "header");
        if (header) {
            EXPECT_EQ(qobject_cast<QWidgetAction*>(menu->actions().front())->defaultWidget(), header)
                << "the header is the first entry";
            EXPECT_EQ(header->text(), layout.title + QStringLiteral("<hr>"));
        }
        if (layout.kind == "submenu") {
            EXPECT_EQ(menu->title(), layout.title);
        }
    }
    EXPECT_EQ(actions, 172);
    EXPECT_EQ(separators, 59);
    EXPECT_TRUE(window.contextMenu(26)->actions().isEmpty());
    EXPECT_EQ(window.contextMenu(16)->actions().front()->parent(), &window);
    for (int kind : {0, -1, 28, 378})
        EXPECT_EQ(window.contextMenu(kind), nullptr) << kind;
    // One shared action: ID_VERTICALSCALETEXT stands in five menus.
    for (int kind : {5, 6, 7, 12, 15})
        EXPECT_TRUE(window.contextMenu(kind)->actions().contains(window.actionForCommand(262))) << kind;
}

TEST(CommandFramework, RebuildingReplacesEveryMenuAndFollowsTheTitleSetting)
{
    FrameworkWindow window;
    window.setUp();
    std::vector<QPointer<QMenu>> before;
    std::vector<QPointer<QLabel>> headersBefore;
    for (int kind = 1; kind <= 27; ++kind) {
        before.emplace_back(window.contextMenu(kind));
        headersBefore.emplace_back(window.contextMenuHeaders[kind]);
    }
    window.titles = false;
    window.buildContextMenus();
    window.createMenuBar();
    for (int kind = 1; kind <= 27; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(before[kind - 1].isNull()) << "the previous menu is gone";
        EXPECT_TRUE(headersBefore[kind - 1].isNull()) << "and its header";
        ASSERT_NE(window.contextMenu(kind), nullptr);
        EXPECT_EQ(window.contextMenuHeaders[kind], nullptr);
        EXPECT_EQ(entriesOf(window, window.contextMenu(kind)), CommandTable::menuEntries(QStringLiteral("c%1").arg(kind)));
    }
    window.titles = true;
    window.buildContextMenus();
    window.createMenuBar();
    ASSERT_NE(window.contextMenuHeaders[16], nullptr);
    EXPECT_EQ(window.contextMenuHeaders[16]->text(), QStringLiteral("Waveform<hr>"));
    EXPECT_EQ(window.contextMenu(27)->title(), QStringLiteral("Copy Special..."));
}

TEST(CommandFramework, EveryActionReachesItsRouteOnce)
{
    FrameworkWindow window;
    window.setUp();
    CountingView view;
    // Before the connections nothing runs.
    for (const Command& c : CommandTable::table().commands)
        if (c.hasAction())
            window.actionForCommand(c.id)->trigger();
    EXPECT_TRUE(window.handled.empty());

    window.connectActions();
    for (bool withView : {false, true}) {
        window.view = withView ? &view : nullptr;
        for (const Command& c : CommandTable::table().commands) {
            if (!c.hasAction())
                continue;
            SCOPED_TRACE(c.name.toStdString());
            window.handled.clear();
            view.operations.clear();
            window.actionForCommand(c.id)->trigger();
            const bool toWindow = c.route == "window";
            const bool toView = c.route == "view" && withView;
            const std::map<int, int> once = {{c.id, 1}}, none;
            EXPECT_EQ(window.handled, toWindow ? once : none);
            EXPECT_EQ(view.operations, toView ? once : none);
        }
    }
    EXPECT_EQ(window.stateUpdates, 0) << "the framework itself refreshes nothing on a trigger";
}

TEST(CommandFramework, UpdateActionStatesCallsEachUpdateOnceWithItsAction)
{
    FrameworkWindow window;
    window.setUp();
    CountingView view;
    std::map<int, int> windowSide, viewSide;
    for (const Command& c : CommandTable::table().commands) {
        if (c.update.startsWith("w:"))
            windowSide[c.id] = 1;
        if (c.update.startsWith("v:"))
            viewSide[c.id] = 1;
    }
    ASSERT_EQ(windowSide.size(), 89u);
    ASSERT_EQ(viewSide.size(), 65u);

    window.updateActionStates(); // no document view: the main window's part only
    EXPECT_EQ(window.updated, windowSide);
    window.view = &view;
    window.updated.clear();
    view.updates.clear();
    window.updateActionStates();
    EXPECT_EQ(window.updated, windowSide);
    EXPECT_EQ(view.updates, viewSide);
    for (const auto& [id, action] : view.lastUpdated)
        EXPECT_EQ(action, window.actionForCommand(id)) << id;
    for (const auto& [id, action] : window.lastUpdated)
        EXPECT_EQ(action, window.actionForCommand(id)) << id;
}

} // namespace CommandFrameworkTest_detail
