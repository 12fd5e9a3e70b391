#include "mainwindow/MainWindowBase.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QWidgetAction>

MainWindowBase::MainWindowBase(QWidget* parent)
    : QMainWindow(parent)
{
}

MainWindowBase::~MainWindowBase() = default;

const std::vector<MainWindowBase::BarMenu>& MainWindowBase::barMenus()
{
    static const std::vector<BarMenu> menus = {
#include "mainwindow/MainWindowMenuBar.inc"
    };
    return menus;
}

const std::vector<MainWindowBase::ContextMenuLayout>& MainWindowBase::contextMenuLayouts()
{
    static const std::vector<ContextMenuLayout> menus = {
#include "mainwindow/MainWindowContextMenus.inc"
    };
    return menus;
}

QAction* MainWindowBase::actionForCommand(int id) const
{
    // Unsigned, so negative ids fall out with the large ones.
    return static_cast<unsigned>(id) < static_cast<unsigned>(actionIdCount) ? commandActions[id] : nullptr;
}

QMenu* MainWindowBase::contextMenu(int kind) const
{
    return kind >= 1 && kind <= contextKindCount ? contextMenus[kind].data() : nullptr;
}

void MainWindowBase::createToolBars() {}

void MainWindowBase::createActions()
{
    // The recent-file actions take the place of ID_FILE_MRU_FILE, the window list follows the
    // Window menu's commands, so the window's actions stand in menu order among its children.
    auto create = [this](int id) {
        if (id == ID_APP_EXIT)
            createRecentFileActions();
        if (id == ID_HELP_FINDER)
            createWindowListActions();
        commandActions[id] = new QAction(this);
    };
#define LUMAREL_CREATE_ACTION(id) create(id);
    LUMAREL_COMMAND_ACTIONS(LUMAREL_CREATE_ACTION)
#undef LUMAREL_CREATE_ACTION

    // Texts that are never translated (the translators' own tools, the profile slots).
#define LUMAREL_FIXED_TEXT(id, text) commandActions[id]->setText(QString::fromUtf8(text));
    LUMAREL_FIXED_TEXTS(LUMAREL_FIXED_TEXT)
#undef LUMAREL_FIXED_TEXT
}

void MainWindowBase::fillMenus()
{
    for (const BarMenu& layout : barMenus()) {
        QMenu* menu = menuBar()->addMenu(QString());
        this->*layout.menu = menu;
        watchMenu(menu);
        for (int entry : layout.entries) {
            if (entry == separatorEntry)
                menu->addSeparator();
            else if (entry == recentFilesEntry)
                addRecentFileActions();
            else if (entry == windowListEntry)
                addWindowListActions();
            else
                menu->addAction(commandActions[entry]);
        }
    }
    buildContextMenus();
}

void MainWindowBase::buildContextMenus()
{
    for (const ContextMenuLayout& layout : contextMenuLayouts()) {
        delete contextMenus[layout.kind].data();
        auto* menu = new QMenu(this);
        contextMenus[layout.kind] = menu;
        if (layout.watched)
            watchMenu(menu);
        if (layout.header) {
            if (QLabel* old = contextMenuHeaders[layout.kind].data()) {
                // The label is the default widget of a widget action of the window; deleting that
                // action deletes the label with it.
                QWidgetAction* holder = nullptr;
                for (QWidgetAction* candidate : findChildren<QWidgetAction*>(QString(), Qt::FindDirectChildrenOnly))
                    if (candidate->defaultWidget() == old)
                        holder = candidate;
                if (holder)
                    delete holder;
                else
                    delete old;
            }
            addMenuHeader(menu, contextMenuHeaders[layout.kind]);
        }
        for (int entry : layout.entries) {
            if (entry == separatorEntry)
                menu->addSeparator();
            else
                menu->addAction(commandActions[entry]);
        }
    }
}

void MainWindowBase::createMenuBar()
{
    setActionTexts();
    setStatusTips();
    for (const BarMenu& layout : barMenus())
        if (QMenu* menu = this->*layout.menu)
            menu->setTitle(QCoreApplication::translate("MainWindowBase", layout.title));
    for (const ContextMenuLayout& layout : contextMenuLayouts()) {
        if (layout.header) {
            if (QLabel* header = contextMenuHeaders[layout.kind].data())
                header->setText(QCoreApplication::translate("MainWindowBase", layout.title) + QStringLiteral("<hr>"));
        } else if (layout.title != nullptr && contextMenus[layout.kind]) {
            contextMenus[layout.kind]->setTitle(QCoreApplication::translate("MainWindowBase", layout.title));
        }
    }
}

void MainWindowBase::connectActions()
{
    // Pointers to the virtual handlers, so the main window's overrides run; the triggered flag is
    // not passed on.
#define LUMAREL_CONNECT_HANDLER(id, name) \
    connect(commandActions[id], &QAction::triggered, this, &MainWindowBase::name);
#define LUMAREL_SKIP_UPDATE(id, name, kind)
#define LUMAREL_CONNECT_FORWARDER(id, name, viewOperation) \
    connect(commandActions[id], &QAction::triggered, this, &MainWindowBase::name);
    LUMAREL_WINDOW_OPERATIONS(LUMAREL_CONNECT_HANDLER, LUMAREL_SKIP_UPDATE)
    LUMAREL_VIEW_FORWARDERS(LUMAREL_CONNECT_FORWARDER)
#undef LUMAREL_CONNECT_HANDLER
#undef LUMAREL_SKIP_UPDATE
#undef LUMAREL_CONNECT_FORWARDER
}

void MainWindowBase::updateActionStates()
{
#define LUMAREL_WINDOW_UPDATE(id, name, kind) name(commandActions[id]);
    LUMAREL_WINDOW_UPDATES(LUMAREL_WINDOW_UPDATE)
#undef LUMAREL_WINDOW_UPDATE
    SKViewBase* view = activeView();
    if (view == nullptr)
        return;
#define LUMAREL_VIEW_UPDATE(id, name, kind) view->name(commandActions[id]);
    LUMAREL_VIEW_UPDATES(LUMAREL_VIEW_UPDATE)
#undef LUMAREL_VIEW_UPDATE
}

// With no document view the command is dropped silently.
#define LUMAREL_DEFINE_FORWARDER(id, name, viewOperation) \
    void MainWindowBase::name()                           \
    {                                                     \
        if (SKViewBase* view = activeView())              \
            view->viewOperation();                        \
    }
LUMAREL_VIEW_FORWARDERS(LUMAREL_DEFINE_FORWARDER)
#undef LUMAREL_DEFINE_FORWARDER
