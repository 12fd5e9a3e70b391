#include "Engine/session/MdiPaneManager.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionManagerBase.h"

#include <QPalette>

#include <algorithm>

// ---- Pane ----

void MdiPaneManager::Pane::clear()
{
    currentIndex = 0;
    items.clear();
}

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

void MdiPaneManager::Pane::removeCurrent()
{
    if (currentIndex < 0 || currentIndex >= static_cast<int>(items.size()))
        return;
    items.erase(items.begin() + currentIndex);
    if (currentIndex > 0)
        currentIndex = std::min(static_cast<int>(items.size()) - 1, currentIndex - 1);
}

void MdiPaneManager::Pane::removeClosedItems(FileSessionManagerBase* host)
{
    std::vector<int> kept;
    for (int id : items)
        if (host != nullptr && host->findFileSessionById(id) != nullptr)
            kept.push_back(id);
    items = std::move(kept);
    currentIndex = std::max(0, std::min(currentIndex, static_cast<int>(items.size()) - 1));
}

void MdiPaneManager::Pane::setGeometry(FileSessionManagerBase* host, const QRect& paneRect, int timeRulerPlacement)
{
    rect = paneRect;
    if (host == nullptr)
        return;
    for (std::size_t i = 0; i < items.size(); ++i) {
        FileSession* session = host->findFileSessionById(items[i]);
        if (session != nullptr)
            session->setUICursorState(rect, static_cast<int>(i) == currentIndex, false, timeRulerPlacement);
    }
}

// ---- manager: items and panes ----

MdiPaneManager::MdiPaneManager(FileSessionManagerBase* host)
    : m_host(host)
{
    updateSeparatorColors();
}

void MdiPaneManager::updateSeparatorColors()
{
    const QPalette palette;
    m_separatorColors = {palette.color(QPalette::Current, QPalette::Dark).rgb(),
                         palette.color(QPalette::Current, QPalette::Window).rgb(),
                         palette.color(QPalette::Current, QPalette::Dark).rgb()};
}

FileSession* MdiPaneManager::sessionById(int id) const
{
    return m_host != nullptr ? m_host->findFileSessionById(id) : nullptr;
}

void MdiPaneManager::addItem(int id)
{
    m_panes[m_currentPane].addItem(id);
    m_dirty = true;
}

bool MdiPaneManager::activateItem(int id)
{
    int pane = 0;
    int index = 0;
    if (!findItem(id, pane, index))
        return false;
    if (pane != m_currentPane || index != m_panes[pane].currentIndex) {
        m_currentPane = pane;
        m_panes[pane].currentIndex = index;
        m_dirty = true;
    }
    return true;
}

bool MdiPaneManager::setCurrentTab(int pane, int index)
{
    if (pane < 0 || pane > 1)
        return false;
    if (pane == m_currentPane && index == m_panes[pane].currentIndex)
        return false;
    m_currentPane = pane;
    m_panes[pane].setCurrentIndex(index);
    m_dirty = true;
    return true;
}

bool MdiPaneManager::findItem(int id, int& pane, int& index) const
{
    for (int p = 0; p < 2; ++p) {
        const int found = m_panes[p].indexOf(id);
        if (found >= 0) {
            pane = p;
            index = found;
            return true;
        }
    }
    return false;
}

int MdiPaneManager::paneOfItem(int id) const
{
    int pane = -1;
    int index = 0;
    return findItem(id, pane, index) ? pane : -1;
}

void MdiPaneManager::removeClosedItems()
{
    for (Pane& pane : m_panes)
        pane.removeClosedItems(m_host);
    normalize();
}

void MdiPaneManager::normalizePanes()
{
    const int filled = int(!m_panes[0].items.empty()) + int(!m_panes[1].items.empty());
    if (filled == 2)
        return;
    m_currentPane = 0;
    m_layoutMode = Single;
    if (m_panes[0].items.empty() && !m_panes[1].items.empty())
        std::swap(m_panes[0], m_panes[1]);
}

void MdiPaneManager::normalize()
{
    normalizePanes();
    rebuildSessionOrder();
}

void MdiPaneManager::rebuild()
{
    if (m_tabs == nullptr)
        return;
    m_dirty = true;
    for (int p = 0; p < 2; ++p) {
        Pane& pane = m_panes[p];
        pane.clear();
        const int count = m_tabs->tabCount(p);
        for (int tab = 0; tab < count; ++tab) {
            const int id = m_tabs->tabId(p, tab);
            if (id >= 0)
                pane.addItem(id);
        }
    }
    normalize();
}

bool MdiPaneManager::setLayoutMode(int mode)
{
    if (mode == m_layoutMode || mode < Single || mode > SideBySide)
        return false;
    m_dirty = true;
    const bool fromSingle = m_layoutMode == Single;
    const bool toSingle = mode == Single;
    m_layoutMode = mode;
    if (fromSingle && !toSingle)
        splitCurrentItem();
    else if (!fromSingle && toSingle)
        mergePanes();
    normalize();
    return true;
}

void MdiPaneManager::splitCurrentItem()
{
    Pane& source = m_panes[0];
    const int id = source.currentItem();
    if (id < 0)
        return; // an empty pane has nothing to split off
    source.removeCurrent();
    m_panes[1].addItem(id);
    m_currentPane = 1;
}

void MdiPaneManager::mergePanes()
{
    const int remembered = m_panes[m_currentPane].currentItem();
    Pane& target = m_panes[0];
    target.items.insert(target.items.end(), m_panes[1].items.begin(), m_panes[1].items.end());
    m_panes[1].items.clear();
    m_currentPane = 0;
    target.setCurrentIndex(std::max(0, target.indexOf(remembered)));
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
    rebuildSessionOrder();
}

void MdiPaneManager::rebuildSessionOrder()
{
    m_sessionOrder.clear();
    const std::array<int, 2> order = m_layoutMode == Stacked ? std::array<int, 2>{1, 0} : std::array<int, 2>{0, 1};
    for (int p : order)
        for (int id : m_panes[p].items)
            if (FileSession* session = sessionById(id))
                m_sessionOrder.push_back(session);
}

void MdiPaneManager::appendSessions(const std::vector<int>& ids)
{
    for (int id : ids)
        if (FileSession* session = sessionById(id))
            m_sessionOrder.push_back(session);
}
