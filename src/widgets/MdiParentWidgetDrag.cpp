// MdiParentWidget: dragging a tab onto the other pane. The tab bars keep their own press, move and
// release handling (and so their own reordering); the filter only watches.
#include "widgets/MdiParentWidget.h"

#include "Engine/settings/WindowLayout.h"
#include "views/framework/CursorManager.h"

#include <QDebug>
#include <QMouseEvent>
#include <QResizeEvent>

namespace MdiTabDrag {
constexpr unsigned cursorNormal = 0;
constexpr unsigned cursorClosedHand = 13;
constexpr unsigned cursorForbidden = 14;
} // namespace MdiTabDrag

using namespace MdiTabDrag;

bool MdiParentWidget::eventFilter(QObject* watched, QEvent* event)
{
    const int pane = paneOfTabBar(watched);
    if (pane < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        filterMouse(watched, event);
        break;
    case QEvent::Resize:
        m_child.setActive(true);
        if (pane == 0)
            m_tabBar0.setMinimumHeight(static_cast<QResizeEvent*>(event)->size().height());
        break;
    default:
        break;
    }
    return false;
}

void MdiParentWidget::filterMouse(QObject* watched, QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint globalPos = mouse->globalPosition().toPoint();
    auto* bar = static_cast<MyTabBar*>(watched);
    if (event->type() == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton)
            return;
        const int index = bar->tabAt(bar->mapFromGlobal(globalPos));
        if (index < 0) {
            cancelDrag();
            return;
        }
        m_dragItemId = bar->tabData(index).toInt();
        m_dragSource = bar;
        qDebug() << "start drag on tab " << index << "  ID: " << m_dragItemId << " Text: " << bar->tabText(index);
        return;
    }
    if (m_dragSource == nullptr)
        return;
    int target = -1;
    if (event->type() == QEvent::MouseMove) {
        if (dropTarget(watched, globalPos, target))
            CursorManager::setCursor(cursorClosedHand);
        else if (bar->rect().contains(bar->mapFromGlobal(globalPos)))
            CursorManager::setCursor(cursorNormal);
        else
            CursorManager::setCursor(cursorForbidden);
        return;
    }
    // Release.
    if (dropTarget(watched, globalPos, target)) {
        moveDraggedItem();
        cancelDrag();
        emit tabOrderChanged();
    } else {
        cancelDrag();
    }
    CursorManager::setCursor(cursorNormal);
}

bool MdiParentWidget::dropTarget(QObject* watched, QPoint globalPos, int& pane) const
{
    if (m_dragSource == nullptr || m_dragItemId < 0)
        return false;
    // A hidden tab bar (the second one in single mode) is no target.
    for (int p = 0; p < 2; ++p) {
        const MyTabBar* bar = m_tabBars[p];
        if (watched != bar && bar->isVisible() && bar->rect().contains(bar->mapFromGlobal(globalPos))) {
            pane = p;
            return true;
        }
    }
    int found = -1;
    if (!paneAt(globalPos, found) || found == paneOfTabBar(watched))
        return false;
    pane = found;
    return true;
}

bool MdiParentWidget::paneAt(QPoint globalPos, int& pane) const
{
    if (m_paneManager == nullptr || m_paneManager->layoutMode() == MdiPaneManager::Single)
        return false;
    const QPoint local = m_child.mapFromGlobal(globalPos);
    if (!m_child.rect().contains(local))
        return false;
    // The pane rectangles are in device pixels of the GPU window, which covers the placeholder.
    const double ratio = m_child.devicePixelRatioF();
    const QPoint device(static_cast<int>(local.x() * ratio), static_cast<int>(local.y() * ratio));
    int found = -1;
    const int id = m_paneManager->paneItemAt(device, &found);
    if (id < 0 || found < 0)
        return false;
    pane = found;
    return true;
}

void MdiParentWidget::moveDraggedItem()
{
    if (m_dragSource == nullptr || m_paneManager == nullptr)
        return;
    QTabBar* source = m_dragSource;
    QTabBar* destination = source == &m_tabBar0 ? static_cast<QTabBar*>(&m_tabBar1) : &m_tabBar0;
    int index = -1;
    for (int i = 0; i < source->count() && index < 0; ++i)
        if (source->tabData(i).toInt() == m_dragItemId)
            index = i;
    if (index < 0)
        return;
    if (source->count() == 1) {
        // The last tab of a pane dropped on the other pane: the panes merge.
        if (m_windowLayout != nullptr)
            m_windowLayout->tilingMode = MdiPaneManager::Single;
        if (m_paneManager->setLayoutMode(MdiPaneManager::Single)) {
            refreshTabs(false);
            emit tabOrderChanged();
        }
        return;
    }
    const QString text = source->tabText(index);
    qDebug() << "dragging tab with id " << m_dragItemId << "  text: " << text;
    const int added = destination->addTab(text);
    destination->setCurrentIndex(added);
    destination->setTabData(added, m_dragItemId);
    source->removeTab(index);
    m_paneManager->rebuild();
    m_paneManager->activateItem(m_dragItemId);
    updateTabBars();
    m_child.updateWindow();
}
