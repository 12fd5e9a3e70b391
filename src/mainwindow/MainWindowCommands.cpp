// The main window's side of the command framework: its set-up overrides, the hooks the framework
// calls, and the command handlers and update operations.
#include "mainwindow/MainWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/CommandIds.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/Logger.h"
#include "core/StartupOptions.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QWidgetAction>

namespace MainWindowCommandsDetail {
constexpr int recentFileCount = 10;
constexpr int windowListCount = 10;

AppEngine* engine()
{
    AppEngine* registered = AppEngine::getRegistered();
    return registered && registered->hasImplementation() ? registered : nullptr;
}

bool hasCurrentFileSession()
{
    AppEngine* current = engine();
    return current && current->hasCurrentFileSession();
}

bool showContextMenuTitles()
{
    AppEngine* current = engine();
    return current ? current->getOptions().showContextMenuTitles : true;
}

QList<QAction*> makeHiddenActions(QObject* parent, int count)
{
    QList<QAction*> actions;
    for (int i = 0; i < count; ++i) {
        auto* action = new QAction(parent);
        action->setVisible(false);
        actions.append(action);
    }
    return actions;
}
} // namespace MainWindowCommandsDetail

// ---- handlers and update operations ----

#define LUMAREL_DEFINE_HANDLER(id, name) \
    void MainWindow::name()              \
    {                                    \
        runCommand(id);                  \
    }
#define LUMAREL_DEFINE_UPDATE(id, name, kind)    \
    void MainWindow::name(QAction* action)       \
    {                                            \
        updateCommand(id, action, UpdateKind::kind); \
    }
LUMAREL_WINDOW_OPERATIONS(LUMAREL_DEFINE_HANDLER, LUMAREL_DEFINE_UPDATE)
#undef LUMAREL_DEFINE_HANDLER
#undef LUMAREL_DEFINE_UPDATE

void MainWindow::runCommand(int commandId)
{
    switch (commandId) {
    case ID_FILE_NEW:
        logWarning(QStringLiteral("Cannot start a new recording: document views are not available yet"));
        break;
    case ID_TOOLS_OPTIONS:
        showSettingsSheet();
        break;
    default:
        break;
    }
}

void MainWindow::updateCommand(int commandId, QAction* action, UpdateKind kind)
{
    (void)commandId;
    switch (kind) {
    case UpdateKind::check:
    case UpdateKind::check_icon:
        action->setCheckable(true);
        break;
    case UpdateKind::check_enable:
        action->setCheckable(true);
        action->setEnabled(MainWindowCommandsDetail::hasCurrentFileSession());
        break;
    case UpdateKind::enable:
        action->setEnabled(MainWindowCommandsDetail::hasCurrentFileSession());
        break;
    case UpdateKind::hide:
        action->setVisible(false);
        break;
    case UpdateKind::disable_uncheck:
    case UpdateKind::text:
    case UpdateKind::none:
        break;
    }
}

// ---- set-up ----

void MainWindow::createActions()
{
    MainWindowBase::createActions();
    for (QAction* created : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        if (created->menuRole() == QAction::TextHeuristicRole)
            created->setMenuRole(QAction::NoRole);
}

void MainWindow::fillMenus()
{
    MainWindowBase::fillMenus();
    // The transport commands work by shortcut with no menu open.
    for (int id : {ID_TOOLS_REWIND_TO_START, ID_TOOLS_PLAY, ID_TOOLS_STOPANALYZER, ID_TOOLS_STARTANALYZER,
                   ID_TOOLS_FORWARD_TO_END})
        addAction(actionForCommand(id));
    insertCopySpecialMenu();
    actionForCommand(ID_HELP_CHECKFORNEWVERSION)->setMenuRole(QAction::ApplicationSpecificRole);

    // Menus and entries whose subsystems this build does not offer.
    for (QMenu* menu : {windowMenu, tracesMenu, filtersMenu, markersMenu})
        menuBar()->removeAction(menu->menuAction());
    const std::pair<QMenu*, std::initializer_list<int>> removed[] = {
        {fileMenu,
         {ID_FILE_OPEN_VIDEOLINK, ID_FILE_ADD_AUDIO_TRACK, ID_FILE_EXPORTVIDEO, ID_FILE_SAVESCREENSHOT,
          ID_FILE_EXPORTANIMATION, ID_FILE_EXPORTDATA}},
        {editMenu, {ID_EDIT_COMBINE_STEREO, ID_EDIT_SPLIT_STEREO}},
        {viewMenu,
         {ID_VIEW_VIDEO, ID_VIEW_VIBRATO, ID_VIEW_SHORTTERMAUDIO, ID_VIEW_EGG_HISTORY, ID_VIEW_FREQUENCY_DECAY_GRAPH,
          ID_VIEW_VOWELCHART, ID_VIEW_ANALYSIS, ID_VIEW_PRACTICE, ID_VIEW_COLORLEGEND}},
        {toolsMenu, {ID_TOOLS_USE_VIDEO, ID_TOOLS_SAVEPROFILES, ID_TOOLS_MANAGEPROFILES}},
        {helpMenu, {ID_HELP_EDIT_TRANSLATION, ID_HELP_RELOAD_TRANSLATION}},
        {filtersMenu,
         {ID_FILTER_CREATE_LTAS_FILTERS, ID_FILTER_SHAPE_RECTANGLES, ID_FILTER_SHAPE_FORMANTS,
          ID_FILTER_SHOWRESPONSECURVE}},
    };
    for (const auto& [menu, ids] : removed)
        for (int id : ids)
            menu->removeAction(actionForCommand(id));

    if (startupOptions().debugMode) {
        helpMenu->addSeparator();
        QAction* screenshots = helpMenu->addAction(tr("Export OptionsSheet Screenshots"));
        connect(screenshots, &QAction::triggered, this, [] {
            logWarning(QStringLiteral("Cannot export settings sheet screenshots: the settings sheet is not available yet"));
        });
    }
}

void MainWindow::buildContextMenus()
{
    MainWindowBase::buildContextMenus();
    // A rebuild (context-menu titles switched) replaces the "Copy Special..." menu; deleting the old
    // one took its entry out of the Edit menu, so the new one goes back in, exactly once.
    insertCopySpecialMenu();
}

void MainWindow::insertCopySpecialMenu()
{
    QMenu* copySpecial = contextMenu(CONTEXT_COPY_SPECIAL);
    if (editMenu == nullptr || copySpecial == nullptr || editMenu->actions().contains(copySpecial->menuAction()))
        return;
    editMenu->insertMenu(actionForCommand(ID_EDIT_PASTE), copySpecial);
}

void MainWindow::createToolBars()
{
    MainWindowBase::createToolBars();
    rebuildToolbars();
    updateActionStates();
}

void MainWindow::createMenuBar()
{
    MainWindowBase::createMenuBar();
    actionForCommand(ID_APP_ABOUT)->setText(tr("&About %1").arg(QStringLiteral("Lumarel")));
}

void MainWindow::connectActions()
{
    MainWindowBase::connectActions();
    connect(actionForCommand(ID_APP_EXIT), &QAction::triggered, this, &QWidget::close);
    // Again after the view's undo and redo, so Redo and Undo show their new states at once.
    connect(actionForCommand(ID_EDIT_UNDO), &QAction::triggered, this, &MainWindow::updateActionStates);
    connect(actionForCommand(ID_EDIT_REDO), &QAction::triggered, this, &MainWindow::updateActionStates);
    connect(actionForCommand(ID_VIEW_SHOW_FILTERLIST), &QAction::triggered, this, &MainWindow::onViewFilterlist);
    connect(actionForCommand(ID_VIEW_MARKERLIST_TWO), &QAction::triggered, this, &MainWindow::onViewMarkerlist);
}

void MainWindow::updateActionStates()
{
    onUpdateViewFilterlist(actionForCommand(ID_VIEW_SHOW_FILTERLIST));
    onUpdateViewMarkerlist(actionForCommand(ID_VIEW_MARKERLIST_TWO));
    MainWindowBase::updateActionStates();
    refreshToolbarControls();
}

// ---- hooks ----

void MainWindow::watchMenu(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, &MainWindow::menuAboutToShow, Qt::UniqueConnection);
    connect(menu, &QMenu::aboutToHide, this, &MainWindow::menuAboutToHide, Qt::UniqueConnection);
}

void MainWindow::menuAboutToShow()
{
    auto* menu = qobject_cast<QMenu*>(sender());
    if (m_openMenu && m_openMenu != menu)
        m_openMenu->hide();
    m_openMenu = menu;
    updateActionStates();
}

void MainWindow::menuAboutToHide()
{
    m_openMenu = nullptr;
}

void MainWindow::createRecentFileActions()
{
    m_recentFileActions = MainWindowCommandsDetail::makeHiddenActions(this, MainWindowCommandsDetail::recentFileCount);
    for (QAction* entry : m_recentFileActions)
        connect(entry, &QAction::triggered, this, [this, entry] { openDocument(entry->data().toString(), 0, 0); });
}

void MainWindow::addRecentFileActions()
{
    fileMenu->addActions(m_recentFileActions);
}

void MainWindow::createWindowListActions()
{
    m_windowListActions = MainWindowCommandsDetail::makeHiddenActions(this, MainWindowCommandsDetail::windowListCount);
    for (QAction* entry : m_windowListActions)
        connect(entry, &QAction::triggered, this, [this] { activateWindow(); });
}

void MainWindow::addWindowListActions()
{
    windowMenu->addActions(m_windowListActions);
}

SKViewBase* MainWindow::activeView()
{
    // Document views do not exist yet.
    return nullptr;
}

void MainWindow::addMenuHeader(QMenu* menu, QPointer<QLabel>& header)
{
    if (!MainWindowCommandsDetail::showContextMenuTitles())
        return;
    auto* label = new QLabel();
    header = label;
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setWeight(QFont::Bold);
    label->setFont(bold);
    auto* holder = new QWidgetAction(this);
    holder->setDefaultWidget(label);
    menu->addAction(holder);
}

// ---- events ----

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        createMenuBar();
    } else if (event->type() == QEvent::StatusTip) {
        // Only the first line of a tip; nothing at all while the status bar is off.
        if (m_statusBar && !m_statusBar->isHidden()) {
            const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
            m_statusBar->showMessage(tip.section(QLatin1Char('\n'), 0, 0));
        }
        return true;
    }
    return MainWindow_StatusTips::event(event);
}
