#include "widgets/MdiParentWidget.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionManagerBase.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/settings/WindowLayout.h"
#include "core/IOPaths.h"

#include <QCursor>
#include <QFontMetrics>
#include <QMenu>

#include <memory>

namespace MdiTabTitles {
constexpr int maxTabTitleWidth = 250; // logical pixels; longer titles are elided in the middle
} // namespace MdiTabTitles

MdiParentWidget::MdiParentWidget(MdiPaneManager* paneManager, Options::WindowLayout* windowLayout, QWidget* parent)
    : QWidget(parent)
    , m_windowLayout(windowLayout)
    , m_paneManager(paneManager)
    , m_tabBars{&m_tabBar0, &m_tabBar1}
    , m_tabStrip(paneManager, &m_tabBar0, &m_tabBar1)
{
    m_child.container = parent;
    m_child.setParent(this);
    if (m_paneManager != nullptr)
        m_paneManager->setTabUI(this);
    for (MyTabBar* bar : m_tabBars) {
        bar->setTabsClosable(true);
        bar->setDocumentMode(true);
        bar->setMovable(true);
        bar->setExpanding(false);
        bar->setShape(QTabBar::RoundedSouth);
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        bar->setUsesScrollButtons(true);
        connect(bar, &QTabBar::tabBarClicked, this, &MdiParentWidget::onTabClicked);
        connect(bar, &QTabBar::tabCloseRequested, this, &MdiParentWidget::onTabCloseRequested);
        connect(bar, &QTabBar::tabMoved, this, &MdiParentWidget::onTabMoved);
        connect(bar, &QWidget::customContextMenuRequested, this, &MdiParentWidget::onTabContextMenu);
        bar->installEventFilter(this);
    }
    m_layout.setSpacing(0);
    m_layout.setContentsMargins(0, 0, 0, 0);
    setLayout(&m_layout);
}

MdiParentWidget::~MdiParentWidget()
{
    // The pane manager outlives the tab host: it must not read tabs from a destroyed widget.
    if (m_paneManager != nullptr && m_paneManager->tabUI() == this)
        m_paneManager->setTabUI(nullptr);
    for (MyTabBar* bar : m_tabBars)
        bar->removeEventFilter(this);
}

int MdiParentWidget::tabCount(int pane)
{
    return pane == 0 || pane == 1 ? m_tabBars[pane]->count() : 0;
}

int MdiParentWidget::tabId(int pane, int tabIndex)
{
    return pane == 0 || pane == 1 ? m_tabBars[pane]->tabData(tabIndex).toInt() : -1;
}

void MdiParentWidget::refreshTabs(bool force)
{
    if (!force && m_inTabClick)
        return;
    for (MyTabBar* bar : m_tabBars)
        for (int i = bar->count() - 1; i >= 0; --i)
            bar->removeTab(i);
    if (m_paneManager == nullptr)
        return;
    const QFontMetrics metrics(m_tabBar0.font());
    FileSessionManagerBase* host = m_paneManager->host();
    for (int p = 0; p < 2; ++p) {
        const MdiPaneManager::Pane& pane = m_paneManager->panes()[std::size_t(p)];
        MyTabBar* bar = m_tabBars[p];
        for (int id : pane.items) {
            FileSession* session = host != nullptr ? host->findFileSessionById(id) : nullptr;
            if (session == nullptr)
                continue;
            const QString title = session->getTitle();
            const QString fileText = session->getFileText();
            const int tab = bar->addTab(metrics.elidedText(title, Qt::ElideMiddle, MdiTabTitles::maxTabTitleWidth));
            bar->setTabToolTip(tab, fileText.isEmpty() ? title : IO::normalizeSlashes(fileText));
            bar->setTabData(tab, id);
        }
        bar->setCurrentIndex(pane.currentIndex);
    }
    switch (m_paneManager->layoutMode()) {
    case MdiPaneManager::Stacked:
        arrangeStacked();
        break;
    case MdiPaneManager::SideBySide:
        arrangeSideBySide();
        break;
    default:
        arrangeSingle();
        break;
    }
    updateTabBars();
    m_child.updateWindow();
}

void MdiParentWidget::detachAll()
{
    m_layout.removeWidget(&m_child);
    m_layout.removeWidget(&m_tabBar0);
    m_layout.removeWidget(&m_tabBar1);
    m_layout.removeWidget(&m_tabStrip);
    m_tabBar1.hide();
    m_tabStrip.setSplit(false);
    // Out of the layout it would still cover the area it had.
    m_tabStrip.hide();
}

void MdiParentWidget::showTabBars(bool second)
{
    // Moving a tab bar between the strip and this widget hides it; the arrangement decides.
    m_tabBar0.setVisible(!m_tabBarsHidden);
    m_tabBar1.setVisible(!m_tabBarsHidden && second);
}

void MdiParentWidget::arrangeSingle()
{
    detachAll();
    m_tabBar0.setShape(QTabBar::RoundedSouth);
    m_tabBar1.setShape(QTabBar::RoundedSouth);
    m_layout.addWidget(&m_child);
    m_layout.addWidget(&m_tabBar0);
    showTabBars(false);
}

void MdiParentWidget::arrangeStacked()
{
    detachAll();
    // Pane 1 is the upper pane: its tabs sit above the panes, pane 0's below.
    m_tabBar1.setShape(QTabBar::RoundedNorth);
    m_tabBar0.setShape(QTabBar::RoundedSouth);
    m_layout.addWidget(&m_tabBar1);
    m_layout.addWidget(&m_child);
    m_layout.addWidget(&m_tabBar0);
    showTabBars(true);
}

void MdiParentWidget::arrangeSideBySide()
{
    detachAll();
    m_tabBar0.setShape(QTabBar::RoundedSouth);
    m_tabBar1.setShape(QTabBar::RoundedSouth);
    m_layout.addWidget(&m_child);
    m_tabStrip.setSplit(true);
    m_layout.addWidget(&m_tabStrip);
    m_tabStrip.show();
    showTabBars(true);
}

void MdiParentWidget::setLayoutMode(int mode)
{
    if (mode < MdiPaneManager::Single || mode > MdiPaneManager::SideBySide || m_paneManager == nullptr)
        return;
    if (m_windowLayout != nullptr)
        m_windowLayout->tilingMode = mode;
    if (m_paneManager->setLayoutMode(mode)) {
        refreshTabs(false);
        emit tabOrderChanged();
    }
}

void MdiParentWidget::setTabBarsHidden(bool hide)
{
    m_tabBarsHidden = hide;
    if (hide) {
        m_tabBar0.hide();
        m_tabBar1.hide();
        return;
    }
    m_tabBar0.show();
    refreshTabs(false);
}

void MdiParentWidget::onWindowResized()
{
    if (m_paneManager != nullptr && m_paneManager->layoutMode() == MdiPaneManager::SideBySide)
        m_tabStrip.relayout();
}

void MdiParentWidget::rebuildPanes()
{
    if (m_paneManager != nullptr)
        m_paneManager->rebuild();
}

void MdiParentWidget::updateTabBars()
{
    m_tabBar0.update();
    m_tabBar1.update();
}

int MdiParentWidget::tabBarAt(QPoint globalPos) const
{
    for (int p = 0; p < 2; ++p)
        if (m_tabBars[p]->rect().contains(m_tabBars[p]->mapFromGlobal(globalPos)))
            return p;
    return -1;
}

int MdiParentWidget::paneOfTabBar(const QObject* tabBar) const
{
    return tabBar == &m_tabBar0 ? 0 : tabBar == &m_tabBar1 ? 1 : -1;
}

MyTabBar* MdiParentWidget::selectTabFromSender(int index)
{
    const int pane = paneOfTabBar(sender());
    if (pane < 0 || index < 0 || m_paneManager == nullptr)
        return nullptr;
    m_paneManager->setCurrentTab(pane, index);
    updateTabBars();
    return m_tabBars[pane];
}

void MdiParentWidget::onTabClicked(int index)
{
    MyTabBar* bar = selectTabFromSender(index);
    if (bar == nullptr)
        return;
    // The main window refreshes the tabs when it activates the document; rebuilding the tab bar
    // inside its own click would pull the clicked tab from under the mouse.
    struct ClickScope
    {
        bool& flag;
        explicit ClickScope(bool& f) : flag(f) { flag = true; }
        ~ClickScope() { flag = false; }
    } scope(m_inTabClick);
    emit activateFileSession(bar->tabData(index).toInt());
}

void MdiParentWidget::onTabCloseRequested(int index)
{
    if (MyTabBar* bar = selectTabFromSender(index))
        emit requestFileSessionClose(bar->tabData(index).toInt());
}

void MdiParentWidget::onTabMoved(int from, int to)
{
    (void)from;
    (void)to;
    if (m_paneManager == nullptr)
        return;
    m_paneManager->rebuild();
    m_paneManager->activateItem(m_dragItemId);
    emit tabOrderChanged();
}

void MdiParentWidget::onTabContextMenu(const QPoint& pos)
{
    if (pos == QPoint(0, 0))
        return;
    refreshTabs(true);
    FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow();
    std::unique_ptr<QMenu> menu(window != nullptr ? window->tabContextMenu() : nullptr);
    if (menu)
        menu->exec(QCursor::pos());
}

void MdiParentWidget::moveCurrentItemToOtherPane()
{
    if (m_paneManager == nullptr)
        return;
    const int pane = m_paneManager->currentPane();
    m_dragItemId = m_paneManager->panes()[std::size_t(pane)].currentItem();
    m_dragSource = m_tabBars[pane];
    moveDraggedItem();
    cancelDrag();
    emit tabOrderChanged();
}

void MdiParentWidget::finishDrag()
{
    moveDraggedItem();
    cancelDrag();
    emit tabOrderChanged();
}

void MdiParentWidget::cancelDrag()
{
    m_dragItemId = -1;
    m_dragSource = nullptr;
}
