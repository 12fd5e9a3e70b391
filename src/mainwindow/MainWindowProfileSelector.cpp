// The profile selector on the toolbar: behaves like a menu. It shows its heading; choosing a
// profile applies it, a tray notice names it, and two seconds later the heading shows again.
#include "mainwindow/MainWindow.h"

#include "Engine/settings/SettingsSchema.h"
#include "dialogs/ProfileList.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/ToolbarControls.h"
#include "widgets/ApplicationSignalRelay.h"
#include "widgets/FontStyleComboBox.h"

#include <QAction>
#include <QSignalBlocker>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>

namespace MainWindowProfileSelectorDetail {

constexpr int noticeMs = 2000;
constexpr int maxSelectorWidth = 160;

} // namespace MainWindowProfileSelectorDetail

void MainWindow::addProfileSelector(QToolBar* toolbar)
{
    ToolbarControls& c = toolbarControls();
    while (!toolbar->actions().isEmpty() && toolbar->actions().constLast()->isSeparator())
        toolbar->removeAction(toolbar->actions().constLast());
    auto* selector = new FontStyleComboBox(toolbar);
    selector->setToolTip(tr("Select Profile"));
    selector->setMaximumWidth(MainWindowProfileSelectorDetail::maxSelectorWidth);
    selector->setMaxVisibleItems(30);
    // The expanding spacer pushes the selector to the right end of its toolbar.
    auto* spacer = new QWidget(toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    toolbar->addWidget(spacer);
    toolbar->addWidget(selector);
    c.profileSpacer = spacer;
    c.profileSelector = selector;
    connect(selector, &QComboBox::activated, this, &MainWindow::OnSelectProfile);
    // A new interface language: the heading and the profiles' shown names, once the application
    // has translated the names again.
    ApplicationSignalRelay::connect("schemaListsRetranslated()", selector, [this] { fillProfileSelector(); });
    fillProfileSelector();
}

void MainWindow::fillProfileSelector()
{
    ToolbarControls& c = toolbarControls();
    if (!c.profileSelector)
        return;
    const int previous = c.profileSelector->currentIndex();
    const ProfileList list(c.profileSelector);
    c.profileNames = list.rowNames;
    const QSignalBlocker blocker(c.profileSelector.data());
    c.profileSelector->setCurrentIndex(previous < 0 ? 0 : previous);
}

void MainWindow::OnSelectProfile(int index)
{
    ToolbarControls& c = toolbarControls();
    if (!c.profileSelector)
        return;
    bool isMarker = false;
    int row = index;
    SettingsSchema* profile = ProfileList::getSelectedSchema(c.profileNames, c.profileSelector, isMarker, row);
    if (profile == nullptr)
        return;
    if (MainWindowHost* host = MainWindowHost::instance())
        host->applyProfile(*profile);
    // Applying can rebuild the toolbars: the selector may be a new one now.
    ToolbarControls& after = toolbarControls();
    if (!after.profileSelector)
        return;
    {
        const QSignalBlocker blocker(after.profileSelector.data());
        after.profileSelector->setCurrentIndex(index);
    }
    QTimer::singleShot(0, this, &MainWindow::showProfileNotice);
}

void MainWindow::showProfileNotice()
{
    ToolbarControls& c = toolbarControls();
    if (!c.profileSelector)
        return;
    const QString name = c.profileSelector->currentText().trimmed();
    if (!c.trayIcon) {
        c.trayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/res/lm_icon_512.png")), this);
        connect(c.trayIcon, &QSystemTrayIcon::messageClicked, this, &MainWindow::resetProfileNotice);
    }
    if (!c.profileNoticeTimer) {
        c.profileNoticeTimer = new QTimer(this);
        c.profileNoticeTimer->setInterval(MainWindowProfileSelectorDetail::noticeMs);
        connect(c.profileNoticeTimer, &QTimer::timeout, this, &MainWindow::resetProfileNotice);
    }
    c.trayIcon->setVisible(true);
    c.trayIcon->showMessage(tr("%1 applied.").arg(name), tr("The profile '%1' was applied.").arg(name),
                            QSystemTrayIcon::Information, MainWindowProfileSelectorDetail::noticeMs);
    c.profileNoticeShown = true;
    c.profileNoticeTimer->start();
}

void MainWindow::resetProfileNotice()
{
    ToolbarControls& c = toolbarControls();
    c.profileNoticeShown = false;
    if (!c.profileSelector)
        return;
    if (c.profileNoticeTimer)
        c.profileNoticeTimer->stop();
    {
        const QSignalBlocker blocker(c.profileSelector.data());
        c.profileSelector->setCurrentIndex(0);
    }
    if (c.trayIcon)
        c.trayIcon->hide();
}

bool MainWindow::isProfileNoticeShown() const
{
    return toolbarControls().profileNoticeShown;
}
