#include "Engine/session/MdiPaneManager.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"

#include <QPalette>

#include <algorithm>

// ---- Pane ----

void MdiPaneManager::Pane::addItem(int id)
{
    int index = indexOf(id);
    if (index < 0) {
        items.push_back(id);
        index = static_cast<int>(items.size()) - 1;
    }
    currentIndex = index;
}

void MdiPaneManager::Pane::removeItem(int id)
{
    items.erase(std::remove(items.begin(), items.end(), id), items.end());
}

int MdiPaneManager::Pane::indexOf(int id) const
{
    const auto found = std::find(items.begin(), items.end(), id);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

int MdiPaneManager::Pane::currentItem() const
{
    return currentIndex >= 0 && currentIndex < static_cast<int>(items.size()) ? items[currentIndex] : -1;
}

void MdiPaneManager::Pane::setCurrentIndex(int index)
{
    currentIndex = index >= 0 && index < static_cast<int>(items.size()) ? index : 0;
}

// ---- manager ----

MdiPaneManager::MdiPaneManager(AppEngine* host)
    : m_host(host)
{
    // Read once: the separator keeps the palette of the manager's birth.
    const QPalette palette;
    m_separatorColors = {palette.color(QPalette::Current, QPalette::Dark).rgb(),
                         palette.color(QPalette::Current, QPalette::Window).rgb(),
                         palette.color(QPalette::Current, QPalette::Dark).rgb()};
}

int MdiPaneManager::separatorThickness()
{
    // The display scale factor of the views is 1 until they scale their layout metrics.
    constexpr double uiScale = 1.0;
    return qRound(uiScale * 5);
}

FileSession* MdiPaneManager::sessionById(int id) const
{
    if (m_host == nullptr || !m_host->hasImplementation())
        return nullptr;
    return m_host->findFileSessionById(id);
}

void MdiPaneManager::addItem(int id)
{
    m_panes[m_currentPane].addItem(id);
    m_dirty = true;
}

bool MdiPaneManager::activateItem(int id)
{
    for (int p = 0; p < 2; ++p) {
        const int index = m_panes[p].indexOf(id);
        if (index < 0)
            continue;
        if (p != m_currentPane || index != m_panes[p].currentIndex) {
            m_currentPane = p;
            m_panes[p].currentIndex = index;
            m_dirty = true;
        }
        return true;
    }
    return false;
}

void MdiPaneManager::showSplit(int idForPane1, int idForPane0, bool stacked)
{
    m_layoutMode = stacked ? Stacked : SideBySide;
    m_currentPane = 1;
    m_panes[1].removeItem(idForPane0);
    m_panes[0].removeItem(idForPane1);
    m_panes[1].addItem(idForPane1);
    m_panes[0].addItem(idForPane0);
    m_dirty = true;
}

void MdiPaneManager::removeClosedItems()
{
    for (Pane& pane : m_panes) {
        std::vector<int> kept;
        for (int id : pane.items)
            if (sessionById(id) != nullptr)
                kept.push_back(id);
        pane.items = std::move(kept);
        pane.currentIndex = std::max(0, std::min(pane.currentIndex, static_cast<int>(pane.items.size()) - 1));
    }
    normalize();
}

void MdiPaneManager::normalize()
{
    const int filled = int(!m_panes[0].items.empty()) + int(!m_panes[1].items.empty());
    if (filled == 2)
        return;
    m_currentPane = 0;
    m_layoutMode = Single;
    if (m_panes[0].items.empty() && !m_panes[1].items.empty())
        std::swap(m_panes[0], m_panes[1]);
}

bool MdiPaneManager::setGeometry(const QRect& window, double devicePixelRatio)
{
    if (window == m_outer && !m_dirty)
        return false;
    m_outer = window;
    m_dirty = false;
    const int width = window.right() - window.left() + 1;
    const int height = window.bottom() - window.top() + 1;
    const int t = separatorThickness();
    switch (m_layoutMode) {
    case Stacked: {
        const int h = (height - t) / 2;
        m_panes[1].rect = QRect(QPoint(0, 0), QPoint(width - 1, h - 1));
        const int y0 = h + t;
        m_panes[0].rect = QRect(QPoint(0, y0), QPoint(width - 1, y0 + h - 1));
        const int b = m_panes[1].rect.bottom();
        m_separators = {QRect(QPoint(0, b + 1), QPoint(width - 1, b + 1)),
                        QRect(QPoint(0, b + 2), QPoint(width - 1, b + t - 1)),
                        QRect(QPoint(0, b + t), QPoint(width - 1, b + t))};
        place(m_panes[1], 1);
        place(m_panes[0], 2);
        break;
    }
    case SideBySide: {
        int left = (width - t) / 2;
        // An even column at a ratio of 2 or more puts the column edge on a whole logical pixel.
        if (devicePixelRatio >= 2.0 && left % 2 != 0)
            ++left;
        const int rightX = left + t;
        const int rightWidth = width - t - left;
        m_panes[0].rect = QRect(QPoint(0, 0), QPoint(left - 1, height - 1));
        m_panes[1].rect = QRect(QPoint(rightX, 0), QPoint(rightX + rightWidth - 1, height - 1));
        const int e = m_panes[0].rect.right();
        m_separators = {QRect(QPoint(e + 1, 0), QPoint(e + 1, height - 1)),
                        QRect(QPoint(e + 2, 0), QPoint(e + t - 1, height - 1)),
                        QRect(QPoint(e + t, 0), QPoint(e + t, height - 1))};
        place(m_panes[0], 0);
        place(m_panes[1], 0);
        break;
    }
    default:
        for (Pane& pane : m_panes) {
            pane.rect = m_outer;
            place(pane, 0);
        }
        break;
    }
    return true;
}

void MdiPaneManager::place(const Pane& pane, int timeRulerPlacement)
{
    for (std::size_t i = 0; i < pane.items.size(); ++i) {
        FileSession* session = sessionById(pane.items[i]);
        if (session != nullptr)
            session->setUICursorState(pane.rect, static_cast<int>(i) == pane.currentIndex, false, timeRulerPlacement);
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
