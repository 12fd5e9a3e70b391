// MdiPaneManager: pane rectangles, columns, separators and hit tests.
#include "Engine/session/MdiPaneManager.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionManagerBase.h"
#include "Engine/session/MainView.h"
#include "Engine/settings/ColorTable.h"

#include <cmath>

int MdiPaneManager::separatorThickness()
{
    return static_cast<int>(std::lround(ColorTable::displayScaleFactor() * 5));
}

int MdiPaneManager::sharedScaleExtent(int mode) const
{
    const bool shared = mode == SideBySide ? m_shareScaleSideBySide : mode == Stacked && m_shareScaleStacked;
    if (!shared || m_host == nullptr || m_host->getFileSessionCount() < 1)
        return 0;
    FileSession* first = m_host->getFileSessionAt(0);
    MainView* view = first != nullptr ? first->getMainView() : nullptr;
    return view != nullptr ? view->sidePanelExtent(mode == SideBySide) : 0;
}

void MdiPaneManager::computeColumns(int width, double devicePixelRatio)
{
    m_columnCacheWidth = width;
    m_columnCacheRatio = devicePixelRatio;
    const int t = separatorThickness();
    const int extent = sharedScaleExtent(SideBySide);
    int left = (width - t - extent) / 2 + extent;
    // An even column at a ratio of 2 or more puts the column edge on a whole logical pixel.
    if (devicePixelRatio >= 2.0 && left % 2 != 0)
        ++left;
    m_columns = {left, left + t, width - t - left};
}

bool MdiPaneManager::columnGeometry(int logicalWidth, double& leftWidth, double& rightX, double& rightWidth,
                                    double devicePixelRatio)
{
    if (m_layoutMode != SideBySide || !(devicePixelRatio > 0))
        return false;
    const int width = static_cast<int>(logicalWidth * devicePixelRatio);
    if (width != m_columnCacheWidth || devicePixelRatio != m_columnCacheRatio)
        computeColumns(width, devicePixelRatio);
    leftWidth = m_columns[0] / devicePixelRatio;
    rightX = m_columns[1] / devicePixelRatio;
    rightWidth = m_columns[2] / devicePixelRatio;
    return true;
}

bool MdiPaneManager::setGeometry(const QRect& window, double devicePixelRatio)
{
    if (window == m_outer && !m_dirty)
        return false;
    m_outer = window;
    m_dirty = false;
    if (m_layoutMode == SideBySide)
        computeColumns(window.width(), devicePixelRatio);
    applyLayout();
    return true;
}

void MdiPaneManager::applyLayout()
{
    const int width = m_outer.right() - m_outer.left() + 1;
    const int height = m_outer.bottom() - m_outer.top() + 1;
    const int t = separatorThickness();
    switch (m_layoutMode) {
    case Stacked: {
        const int extent = sharedScaleExtent(Stacked);
        const int h = (height - extent - t) / 2;
        m_panes[1].setGeometry(m_host, QRect(QPoint(0, 0), QPoint(width - 1, h - 1)), 1);
        const int y0 = h + t;
        // The lower pane carries the shared scale.
        m_panes[0].setGeometry(m_host, QRect(QPoint(0, y0), QPoint(width - 1, y0 + h + extent - 1)), 2);
        const int b = m_panes[1].rect.bottom();
        m_separators = {QRect(QPoint(0, b + 1), QPoint(width - 1, b + 1)),
                        QRect(QPoint(0, b + 2), QPoint(width - 1, b + t - 1)),
                        QRect(QPoint(0, b + t), QPoint(width - 1, b + t))};
        break;
    }
    case SideBySide: {
        const auto [left, rightX, rightWidth] = m_columns;
        m_panes[0].setGeometry(m_host, QRect(QPoint(0, 0), QPoint(left - 1, height - 1)), 0);
        m_panes[1].setGeometry(m_host, QRect(QPoint(rightX, 0), QPoint(rightX + rightWidth - 1, height - 1)), 0);
        const int e = m_panes[0].rect.right();
        m_separators = {QRect(QPoint(e + 1, 0), QPoint(e + 1, height - 1)),
                        QRect(QPoint(e + 2, 0), QPoint(e + t - 1, height - 1)),
                        QRect(QPoint(e + t, 0), QPoint(e + t, height - 1))};
        break;
    }
    default:
        // The separator keeps its rectangles; it is not drawn in single mode.
        for (Pane& pane : m_panes)
            pane.setGeometry(m_host, m_outer, 0);
        break;
    }
}

int MdiPaneManager::paneItemAt(QPoint point, int* pane) const
{
    if (m_layoutMode == Single) {
        if (pane != nullptr)
            *pane = 0;
        return m_panes[m_currentPane].currentItem();
    }
    for (int p = 0; p < 2; ++p) {
        if (!m_panes[p].items.empty() && m_panes[p].rect.contains(point)) {
            if (pane != nullptr)
                *pane = p;
            return m_panes[p].currentItem();
        }
    }
    if (pane != nullptr)
        *pane = -1;
    return -1;
}

bool MdiPaneManager::focusPaneAt(QPoint point)
{
    if (m_layoutMode == Single || m_panes[m_currentPane].rect.contains(point))
        return false;
    for (int p = 0; p < 2; ++p) {
        if (p != m_currentPane && !m_panes[p].items.empty() && m_panes[p].rect.contains(point)) {
            m_currentPane = p;
            return true;
        }
    }
    return false;
}
