// MdiPaneManager: the arrangement in the window-layout settings, scale sharing, navigation and the
// lists the main window reads.
#include "Engine/session/MdiPaneManager.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionManagerBase.h"
#include "Engine/settings/WindowLayout.h"

void MdiPaneManager::updateScaleSharing(const Options::WindowLayout& layout, bool showsSpectrogram)
{
    const bool vertical = showsSpectrogram ? layout.spectrogramFrequencyVertical : layout.spectrumFrequencyVertical;
    m_shareScaleSideBySide = vertical;
    m_shareScaleStacked = !vertical;
}

void MdiPaneManager::resetFromSessions()
{
    m_layoutMode = Single;
    for (Pane& pane : m_panes)
        pane.clear();
    if (m_host != nullptr)
        for (int i = 0; i < m_host->getFileSessionCount(); ++i)
            if (FileSession* session = m_host->getFileSessionAt(i))
                m_panes[0].addItem(session->getSessionId());
    m_currentPane = 0;
    if (m_host != nullptr && m_host->hasFileSessions())
        activateItem(m_host->getCurrentFileSession()->getSessionId());
}

void MdiPaneManager::saveState(Options::WindowLayout& layout) const
{
    layout.tilingMode = m_layoutMode;
    layout.splitPaneIndex = static_cast<int>(m_panes[0].items.size());
    layout.firstPaneActiveIndex = m_panes[0].currentIndex;
    layout.secondPaneActiveIndex = m_panes[1].currentIndex;
    layout.activePaneIndex = m_currentPane;
}

void MdiPaneManager::restoreState(const Options::WindowLayout& layout, bool showsSpectrogram)
{
    resetFromSessions();
    m_dirty = true;
    updateScaleSharing(layout, showsSpectrogram);
    // The saved numbers come from a settings file and describe the documents of the previous run;
    // a split is taken only when every number fits the documents reopened now, so that neither
    // pane is left empty and no index points past a pane's tabs.
    const int count = static_cast<int>(m_panes[0].items.size());
    const int split = layout.splitPaneIndex;
    const bool splitMode = layout.tilingMode == Stacked || layout.tilingMode == SideBySide;
    const bool fits = splitMode && split >= 1 && split < count && layout.activePaneIndex >= 0
                      && layout.activePaneIndex <= 1 && layout.firstPaneActiveIndex >= 0
                      && layout.firstPaneActiveIndex < split && layout.secondPaneActiveIndex >= 0
                      && layout.secondPaneActiveIndex < count - split;
    if (fits) {
        Pane& first = m_panes[0];
        Pane& second = m_panes[1];
        second.items.assign(first.items.begin() + split, first.items.end());
        first.items.resize(static_cast<std::size_t>(split));
        first.currentIndex = layout.firstPaneActiveIndex;
        second.currentIndex = layout.secondPaneActiveIndex;
        m_layoutMode = layout.tilingMode;
        m_currentPane = layout.activePaneIndex;
    }
    rebuildSessionOrder();
}

void MdiPaneManager::activateNextItem()
{
    activateNeighbour(true);
}

void MdiPaneManager::activatePreviousItem()
{
    activateNeighbour(false);
}

void MdiPaneManager::activateNeighbour(bool next)
{
    const Pane& pane = m_panes[m_currentPane];
    if (pane.items.empty() || m_host == nullptr)
        return;
    const int count = static_cast<int>(pane.items.size());
    const int c = pane.currentIndex;
    int id = -1;
    if (next && c < count - 1)
        id = pane.items[c + 1];
    else if (!next && c > 0)
        id = pane.items[c - 1];
    else if (m_layoutMode == Single)
        id = next ? pane.items.front() : pane.items.back();
    else {
        const Pane& other = m_panes[1 - m_currentPane]; // two panes: the neighbour either way
        if (other.items.empty())
            return;
        id = next ? other.items.front() : other.items.back();
    }
    m_host->activateFileSessionById(id);
}

QStringList MdiPaneManager::tabFileTexts() const
{
    QStringList texts;
    if (m_tabs == nullptr)
        return texts;
    for (int p = 0; p < 2; ++p) {
        const int count = m_tabs->tabCount(p);
        for (int tab = 0; tab < count; ++tab)
            if (FileSession* session = sessionById(m_tabs->tabId(p, tab)))
                texts << session->getFileText();
    }
    return texts;
}
