// The program's main window on the command framework: a language change re-texts every action,
// tip and menu from the compiled German translation, status tips reach the status bar, the
// "Copy Special..." submenu survives rebuilds of the context menus exactly once, and the window's
// own connections.
#include "common/CommandTable.h"
#include "core/IOPaths.h"
#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTranslator>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace MainWindowCommandsTest_detail {

using CommandTable::Command;

QMenu* barMenu(MainWindow& window, const QString& title)
{
    for (QAction* entry : window.menuBar()->actions())
        if (entry->menu() && entry->menu()->title() == title)
            return entry->menu();
    return nullptr;
}

QString headerText(MainWindow& window, int kind)
{
    auto* holder = qobject_cast<QWidgetAction*>(window.contextMenu(kind)->actions().value(0));
    auto* label = holder ? qobject_cast<QLabel*>(holder->defaultWidget()) : nullptr;
    return label ? label->text() : QString();
}

// Every action shows the German or the English text and tip of its row.
void expectLanguage(MainWindow& window, bool german)
{
    for (const Command& c : CommandTable::table().commands) {
        if (!c.hasAction())
            continue;
        SCOPED_TRACE(c.name.toStdString());
        const QAction* action = window.action(c.id);
        if (c.fixedText())
            EXPECT_EQ(action->text(), c.text.mid(1)) << "fixed texts are never translated";
        else if (c.id == MainWindow::ID_APP_ABOUT)
            EXPECT_EQ(action->text(), german ? QStringLiteral("&Über Lumarel") : QStringLiteral("&About Lumarel"));
        else if (c.id == MainWindow::ID_MARKERS_SHOWALLMARKERS) // says what it will do; no markers shown here
            EXPECT_EQ(action->text(), german ? QStringLiteral("Alle Marker anzeigen") : QStringLiteral("Show all markers"));
        else
            EXPECT_EQ(action->text(), german ? c.textDe : c.text);
        EXPECT_EQ(action->statusTip(), german ? c.tipDe : c.tip);
    }
}

TEST(MainWindowLanguage, AChangeRetextsEveryActionTipAndMenuAndKeepsShortcuts)
{
    MainWindow window;
    window.initialize();
    const QKeySequence shortcut(QStringLiteral("Ctrl+Shift+N"));
    window.action(MainWindow::ID_FILE_NEW)->setShortcut(shortcut);
    expectLanguage(window, false);

    QTranslator german;
    ASSERT_TRUE(german.load(resourceFilePath(QStringLiteral("hv_de.qm")))) << "built by lrelease";
    QCoreApplication::installTranslator(&german);
    QCoreApplication::processEvents(); // the language-change event is posted
    expectLanguage(window, true);
    for (const char* title : {"&Datei", "&Bearbeiten", "&Ansicht", "&Noten", "E&xtras", "&Hilfe"})
        EXPECT_NE(barMenu(window, QString::fromUtf8(title)), nullptr) << title;
    EXPECT_EQ(headerText(window, CONTEXT_WAVEFORM), QStringLiteral("Wellenform<hr>"));
    EXPECT_EQ(window.contextMenu(CONTEXT_COPY_SPECIAL)->title(), QStringLiteral("Inhalte kopieren..."));
    EXPECT_EQ(window.contextMenu(CONTEXT_PLAYBACK_SPEED)->title(), QStringLiteral("Wiedergabegeschwindigkeit..."));
    EXPECT_EQ(window.action(MainWindow::ID_FILE_NEW)->shortcut(), shortcut);

    QCoreApplication::removeTranslator(&german);
    QCoreApplication::processEvents();
    expectLanguage(window, false);
    EXPECT_NE(barMenu(window, QStringLiteral("&File")), nullptr);
    EXPECT_EQ(headerText(window, CONTEXT_WAVEFORM), QStringLiteral("Waveform<hr>"));
    EXPECT_EQ(window.action(MainWindow::ID_FILE_NEW)->shortcut(), shortcut);
}

TEST(MainWindowStatusTips, OnlyTheFirstLineAndOnlyWhileTheStatusBarIsOn)
{
    MainWindow window;
    window.initialize();
    QStatusBar* bar = window.statusBar();
    struct Step
    {
        bool barOn;
        const char* tip;
        const char* shown;
    };
    const Step steps[] = {
        {true, "Save the current recording.", "Save the current recording."},
        {true, "first line\nsecond line", "first line"},
        {false, "while off", "first line"}, // nothing shows, the old message stays
        {true, "", ""},                     // an empty tip clears
        {true, "back on", "back on"},
    };
    for (const Step& step : steps) {
        bar->setHidden(!step.barOn);
        QStatusTipEvent event(QString::fromUtf8(step.tip));
        EXPECT_TRUE(QCoreApplication::sendEvent(&window, &event)) << step.tip;
        EXPECT_EQ(bar->currentMessage(), QString::fromUtf8(step.shown)) << step.tip;
    }
}

// Rebuilding the context menus (the "Show context menu titles" setting changed) replaces the
// "Copy Special..." submenu; the Edit menu must then hold the new one, once, before Paste.
TEST(MainWindowContextMenus, RebuildsKeepExactlyOneCopySpecialEntryBeforePaste)
{
    MainWindow window;
    window.initialize();
    QMenu* edit = barMenu(window, QStringLiteral("&Edit"));
    ASSERT_NE(edit, nullptr);
    for (int rebuild = 0; rebuild < 3; ++rebuild) {
        SCOPED_TRACE(rebuild);
        if (rebuild > 0) {
            window.buildContextMenus();
            window.createMenuBar();
        }
        QList<QAction*> submenus;
        for (QAction* entry : edit->actions())
            if (entry->menu())
                submenus.append(entry);
        ASSERT_EQ(submenus.size(), 1);
        EXPECT_EQ(submenus[0]->menu(), window.contextMenu(CONTEXT_COPY_SPECIAL));
        EXPECT_EQ(submenus[0]->text(), QStringLiteral("Copy Special..."));
        EXPECT_EQ(edit->actions().indexOf(submenus[0]) + 1, edit->actions().indexOf(window.action(MainWindow::ID_EDIT_PASTE)));
    }
}

TEST(MainWindowContextMenus, HeadersAreBoldCentredLabelsAboveARule)
{
    MainWindow window;
    window.initialize();
    int headers = 0;
    for (const CommandTable::Menu& layout : CommandTable::table().menus) {
        if (layout.kind != QLatin1String("header"))
            continue;
        SCOPED_TRACE(layout.symbol.toStdString());
        const int kind = layout.key.mid(1).toInt();
        auto* holder = qobject_cast<QWidgetAction*>(window.contextMenu(kind)->actions().value(0));
        ASSERT_NE(holder, nullptr) << "the header is the first entry";
        EXPECT_EQ(holder->parent(), &window);
        auto* label = qobject_cast<QLabel*>(holder->defaultWidget());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), layout.title + QStringLiteral("<hr>"));
        EXPECT_EQ(label->font().weight(), QFont::Bold);
        EXPECT_EQ(label->alignment(), Qt::AlignCenter);
        EXPECT_EQ(label->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        EXPECT_EQ(label->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        ++headers;
    }
    EXPECT_EQ(headers, 22);
}

class CountingMainWindow : public MainWindow
{
public:
    void onViewFilterlist() override { ++filterList; }
    void onViewMarkerlist() override { ++markerList; }
    void updateActionStates() override
    {
        ++stateUpdates;
        MainWindow::updateActionStates();
    }
    int filterList = 0, markerList = 0, stateUpdates = 0;
};

TEST(MainWindowConnections, SecondActionsUndoRedoAndExit)
{
    CountingMainWindow window;
    window.initialize();
    window.show();
    struct Case
    {
        int command;
        int filterList, markerList, stateUpdates;
    };
    const Case cases[] = {
        {MainWindow::ID_VIEW_FILTERLIST, 1, 0, 0},
        {MainWindow::ID_VIEW_SHOW_FILTERLIST, 1, 0, 0}, // the same handler as the first
        {MainWindow::ID_VIEW_MARKERLIST, 0, 1, 0},
        {MainWindow::ID_VIEW_MARKERLIST_TWO, 0, 1, 0},
        {MainWindow::ID_EDIT_UNDO, 0, 0, 1}, // states follow at once (no document: nothing undone)
        {MainWindow::ID_EDIT_REDO, 0, 0, 1},
        {MainWindow::ID_MARKERS_SEARCH, 0, 0, 0}, // not connected: runs nothing
    };
    for (const Case& c : cases) {
        window.filterList = window.markerList = window.stateUpdates = 0;
        window.action(c.command)->trigger();
        EXPECT_EQ(window.filterList, c.filterList) << c.command;
        EXPECT_EQ(window.markerList, c.markerList) << c.command;
        EXPECT_EQ(window.stateUpdates, c.stateUpdates) << c.command;
    }
    window.action(MainWindow::ID_APP_EXIT)->trigger();
    EXPECT_FALSE(window.isVisible());
}

TEST(MainWindowActionStates, TogglesBecomeCheckableThroughTheirUpdateOnly)
{
    MainWindow window;
    window.initialize();
    window.updateActionStates();
    for (const Command& c : CommandTable::table().commands) {
        if (!c.hasAction())
            continue;
        // Without a document view only the main window's toggles have had their update.
        const bool toggle = c.update.startsWith(QLatin1String("w:check"));
        EXPECT_EQ(window.action(c.id)->isCheckable(), toggle) << c.name.toStdString();
    }
    for (int hidden : {MainWindow::ID_VIDEOVIEWCONTEXT_TOGGLEMAXIMIZED, MainWindow::ID_VIDEOVIEWCONTEXT_MIRROR})
        EXPECT_FALSE(window.action(hidden)->isVisible());
    // No engine, so no current file session: the session commands are off.
    for (int sessionCommand : {MainWindow::ID_EDIT_PASTE, MainWindow::ID_EDIT_CLEAR, MainWindow::ID_COPY_AUDIO_ONLY})
        EXPECT_FALSE(window.action(sessionCommand)->isEnabled());
}

} // namespace MainWindowCommandsTest_detail
