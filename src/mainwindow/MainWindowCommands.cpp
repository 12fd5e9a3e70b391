// The main window's side of the command framework: its set-up overrides, the hooks the framework
// calls, and the command handlers and update operations.
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowDetail.h"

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
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QWidgetAction>

namespace MainWindowCommandsDetail {
constexpr int recentFileCount = 10;
constexpr int windowListCount = 10;

using MainWindowDetail::engine;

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

// ---- handlers ----

#define LUMAREL_DEFINE_HANDLER(id, name) \
    void MainWindow::name()              \
    {                                    \
        runCommand(id);                  \
    }
#define LUMAREL_SKIP_UPDATE(id, name, kind)
LUMAREL_WINDOW_OPERATIONS(LUMAREL_DEFINE_HANDLER, LUMAREL_SKIP_UPDATE)
#undef LUMAREL_DEFINE_HANDLER
#undef LUMAREL_SKIP_UPDATE

void MainWindow::runCommand(int commandId)
{
    if (runHandler(commandId))
        return;
    switch (commandId) {
    // ---- documents (opening and closing) ----
    case ID_FILE_NEW:
        newDocumentView(true, QString(), nullptr);
        break;
    case ID_FILE_OPEN: {
        AppEngine* current = MainWindowCommandsDetail::engine();
        if (current != nullptr)
            current->stopAll(0, true);
        showOpenFileDialog(openDialogFolder(QSettings().value(QStringLiteral("lastpath")).toString(),
                                            current != nullptr ? current->getOptions().defaultRecordingFolder : QString()));
        break;
    }
    case ID_FILE_OPEN_VIDEOLINK:
        openVideoLink();
        break;
    case ID_FILE_OPEN_PROJECT:
        showOpenProjectDialog();
        break;
    case ID_FILE_CLOSE:
        closeActiveDocument();
        break;
    case ID_FILE_SAVE:
        saveActiveDocument();
        break;
    case ID_FILE_SAVE_AS:
        saveActiveDocumentAs();
        break;
    // ---- end of documents ----
    case ID_TOOLS_OPTIONS:
        showOptionsSheet(0);
        break;
    default:
        break;
    }
}

void MainWindow::createToolBars()
{
    MainWindowBase::createToolBars();
    rebuildToolbars();
    updateActionStates();
}

// ---- hooks ----

void MainWindow::createRecentFileActions()
{
    m_recentFileActions = MainWindowCommandsDetail::makeHiddenActions(this, MainWindowCommandsDetail::recentFileCount);
    for (QAction* entry : m_recentFileActions)
        connect(entry, &QAction::triggered, this, [this, entry] { openRecentFile(entry); });
}

void MainWindow::addRecentFileActions()
{
    fileMenu->addActions(m_recentFileActions);
}

void MainWindow::createWindowListActions()
{
    m_windowListActions = MainWindowCommandsDetail::makeHiddenActions(this, MainWindowCommandsDetail::windowListCount);
    for (QAction* entry : m_windowListActions)
        connect(entry, &QAction::triggered, this, [this, entry] { activateWindowAction(entry); });
}

void MainWindow::addWindowListActions()
{
    windowMenu->addActions(m_windowListActions);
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

